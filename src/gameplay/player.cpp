// SPDX-License-Identifier: GPL-3.0-or-later
// The player's walking, jumping, firing, gravity and platform collision.
#include "gameplay/player.h"

#include <optional>
#include <span>
#include <utility>

#include "base/numbers.h"
#include "gameplay/box.h"
#include "gameplay/bullets.h"
#include "gameplay/platform_index.h"
#include "gameplay/tick.h"
#include "graphics/picture_set.h"
#include "graphics/pictures.h"
#include "input/actions.h"
#include "input/key_bindings.h"
#include "input/keyboard.h"
#include "input/pad.h"
#include "world/cues.h"
#include "world/world.h"

namespace {

constexpr int32_t the_player_slot = 1;
constexpr int32_t facing_left = 0;
constexpr int32_t facing_right = 1;
constexpr float jump_speed = -10.0f;
constexpr int32_t overlap_margin = 2;
constexpr double bullet_y_offset = -10.0;
constexpr float landing_speed = 1.0f;

// The box always comes from the walking picture, never the shooting pose.
// Without that picture the player has no box and meets no platform.
std::optional<PictureSize> walking_box(const Player& player)
{
    return player_picture(walking_picture_index(player.facing, player.frame));
}

// Empty slots and slots whose picture does not exist never take part.
std::optional<PictureSize> platform_box(const Platform& platform)
{
    if (platform.image == 0)
        return std::nullopt;
    return platform_picture(platform.image);
}

void advance_frame(Player& player)
{
    player.frame = player.frame >= walk_frames ? 1 : player.frame + 1;
}

// The slots, in order, of the platforms a scan visits where the player
// stands: the listed ones, or those the index finds. Each of the sideways
// check's four cases needs the platform's left edge before the player's right
// edge, and its right edge past the player's left edge less the margin. The
// others would give 0 from it.
std::span<const int32_t> platforms_to_scan(const Player& player, const PlayerSources& sources)
{
    if (sources.listed_platforms)
        return *sources.listed_platforms;
    std::optional<PictureSize> size = walking_box(player);
    if (!size)
        return {};
    refresh_platform_index();
    return platforms_reaching(int64_t{player.x} - overlap_margin, int64_t{player.x} + size->w);
}

// True when some platform both meets the player sideways and touches it vertically.
bool walk_blocked(const PlayerSources& sources)
{
    bool blocked = false;
    for (int32_t slot : platforms_to_scan(the_player(), sources)) {
        if (overlaps_horizontally(the_player_slot, slot) == 1
            && overlaps_vertically(the_player_slot, slot) != 0)
            blocked = true;
    }
    return blocked;
}

// Moves the player by one walking step; a blocked move is undone and gives false.
// The check sees the facing and frame from before the move.
bool walk(int32_t step, const PlayerSources& sources)
{
    Player& player = the_player();
    player.x = wrapping_add(player.x, step);
    if (walk_blocked(sources)) {
        player.x = wrapping_sub(player.x, step);
        return false;
    }
    return true;
}

// One walking key: a blocked step ends the whole input pass (false); a free
// one turns the player its way and, on the tick, advances the walk frame.
bool walk_on_key(const PlayerSources& sources, int32_t key, int32_t step, int32_t facing, bool on_tick,
                 bool& frame_advanced)
{
    if (sources.read_key(key) == 0)
        return true;
    if (!walk(step, sources))
        return false;
    Player& player = the_player();
    player.facing = facing;
    if (on_tick) {
        advance_frame(player);
        frame_advanced = true;
    }
    return true;
}

int32_t bullet_start_y(const Player& player)
{
    std::optional<PictureSize> box = walking_box(player);
    long double height = box ? box->h : 0;
    return round_to_int32(height / 2 + player.y + bullet_y_offset);
}

void move_by_speed(Player& player)
{
    player.y = round_to_int32(static_cast<long double>(player.y) + player.vy);
}

void step_back_by_speed(Player& player)
{
    player.y = round_to_int32(static_cast<long double>(player.y) - player.vy);
}

} // namespace

const PlayerSources game_sources{poll_action_key, std::nullopt};

