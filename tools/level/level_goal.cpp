// SPDX-License-Identifier: GPL-3.0-or-later
// Finding a level's goal in its header or its flag.
#include "level_goal.h"

#include <cstdio>

#include "graphics/images.h"
#include "world/world.h"

// Picks the box that wins a level, from the header's text when there is one and otherwise from the
// flag found in the mask table and its loaded picture. Slot 0 can mean "no flag" because the
// search starts at 1, and flags equally far right give the lowest slot.
int32_t flag_slot()
{
    int32_t found = 0;
    for (int32_t m = 1; m <= mask_slots; ++m)
        if (masks[m].image == flag_mask_image && (found == 0 || masks[m].x > masks[found].x))
            found = m;
    return found;
}

std::optional<RunGoal> level_goal(const std::string& header_goal)
{
    RunGoal goal;
    goal.result = result_file;
    if (!header_goal.empty()) {
        // Catches anything after the fourth number: "10, 20, 30, 40" converts 4 items and passes,
        // "10, 20, 30, 40 x" converts 5 and is refused. A bad header gives no goal and does not
        // fall back to the flag.
        char rest = 0;
        if (std::sscanf(header_goal.c_str(), "%d , %d , %d , %d %c", &goal.x, &goal.y, &goal.w, &goal.h, &rest) == 4
            && goal.w > 0 && goal.h > 0)
            return goal;
        return std::nullopt;
    }
    const int32_t flag = flag_slot();
    const SDL_Surface* picture = mask_images[flag_mask_image];
    if (flag == 0 || picture == nullptr)
        return std::nullopt;
    goal.x = masks[flag].x;
    goal.y = masks[flag].y;
    goal.w = picture->w;
    goal.h = picture->h;
    return goal;
}
