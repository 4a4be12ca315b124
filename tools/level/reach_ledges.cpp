// SPDX-License-Identifier: GPL-3.0-or-later
// Each platform as a ledge, filed by height, and the queries the search makes of them.
#include "reach_ledges.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <span>
#include <utility>

#include "graphics/pictures.h"
#include "world/world.h"

namespace reach {

namespace {

// Turns the platform table into ledges, each with the range of player x around it, so that a
// search need not try them all. The constructor measures the player's pictures, probes each ledge
// through the shared player slot, then files ledge indices in cells by height, sorted by
// near_left. near and clear_around bisect those lists and use widest_window to bound how far left
// a ledge can start and still reach. The indices hold only while ledges keeps its order.
constexpr int64_t cell_height = 128;

// Asks the game's own check at every x near the ledge, in every pose the
// player can take, and notes where its answer changes.
void find_edges(Ledge& l, const std::vector<std::pair<int32_t, int32_t>>& poses)
{
    Player& player = the_player();
    for (auto [facing, frame] : poses) {
        player.facing = facing;
        player.frame = frame;
        // Starting from 0 records the first x too if it already overlaps. An edge is the first x
        // with the new answer: answers 0, 0, 1, 1, 0 from x = 10 give edges 12 and 14.
        int32_t before = 0;
        for (int64_t x = l.near_left; x <= l.near_right + 1; ++x) {
            player.x = static_cast<int32_t>(x);
            int32_t now = overlaps_horizontally(1, l.slot);
            if (now != before)
                l.edges.push_back(x);
            before = now;
        }
    }
    std::sort(l.edges.begin(), l.edges.end());
    l.edges.erase(std::unique(l.edges.begin(), l.edges.end()), l.edges.end());
}

}  // namespace

Level::Level()
{
    std::vector<std::pair<int32_t, int32_t>> poses;
    std::optional<PictureSize> first;
    for (int32_t facing = 0; facing <= 1; ++facing) {
        for (int32_t frame = 1; frame <= 4; ++frame) {
            std::optional<PictureSize> size = player_picture(walking_picture_index(facing, frame));
            if (!size) {
                one_player_size = false;
                continue;
            }
            poses.push_back({facing, frame});
            player_width = std::max<int64_t>(player_width, size->w);
            player_height = std::max<int64_t>(player_height, size->h);
            if (first && (first->w != size->w || first->h != size->h))
                one_player_size = false;
            first = first ? first : size;
        }
    }
    if (one_player_size)
        poses.resize(std::min<std::size_t>(poses.size(), 1));

    int64_t low = 0, high = 0;
    for (int32_t slot = 1; slot <= platform_slots; ++slot) {
        const Platform& p = platforms[slot];
        std::optional<PictureSize> size = p.image != 0 ? platform_picture(p.image) : std::nullopt;
        if (!size)
            continue;
        Ledge l{slot, p.x, int64_t{p.x} + size->w, p.y, int64_t{p.y} + size->h, 0, 0, {}};
        // The player's width widens the left side only: a ledge from 300 to 400 and a player 40
        // wide give 260 to 400, before the slack at both ends. find_edges scans this range, so it
        // must be set first.
        l.near_left = l.left - player_width - near_slack;
        l.near_right = l.right + near_slack;
        find_edges(l, poses);
        widest_window = std::max(widest_window, l.near_right - l.near_left);
        tallest_ledge = std::max(tallest_ledge, l.bottom - l.top);
        low = std::min(low, l.left);
        high = std::max(high, l.right);
        ledges.push_back(std::move(l));
    }
    for (std::size_t i = 0; i < ledges.size(); ++i) {
        // Floor division puts a top of -1 in cell -1, not 0. The slack is included here, so
        // lookups need not widen their own height range.
        for (int64_t c = floor_div(ledges[i].top, cell_height);
             c <= floor_div(ledges[i].bottom + near_slack, cell_height); ++c)
            cells[c].push_back(i);
    }
    for (auto& [cell, list] : cells)
        std::stable_sort(list.begin(), list.end(),
                         [&](std::size_t a, std::size_t b) { return ledges[a].near_left < ledges[b].near_left; });
    // Kept well inside int32, where a walking step never wraps.
    constexpr int64_t edge = std::numeric_limits<int32_t>::max() - 4 * room_around;
    left_bound = std::max(low - player_width - room_around, -edge);
    right_bound = std::min(high + room_around, edge);
    // The first pass of a jump from the floor line, with nothing in the way.
    Player& player = the_player();
    player = Player{};
    player.y = floor_y;
    player.grounded = 1;
    player.frame = start_frame;
    const PlayerSources jump_alone{[](int32_t code) { return code == jump_code ? -1 : 0; }, std::span<const int32_t>{}};
    handle_player_input(jump_alone);
    apply_player_physics(jump_alone);
    // y shrinks upwards: a floor_y of 300 and a player at 288 would give 12.
    jump_rise = std::max<int64_t>(int64_t{floor_y} - player.y, 0);
}

std::vector<std::size_t> Level::near(int64_t top, int64_t bottom, int64_t from, int64_t to) const
{
    std::vector<std::size_t> found;
    auto take = [&](const std::vector<std::size_t>& list) {
        auto by_left = [&](std::size_t i, int64_t value) { return ledges[i].near_left < value; };
        // near_right is not sorted, but no window is wider than widest_window: with 200 and from =
        // 1000, a ledge starting before 800 ends before 1000 and can be skipped.
        auto first = std::lower_bound(list.begin(), list.end(), from - widest_window, by_left);
        for (auto it = first; it != list.end() && ledges[*it].near_left <= to; ++it) {
            const Ledge& l = ledges[*it];
            if (l.near_right >= from && l.top <= bottom && l.bottom + near_slack >= top)
                found.push_back(*it);
        }
    };
    int64_t first_cell = floor_div(top, cell_height);
    int64_t last_cell = floor_div(bottom, cell_height);
    // When the range spans at least as many cells as exist, walking the whole map takes no more
    // steps. take still checks each ledge's height, so the result is the same.
    if (last_cell - first_cell >= static_cast<int64_t>(cells.size())) {
        for (const auto& [cell, list] : cells)
            take(list);
    } else {
        for (int64_t c = first_cell; c <= last_cell; ++c)
            if (auto it = cells.find(c); it != cells.end())
                take(it->second);
    }
    // A ledge filed in several cells turns up several times. Sorting by index also restores slot
    // order.
    std::sort(found.begin(), found.end());
    found.erase(std::unique(found.begin(), found.end()), found.end());
    return found;
}

Run Level::clear_around(int64_t top, int64_t bottom, int64_t x) const
{
    Run clear{std::numeric_limits<int64_t>::min() / 4, std::numeric_limits<int64_t>::max() / 4};
    auto meets = [&](const Ledge& l) { return l.top <= bottom && l.bottom + near_slack >= top; };
    for (int64_t c = floor_div(top, cell_height); c <= floor_div(bottom, cell_height); ++c) {
        auto found = cells.find(c);
        if (found == cells.end())
            continue;
        const std::vector<std::size_t>& list = found->second;
        auto by_left = [&](std::size_t i, int64_t value) { return ledges[i].near_left < value; };
        // The first ledge starting right of x. From here on the nearest one that meets the height
        // sets the high end, as later ones start no further left.
        auto split = std::lower_bound(list.begin(), list.end(), x + 1, by_left);
        for (auto it = split; it != list.end(); ++it) {
            if (meets(ledges[*it])) {
                clear.high = std::min(clear.high, ledges[*it].near_left);
                break;
            }
        }
        for (auto it = split; it != list.begin();) {
            const Ledge& l = ledges[*--it];
            // Going left, a ledge further away may still reach further right, so the walk ends
            // only when none can: with low at 500 and a widest window of 200, a near_left of 290
            // reaches 490 at most.
            if (l.near_left + widest_window < clear.low)
                break;
            // If x lies inside a ledge's window, low ends up at x or beyond: x = 50 in a window
            // from 20 to 90 gives 90, so the result does not contain x.
            if (meets(l))
                clear.low = std::max(clear.low, l.near_right);
        }
    }
    return clear;
}

}  // namespace reach