void handle_player_input(const PlayerSources& sources)
{
    Player& player = the_player();
    bool on_tick = input_tick.count();
    if (on_tick)
        player.shooting = 0;
    bool frame_advanced = false;

    if (!walk_on_key(sources, key_right, walk_step, facing_right, on_tick, frame_advanced)
        || !walk_on_key(sources, key_left, -walk_step, facing_left, on_tick, frame_advanced))
        return;

    if (sources.read_key(key_jump) != 0 && player.grounded == 1) {
        player.y = wrapping_sub(player.y, 1);
        player.vy = store_float(static_cast<long double>(player.vy) + jump_speed);
        note_cue(Cue::jumped);
    }

    if (sources.read_key(key_fire) != 0 && on_tick) {
        player.shooting = 1;
        spawn_bullet(player.x, bullet_start_y(player), player.facing);
        note_cue(Cue::fired);
        if (!frame_advanced)
            advance_frame(player);
    }
}

void apply_player_physics(const PlayerSources& sources)
{
    Player& player = the_player();
    const int32_t was_grounded = player.grounded;
    const float speed_in = player.vy;

    if (player.y >= floor_y) {
        player.vy = 0;
        player.grounded = 1;
        player.y = floor_y;
    } else {
        player.vy = store_float(static_cast<long double>(player.vy) + gravity);
        player.grounded = 0;
    }

    // Two speed steps ahead: the platforms are met at the look-ahead position.
    move_by_speed(player);
    move_by_speed(player);

    // Only y changes in the scan, so the platforms beside the player stay the same.
    for (int32_t slot : platforms_to_scan(player, sources)) {
        if (overlaps_horizontally(the_player_slot, slot) == 0)
            continue;
        int32_t contact = overlaps_vertically(the_player_slot, slot);
        if (contact == 1) {
            step_back_by_speed(player);
            player.vy = 0;
        } else if (contact == 2) {
            // A contact of 2 means the walking picture exists, so the box is there.
            int32_t height = walking_box(player)->h;
            player.y = wrapping_sub(wrapping_sub(platforms[slot].y, height), 1);
            player.vy = 0;
            player.grounded = 1;
        }
    }

    step_back_by_speed(player);
    // Resting on a ledge lands again every other step at a crawl; only a fall is heard.
    if (player.grounded == 1 && was_grounded != 1 && speed_in > landing_speed)
        note_cue(Cue::landed);
}

int32_t floor_line_y()
{
    const std::optional<PictureSize> standing = player_picture(walking_picture_index(0, start_frame));
    return saturating_add(floor_y, standing ? standing->h : 0);
}

namespace {

// Both boxes for a check, or none when either picture does not exist.
std::optional<std::pair<Box, Box>> boxes(int32_t player_slot, int32_t platform_slot)
{
    const Player& player = players[player_slot];
    const Platform& platform = platforms[platform_slot];
    std::optional<PictureSize> player_size = walking_box(player);
    std::optional<PictureSize> platform_size = platform_box(platform);
    if (!player_size || !platform_size)
        return std::nullopt;
    return std::pair{box_at(player.x, player.y, *player_size),
                     box_at(platform.x, platform.y, *platform_size)};
}

} // namespace

// The margin moves the platform's edges, not the player's, and only where a
// platform edge is tested inside the player's span.
int32_t overlaps_horizontally(int32_t player_slot, int32_t platform_slot)
{
    std::optional<std::pair<Box, Box>> both = boxes(player_slot, platform_slot);
    if (!both)
        return 0;
    const auto& [mine, theirs] = *both;
    bool overlap = strictly_between(mine.left, theirs.left + overlap_margin, mine.right)
        || strictly_between(mine.left, theirs.right + overlap_margin, mine.right)
        || strictly_between(theirs.left, mine.left, theirs.right)
        || strictly_between(theirs.left, mine.right, theirs.right);
    return overlap ? 1 : 0;
}

int32_t overlaps_vertically(int32_t player_slot, int32_t platform_slot)
{
    std::optional<std::pair<Box, Box>> both = boxes(player_slot, platform_slot);
    if (!both)
        return 0;
    const auto& [mine, theirs] = *both;
    if (strictly_between(theirs.top, mine.bottom, theirs.bottom))
        return 2;
    bool touching = strictly_between(mine.top, theirs.top + overlap_margin, mine.bottom)
        || strictly_between(mine.top, theirs.bottom + overlap_margin, mine.bottom)
        || strictly_between(theirs.top, mine.top, theirs.bottom);
    return touching ? 1 : 0;
}
