// SPDX-License-Identifier: GPL-3.0-or-later
// A level's ends and its highest jumps, worked out after the reach search.
#include "level_bounds.h"

#include <algorithm>
#include <array>
#include <optional>
#include <span>

#include "driver/camera.h"
#include "gameplay/player.h"
#include "gameplay/tick.h"
#include "graphics/pictures.h"
#include "graphics/view.h"
#include "input/key_bindings.h"
#include "world/world.h"

namespace {

constexpr int32_t jump_code = 1;
// A jump from rest is back down in well under this; it only bounds the loop.
constexpr int frame_limit = 300;

struct Jump {
    int32_t highest_top;
    int32_t frames_off_top;
};

// Holds jump from standing at rest with its feet on `surface` (one pixel
// above it, as a landing leaves them) until the character is down again.
Jump jump_from(int32_t surface, int32_t x, std::span<const int32_t> scan, int32_t screen_w, int32_t screen_h)
{
    const int32_t height = player_picture(walking_picture_index(0, start_frame))->h;
    Player& player = the_player();
    player = Player{};
    player.x = x;
    player.y = scan.empty() ? floor_y : surface - height - 1;
    player.grounded = 1;
    player.frame = start_frame;
    input_tick = TickCounter{};
    const int32_t start_y = player.y;
    const PlayerSources jump_held{[](int32_t code) { return code == jump_code ? -1 : 0; }, scan};

    Jump jump{start_y, 0};
    bool risen = false;
    for (int frame = 0; frame < frame_limit; ++frame) {
        place_camera(screen_w, screen_h, player.x, player.y);
        for (int pass = 0; pass < 2; ++pass) {
            handle_player_input(jump_held);
            apply_player_physics(jump_held);
            jump.highest_top = std::min(jump.highest_top, player.y);
            risen = risen || player.y < start_y;
        }
        // The frame is drawn after its passes, through the camera placed before them.
        if (player.y + camera_y < 0)
            ++jump.frames_off_top;
        if (risen && player.grounded == 1 && player.y >= start_y)
            break;
    }
    return jump;
}

}  // namespace

LevelBounds find_level_bounds(const LevelReach& reach, int32_t screen_w, int32_t screen_h)
{
    LevelBounds bounds;
    const std::optional<PictureSize> walking = player_picture(walking_picture_index(0, start_frame));
    if (!walking)
        return bounds;

    if (!reach.floor.empty()) {
        bounds.left_closed = !reach.floor.front().open_left;
        bounds.right_closed = !reach.floor.back().open_right;
        bounds.left_end = reach.floor.front().left;
        bounds.right_end = reach.floor.back().right;
    }
    for (int32_t slot : reach.unreachable) {
        const Platform& p = platforms[slot];
        const std::optional<PictureSize> size = platform_picture(p.image);
        if (!size)
            continue;
        const int64_t left = p.x;
        const int64_t right = left + size->w;
        if ((bounds.left_closed && right <= bounds.left_end)
            || (bounds.right_closed && left >= int64_t{bounds.right_end} + walking->w))
            bounds.past_ends.push_back(slot);
    }

    const KeptPlayState kept;
    const int32_t saved_camera_x = camera_x;
    const int32_t saved_camera_y = camera_y;
    key_right = key_left = key_fire = 0;
    key_jump = jump_code;

    // The floor line first: a level without a ledge still jumps from it.
    const int32_t floor_x = reach.floor.empty() ? 0 : reach.floor.front().left;
    Jump floor_jump = jump_from(floor_y, floor_x, {}, screen_w, screen_h);
    bounds.highest_top = floor_jump.highest_top;
    bounds.frames_out_of_view = floor_jump.frames_off_top;
    for (int32_t slot : reach.reachable) {
        const Platform& p = platforms[slot];
        const std::array<int32_t, 1> scan{slot};
        const Jump jump = jump_from(p.y, p.x, scan, screen_w, screen_h);
        if (jump.highest_top < bounds.highest_top) {
            bounds.highest_top = jump.highest_top;
            bounds.highest_from = slot;
        }
        if (jump.frames_off_top > 0) {
            bounds.out_of_view.push_back(slot);
            bounds.frames_out_of_view = std::max(bounds.frames_out_of_view, jump.frames_off_top);
        }
    }

    camera_x = saved_camera_x;
    camera_y = saved_camera_y;
    return bounds;
}
