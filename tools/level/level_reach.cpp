// SPDX-License-Identifier: GPL-3.0-or-later
// The reach search. Every move is the game's own: one pass of
// handle_player_input and apply_player_physics with the keys a player could
// hold. Between the places where a platform can change the game's answers a
// pass moves every x alike, so the search carries runs of x positions for
// each vertical state and simulates one pass for a whole run; reach_runs.h
// keeps the runs and reach_ledges.h the level as the search sees it.
#include "level_reach.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>
#include <queue>
#include <span>
#include <unordered_map>

#include "base/numbers.h"
#include "gameplay/player.h"
#include "gameplay/tick.h"
#include "graphics/pictures.h"
#include "input/key_bindings.h"
#include "reach_ledges.h"
#include "reach_runs.h"
#include "world/world.h"

namespace reach {
namespace {

// A fall speed's bits, so equal states compare and hash alike (the page
// build's library has no std::bit_cast).
uint32_t bits_of(float value)
{
    uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

// Runs further apart than this are worked as groups of their own.
constexpr int64_t group_gap = 512;
// The search gives up after this many passes; no level of sense comes near.
constexpr int64_t pass_limit = 200'000'000;

// Everything of the player but x.
struct Vertical {
    int32_t y;
    float vy;
    int32_t grounded;
    int32_t facing;
    int32_t frame;
    int32_t tick;
};

// A vertical state and the remainder its positions share.
struct State {
    Vertical vertical;
    int64_t rest;

    bool operator==(const State& o) const
    {
        const Vertical& a = vertical;
        const Vertical& b = o.vertical;
        return rest == o.rest && a.y == b.y && bits_of(a.vy) == bits_of(b.vy) && a.grounded == b.grounded
               && a.facing == b.facing && a.frame == b.frame && a.tick == b.tick;
    }
};

struct StateHash {
    std::size_t operator()(const State& s) const
    {
        const Vertical& v = s.vertical;
        uint64_t a = (uint64_t{static_cast<uint32_t>(v.y)} << 32) | bits_of(v.vy);
        uint64_t b = static_cast<uint64_t>(v.grounded) ^ (static_cast<uint64_t>(v.facing) << 8)
                     ^ (static_cast<uint64_t>(v.frame) << 16) ^ (static_cast<uint64_t>(v.tick) << 24)
                     ^ (static_cast<uint64_t>(s.rest) << 40);
        a ^= b * 0x9e3779b97f4a7c15ULL;
        a ^= a >> 29;
        return static_cast<std::size_t>(a * 0xbf58476d1ce4e5b9ULL);
    }
};

struct Keys {
    bool right;
    bool left;
    bool jump;
};
// Walking first: the jumping choices only matter for a grounded player.
constexpr std::array<Keys, 6> choices{{{false, false, false},
                                       {false, true, false},
                                       {true, false, false},
                                       {false, false, true},
                                       {false, true, true},
                                       {true, false, true}}};
constexpr std::size_t walking_choices = 3;

bool on_floor_line(const Vertical& v)
{
    return v.grounded == 1 && v.y == floor_y;
}

struct Outcome {
    Vertical vertical;
    int64_t moved;        // x after the pass less x before
    bool stood_on_ledge;  // the physics step left it standing on a platform
};

using Floor = std::array<Runs, stride>;  // by rest

class Search {
public:
    Search(const Level& level, bool floor_only, std::vector<char>* stood_on)
        : level_(level), floor_only_(floor_only), stood_on_(stood_on)
    {
        // Every pass is the game's own, with the keys of one choice and the
        // platforms the search found near the positions it moves.
        for (std::size_t i = 0; i < choices.size(); ++i) {
            const Keys keys = choices[i];
            sources_[i].read_key = [keys](int32_t code) {
                bool down = (code == right_code && keys.right) || (code == left_code && keys.left)
                            || (code == jump_code && keys.jump);
                return down ? -1 : 0;
            };
        }
    }

    void add(const Vertical& v, int64_t x)
    {
        const int64_t k = floor_div(x, stride);
        add({plain(v), rest_of(x)}, Runs{{k, k}});
    }

    // Runs until nothing new turns up; false when it stopped at the limit.
    bool run()
    {
        while (!work_.empty()) {
            if (passes_ > pass_limit)
                return false;
            State state = work_.top().state;
            work_.pop();
            auto waiting = pending_.find(state);
            Runs runs = std::move(waiting->second);
            pending_.erase(waiting);
            step(state, in_order(std::move(runs)));
            for (auto& [next, gathered] : outcomes_)
                add(next, in_order(std::move(gathered)));
            outcomes_.clear();
        }
        return true;
    }

    const Floor& floor() const { return floor_; }

private:
    // With one picture size for every pose, the pose is left out of the state.
    Vertical plain(Vertical v) const
    {
        if (level_.one_player_size) {
            v.facing = 0;
            v.frame = 1;
            v.tick = 0;
        }
        return v;
    }

    void add(const State& state, Runs runs)
    {
        Run inside{k_from(level_.left_bound, state.rest), floor_div(level_.right_bound - state.rest, stride)};
        for (Run& run : runs) {
            run.low = std::max(run.low, inside.low);
            run.high = std::min(run.high, inside.high);
        }
        std::erase_if(runs, [](Run run) { return run.low > run.high; });
        Runs fresh = seen_[state].take_new(runs);
        if (fresh.empty())
            return;
        // Positions that arrive while the state waits are worked in one go.
        auto [waiting, is_new] = pending_.try_emplace(state);
        waiting->second.insert(waiting->second.end(), fresh.begin(), fresh.end());
        if (is_new)
            work_.push({state});
    }

    // A pass's outcomes gathered by state, so positions that end alike travel together.
    void later(const State& state, Run run) { outcomes_[state].push_back(run); }

    void step(const State& state, const Runs& runs)
    {
        const Vertical& v = state.vertical;
        const int64_t rest = state.rest;
        if (on_floor_line(v))
            floor_[static_cast<std::size_t>(rest)] = unite(floor_[static_cast<std::size_t>(rest)], runs);

        // How far up and down a pass can take the player: a jump, the
        // look-ahead and a landing on the tallest ledge included.
        int32_t rounded = round_to_int32(std::fabs(static_cast<long double>(v.vy)));
        int64_t speed = rounded == int32_indefinite ? std::numeric_limits<int32_t>::max() : int64_t{rounded} + 1;
        int64_t jump = v.grounded == 1 ? 3 * level_.jump_rise : 0;
        int64_t top = int64_t{v.y} - 2 * speed - jump - 8 - level_.tallest_ledge;
        int64_t bottom = int64_t{v.y} + 2 * speed + 8 + level_.player_height;

        // Runs far apart meet different ledges: each group is worked on its own.
        std::size_t first = 0;
        for (std::size_t i = 1; i <= runs.size(); ++i) {
            if (i == runs.size() || x_of(runs[i].low, rest) - x_of(runs[i - 1].high, rest) > group_gap) {
                step_group(state, top, bottom, std::span<const Run>(runs).subspan(first, i - first));
                first = i;
            }
        }
    }

    void step_group(const State& state, int64_t top, int64_t bottom, std::span<const Run> runs)
    {
        const Vertical& v = state.vertical;
        const int64_t rest = state.rest;
        int64_t from = x_of(runs.front().low, rest);
        int64_t to = x_of(runs.back().high, rest);
        std::vector<std::size_t> near = level_.near(top, bottom, from - stride, to + stride);

        // Where the game's sideways checks could answer differently, for any
        // position a pass's walking reaches; between those places every
        // position moves alike.
        std::vector<int64_t> cuts;
        for (std::size_t i : near)
            for (int64_t edge : level_.ledges[i].edges)
                for (int64_t offset = -walk_step; offset <= walk_step; offset += walk_step)
                    cuts.push_back(k_from(edge - offset, rest));
        std::sort(cuts.begin(), cuts.end());
        cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());

        std::vector<std::size_t> by_left = near;
        std::sort(by_left.begin(), by_left.end(), [&](std::size_t a, std::size_t b) {
            return level_.ledges[a].near_left < level_.ledges[b].near_left;
        });
        std::size_t next = 0;
        std::vector<std::size_t> active;
        std::vector<int32_t> scan;
        auto segment = [&](int64_t k1, int64_t k2) {
            const int64_t x1 = x_of(k1, rest), x2 = x_of(k2, rest);
            while (next < by_left.size() && level_.ledges[by_left[next]].near_left <= x2 + stride)
                active.push_back(by_left[next++]);
            std::erase_if(active, [&](std::size_t i) { return level_.ledges[i].near_right < x1 - stride; });
            scan.clear();
            for (std::size_t i : active)
                scan.push_back(level_.ledges[i].slot);
            std::sort(scan.begin(), scan.end());
            // The jump key only counts for a grounded player.
            const std::size_t tried = v.grounded == 1 ? choices.size() : walking_choices;
            for (std::size_t keys = 0; keys < tried; ++keys) {
                Outcome out = simulate(v, static_cast<int32_t>(x1), keys, scan);
                if (floor_only_ && out.stood_on_ledge)
                    continue;
                const State next_state{plain(out.vertical), rest_of(rest + out.moved)};
                const int64_t shift = floor_div(rest + out.moved, stride);
                Run moved{k1 + shift, k2 + shift};
                // Walking on where nothing is near comes back to this state
                // step after step: it goes on to where something is.
                if (scan.empty() && next_state == state && shift != 0) {
                    Run clear = level_.clear_around(top, bottom, x1);
                    if (shift > 0)
                        moved.high = floor_div(clear.high - stride - 1 - rest, stride) + shift;
                    else
                        moved.low = k_from(clear.low + stride + 1, rest) + shift;
                    moved.low = std::min(moved.low, k1 + shift);
                    moved.high = std::max(moved.high, k2 + shift);
                }
                later(next_state, moved);
            }
        };
        std::size_t cut = 0;
        for (Run run : runs) {
            int64_t low = run.low;
            while (cut < cuts.size() && cuts[cut] <= low)
                ++cut;
            for (; cut < cuts.size() && cuts[cut] <= run.high; ++cut) {
                segment(low, cuts[cut] - 1);
                low = cuts[cut];
            }
            segment(low, run.high);
        }
    }

    Outcome simulate(const Vertical& v, int32_t x, std::size_t keys, std::span<const int32_t> scan)
    {
        Player& player = the_player();
        player.x = x;
        player.y = v.y;
        player.vy = v.vy;
        player.grounded = v.grounded;
        player.facing = v.facing;
        player.frame = v.frame;
        player.shooting = 0;
        input_tick.calls = v.tick;
        Outcome out{};
        PlayerSources& sources = sources_[keys];
        sources.listed_platforms = scan;
        handle_player_input(sources);
        apply_player_physics(sources);
        if (player.grounded == 1 && player.y < floor_y) {
            out.stood_on_ledge = true;
            mark_ledges_underfoot(scan);
        }
        ++passes_;
        out.vertical = {player.y, player.vy, player.grounded, player.facing, player.frame, input_tick.calls};
        out.moved = int64_t{player.x} - x;
        return out;
    }

    // The platforms whose top is one pixel below the feet and that the game's
    // sideways check finds under the player: where a landing puts it.
    void mark_ledges_underfoot(std::span<const int32_t> scan)
    {
        if (stood_on_ == nullptr)
            return;
        const Player& player = the_player();
        std::optional<PictureSize> size = player_picture(walking_picture_index(player.facing, player.frame));
        if (!size)
            return;
        for (int32_t slot : scan)
            if (int64_t{platforms[slot].y} == int64_t{player.y} + size->h + 1 && overlaps_horizontally(1, slot) == 1)
                (*stood_on_)[static_cast<std::size_t>(slot)] = 1;
    }

    const Level& level_;
    bool floor_only_;
    std::vector<char>* stood_on_;
    std::array<PlayerSources, choices.size()> sources_;
    std::unordered_map<State, RunSet, StateHash> seen_;
    std::unordered_map<State, Runs, StateHash> outcomes_;
    std::unordered_map<State, Runs, StateHash> pending_;
    // Lowest vertical speed first: the states of a jump or a fall come in that
    // order, so each gathers the positions of all its sources before it moves on.
    struct Waiting {
        State state;
        bool operator<(const Waiting& o) const { return state.vertical.vy > o.state.vertical.vy; }
    };
    std::priority_queue<Waiting> work_;
    Floor floor_;
    int64_t passes_ = 0;
};

// Whole x spans, left to right; positions a walking step apart join.
std::vector<FloorSpan> spans_of(const Floor& floor, const Level& level)
{
    Runs xs;
    for (int64_t r = 0; r < stride; ++r)
        for (Run run : floor[static_cast<std::size_t>(r)])
            xs.push_back({x_of(run.low, r), x_of(run.high, r)});
    std::sort(xs.begin(), xs.end(), [](Run a, Run b) { return a.low < b.low; });
    std::vector<FloorSpan> spans;
    for (Run x : xs) {
        if (!spans.empty() && x.low <= int64_t{spans.back().right} + stride)
            spans.back().right = static_cast<int32_t>(std::max<int64_t>(spans.back().right, x.high));
        else
            spans.push_back({static_cast<int32_t>(x.low), static_cast<int32_t>(x.high), false, false});
    }
    for (FloorSpan& span : spans) {
        span.open_left = span.left - stride < level.left_bound;
        span.open_right = span.right + stride > level.right_bound;
    }
    return spans;
}

// The lowest floor position beyond x.
std::optional<int64_t> first_beyond(const Floor& floor, int64_t x)
{
    std::optional<int64_t> best;
    for (int64_t r = 0; r < stride; ++r) {
        int64_t k = k_from(x + 1, r);
        for (Run run : floor[static_cast<std::size_t>(r)]) {
            if (run.high < k)
                continue;
            int64_t found = x_of(std::max(run.low, k), r);
            best = best ? std::min(*best, found) : found;
            break;
        }
    }
    return best;
}

// Going right along the floor line: where the floor alone stops carrying the
// character, and the platforms standing there.
std::vector<FloorWall> walls_of(const Level& level, const Floor& floor, bool& complete)
{
    std::vector<FloorWall> walls;
    const Vertical standing{floor_y, 0.0f, 1, 0, 1, 0};
    std::optional<int64_t> seed = first_beyond(floor, std::numeric_limits<int64_t>::min() / 2);
    while (seed) {
        Search search(level, true, nullptr);
        search.add(standing, *seed);
        complete = search.run() && complete;
        std::vector<FloorSpan> spans = spans_of(search.floor(), level);
        if (spans.empty())
            break;
        int64_t end = spans.back().right;
        seed = first_beyond(floor, end);
        if (!seed)
            break;
        FloorWall wall{static_cast<int32_t>(end), static_cast<int32_t>(*seed), {}};
        for (const Ledge& l : level.ledges)
            if (l.right > end && l.left < *seed + level.player_width && l.top < floor_y + level.player_height
                && l.bottom > floor_y)
                wall.platforms.push_back(l.slot);
        walls.push_back(std::move(wall));
    }
    return walls;
}

}  // namespace
}  // namespace reach

KeptPlayState::KeptPlayState() : player(the_player()), tick(input_tick), keys{key_right, key_left, key_jump, key_fire}
{
}

KeptPlayState::~KeptPlayState()
{
    the_player() = player;
    input_tick = tick;
    key_right = keys[0];
    key_left = keys[1];
    key_jump = keys[2];
    key_fire = keys[3];
}

LevelReach find_level_reach()
{
    using namespace reach;
    const KeptPlayState kept;
    key_right = right_code;
    key_left = left_code;
    key_jump = jump_code;
    key_fire = fire_code;

    LevelReach reach{};
    const Level level;  // asks the game's checks, so after the player was saved
    std::vector<char> stood_on(platform_slots + 1, 0);
    Search search(level, false, &stood_on);
    // The game's start: at (0, 0), at rest, facing left, walk frame 1.
    search.add({0, 0.0f, 0, 0, 1, 0}, 0);
    reach.complete = search.run();
    for (const Ledge& l : level.ledges)
        (stood_on[static_cast<std::size_t>(l.slot)] ? reach.reachable : reach.unreachable).push_back(l.slot);
    reach.floor = spans_of(search.floor(), level);
    reach.walls = walls_of(level, search.floor(), reach.complete);
    return reach;
}
