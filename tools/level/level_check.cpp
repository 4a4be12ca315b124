// SPDX-License-Identifier: GPL-3.0-or-later
// What check reports: values outside what the game draws and moves, the
// file's length, and a summary of a clean level.
#include "level_check.h"

#include "graphics/picture_set.h"
#include "tool_messages.h"
#include "graphics/scene.h"
#include "world/level_file.h"
#include "world/world.h"

namespace {

// Facing and anim reach the check as whole numbers, so values such as 2 or -1 can turn up and must
// be told from a real 0 or 1.
bool is_bit(int32_t value)
{
    return value == 0 || value == 1;
}

std::string slot_name(const char* kind, int32_t slot)
{
    return std::string(kind) + " " + std::to_string(slot);
}

// The level's numbers must name one of the pictures the game always loads.
std::string choices(int32_t last)
{
    return " (1 to " + std::to_string(last) + ", 0 = empty)";
}

std::string never_drawn()
{
    return " (only slots 1 to " + std::to_string(drawn_slots) + " are drawn)";
}

// An empty string means no problem, and 0 gives one too because it marks an empty slot. Callers
// that count used slots must therefore test for 0 themselves. With last at 5, a value of 7 gives
// "image 7 names no platform picture (1 to 5, 0 = empty)".
std::string picture_problem(const char* what, int32_t value, int32_t last, const char* names)
{
    if (value >= 0 && value <= last)
        return {};
    return std::string(what) + " " + std::to_string(value) + " names no " + names + choices(last);
}

}  // namespace

std::string platform_image_problem(int32_t image)
{
    return picture_problem("image", image, platform_pictures, "platform picture");
}

std::string mask_image_problem(int32_t image)
{
    return picture_problem("image", image, mask_pictures, "mask picture");
}

std::string enemy_type_problem(int32_t type, std::span<const EnemyKind> kinds)
{
    // The rows run from type 1 up, so the last row's type is the highest.
    return picture_problem("type", type, static_cast<int32_t>(kinds.size()), "enemy");
}

// Reads the shared platforms, enemies and masks tables, so a level must be loaded before the call.
// file_bytes serves only the length finding: a caller whose level did not come from a file passes
// level_file_bytes and gets none.
CheckResult check_level(uint64_t file_bytes)
{
    CheckResult result;
    if (file_bytes < level_file_bytes)
        result.findings.push_back("the file is " + std::to_string(file_bytes) + " bytes, shorter than the "
                                  + std::to_string(level_file_bytes) + " of a level: the rest reads as empty");
    else if (file_bytes > level_file_bytes)
        result.findings.push_back("the file is " + std::to_string(file_bytes) + " bytes, longer than the "
                                  + std::to_string(level_file_bytes) + " of a level: the rest is ignored");

    // Slots count from 1, so the loops include the last number and slot 0 is not looked at.
    for (int32_t n = 1; n <= platform_slots; ++n) {
        const Platform& p = platforms[n];
        // A platform gets a finding or a note, not both: a slot whose image names no picture is
        // not also called undrawn.
        if (std::string problem = platform_image_problem(p.image); !problem.empty())
            result.findings.push_back(slot_name("platform", n) + ": " + problem);
        else if (p.image != 0 && n > drawn_slots)
            result.notes.push_back(slot_name("platform", n) + " stands in the way but is never drawn" + never_drawn());
    }
    for (int32_t n = 1; n <= enemy_slots; ++n) {
        const Enemy& e = enemies[n];
        // Facing and anim values left in an empty slot are not judged.
        if (e.type == 0)
            continue;
        // A bad type does not end the slot's tests, so one enemy can give three findings and, past
        // drawn_slots, a note as well.
        if (std::string problem = enemy_type_problem(e.type); !problem.empty())
            result.findings.push_back(slot_name("enemy", n) + ": " + problem);
        if (!is_bit(e.facing))
            result.findings.push_back(slot_name("enemy", n) + ": facing " + std::to_string(e.facing)
                                      + " is neither 0 (left) nor 1 (right)");
        if (!is_bit(e.anim))
            result.findings.push_back(slot_name("enemy", n) + ": anim " + std::to_string(e.anim)
                                      + " is neither 0 nor 1");
        if (n > drawn_slots)
            result.notes.push_back(slot_name("enemy", n) + " moves and hurts but is never drawn" + never_drawn());
    }
    for (int32_t m = 1; m <= mask_slots; ++m) {
        const Mask& k = masks[m];
        if (std::string problem = mask_image_problem(k.image); !problem.empty())
            result.findings.push_back(slot_name("mask", m) + ": " + problem);
    }
    return result;
}

std::string level_summary(std::span<const EnemyKind> kinds)
{
    int platform_count = 0;
    int enemy_count = 0;
    int mask_count = 0;
    // One entry more than there are kinds, so that a type is its own index: three kinds give
    // entries 0 to 3, and entry 0 stays unused.
    std::vector<int> by_type(kinds.size() + 1);
    // Each test adds 0 or 1. The test against 0 is needed because an empty slot has no problem
    // either.
    for (int32_t n = 1; n <= platform_slots; ++n)
        platform_count += platforms[n].image != 0 && platform_image_problem(platforms[n].image).empty();
    for (int32_t n = 1; n <= enemy_slots; ++n) {
        int32_t type = enemies[n].type;
        // The type must be tested against the same kinds that sized by_type; that keeps the index
        // below inside the vector.
        if (type != 0 && enemy_type_problem(type, kinds).empty()) {
            ++enemy_count;
            ++by_type[static_cast<std::size_t>(type)];
        }
    }
    for (int32_t m = 1; m <= mask_slots; ++m)
        mask_count += masks[m].image != 0 && mask_image_problem(masks[m].image).empty();

    std::string summary = counted(platform_count, "platform", "platforms") + ", "
                          + counted(enemy_count, "enemy", "enemies") + " (";
    // Kinds with no enemies are listed too: two kinds and three enemies of type 2 read "type 1: 0,
    // type 2: 3". The comma is left out before type 1, so the table has to begin with it.
    for (const EnemyKind& kind : kinds)
        summary += (kind.type > 1 ? ", " : "") + std::string("type ") + std::to_string(kind.type) + ": "
                   + std::to_string(by_type[static_cast<std::size_t>(kind.type)]);
    return summary + "), " + counted(mask_count, "mask", "masks");
}

// The first usable value settles the answer as false. Tables that are empty throughout give false
// as well, since used is never set: an empty level still counts as a level.
bool holds_no_level()
{
    bool used = false;
    for (int32_t n = 1; n <= platform_slots; ++n) {
        if (platforms[n].image != 0 && platform_image_problem(platforms[n].image).empty())
            return false;
        if (enemies[n].type != 0 && enemy_type_problem(enemies[n].type).empty())
            return false;
        // Usable values have returned by now, so a non-zero one here names nothing the game has.
        used = used || platforms[n].image != 0 || enemies[n].type != 0;
    }
    for (int32_t m = 1; m <= mask_slots; ++m) {
        if (masks[m].image != 0 && mask_image_problem(masks[m].image).empty())
            return false;
        used = used || masks[m].image != 0;
    }
    return used;
}
