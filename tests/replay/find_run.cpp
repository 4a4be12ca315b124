// SPDX-License-Identifier: GPL-3.0-or-later
// ledgeshot-find-run: searches for a good run through a level and writes it as
// a replay script. Fire is held throughout; every few frames the run chooses
// to go right, left or stand, with or without jump held, by playing each
// choice (and each choice after it) a little way ahead in forked copies of
// the game and keeping the one that ends furthest on with the fewest hits.
//
//   ledgeshot-find-run GAME_DIR --map FILE.map --goal X --out SCRIPT [--via X,Y]... [--max FRAMES]
//
// Each --via is a place to get up to on the way (at or right of X, at or
// above Y: a ledge, a wall's top), in order. It stops once the player stands at or past X. The script it writes is
// meant to be read and trimmed by hand: a starting point, not a test.
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <string>
#include <vector>

#include <SDL.h>

#include "driver/frame_pacing.h"
#include "driver/game_loop.h"
#include "driver/number_rules.h"
#include "play_folder.h"
#include "replay_script.h"
#include "world/world.h"

namespace fs = std::filesystem;

namespace {

constexpr int32_t key_right = 275, key_left = 276, key_jump = 122, key_fire = 120;
constexpr uint32_t segment = 8;   // frames between choices
constexpr uint32_t ahead = 2;     // choices played ahead
constexpr uint32_t hold_on = 16;  // frames the last choice is held on after them
constexpr int workers = 6;
constexpr std::size_t long_plan = 12;  // choices in a long plan
constexpr int long_plans = 24;

struct Choice {
    int move;  // -1 left, 0 stand, 1 right
    bool jump;
};
constexpr std::array<Choice, 6> choices{{{1, false}, {1, true}, {0, false}, {0, true}, {-1, false}, {-1, true}}};

struct Held {
    bool right = false, left = false, jump = false, fire = false;
};

int32_t goal_x = 0;
uint32_t max_frames = 1500;
uint32_t now = 0;
uint32_t waits = 0;
bool started = false;
Held held;
std::vector<ScriptEvent> events;  // what the kept run did
bool is_child = false;
std::vector<Choice> plan;  // a child's choices from its start
uint32_t plan_start = 0;
uint32_t plan_end = 0;
double* results = nullptr;  // shared with the children
int result_slot = 0;
int32_t enemies_at_start = 0;
uint32_t done_frame = 0;
struct Waypoint {
    int32_t x, y;
};
std::vector<Waypoint> via;  // places to get up to on the way (a ledge, a wall's top), in order
std::size_t reached_via = 0;

[[noreturn]] void fail(const std::string& message)
{
    std::cerr << "ledgeshot-find-run: " << message << '\n';
    std::exit(3);
}

void push_key(int32_t code, bool down, uint32_t frame)
{
    ScriptEvent e;
    e.frame = frame;
    e.kind = down ? ScriptEvent::Kind::key_down : ScriptEvent::Kind::key_up;
    e.code = code;
    SDL_Event sdl = to_sdl_event(e);
    if (SDL_PushEvent(&sdl) != 0)
        fail("SDL's event queue is full");
    if (!is_child)
        events.push_back(e);
}

void hold(const Held& want, uint32_t frame)
{
    auto change = [&](bool& is, bool should, int32_t code) {
        if (is != should)
            push_key(code, should, frame);
        is = should;
    };
    change(held.right, want.right, key_right);
    change(held.left, want.left, key_left);
    change(held.jump, want.jump, key_jump);
    change(held.fire, want.fire, key_fire);
}

Held held_for(const Choice& c)
{
    return Held{c.move > 0, c.move < 0, c.jump, true};
}

int32_t live_enemies()
{
    int32_t count = 0;
    for (std::size_t slot = 1; slot < enemies.size(); ++slot)
        count += enemies[slot].type != 0 ? 1 : 0;
    return count;
}

// Nearer the next wall's top (height counts most: the way over starts high)
// or further right past the last is better; a hit costs a good stretch of
// ground, a kill earns some, and a death ends all hope.
double score()
{
    const Player& p = the_player();
    if (p.health <= 0)
        return -1e9;
    double progress = 0;
    if (reached_via < via.size())
        progress = -std::abs(p.x - via[reached_via].x) - 8.0 * std::max(0, p.y - via[reached_via].y);
    else
        progress = std::min(p.x, goal_x);
    return 10000.0 * reached_via + progress + 120.0 * p.health + 40.0 * (enemies_at_start - live_enemies());
}

void note_waypoint()
{
    const Player& p = the_player();
    if (reached_via < via.size() && p.x >= via[reached_via].x - 32
        && p.y <= via[reached_via].y + 4)
        ++reached_via;
}

bool at_goal()
{
    return the_player().x >= goal_x && the_player().grounded != 0;
}

std::mt19937 random_plans(25);
std::vector<Choice> committed;  // the rest of a long plan the kept run follows

// A long plan of choices that mostly repeat the one before, to find the way
// out of places that no short look ahead leaves.
std::vector<Choice> random_plan()
{
    std::vector<Choice> p;
    std::uniform_int_distribution<std::size_t> any(0, choices.size() - 1);
    p.push_back(choices[any(random_plans)]);
    while (p.size() < long_plan)
        p.push_back(random_plans() % 3 == 0 ? choices[any(random_plans)] : p.back());
    return p;
}

// Plays every pair of choices ahead from here, and some long plans, in
// forked copies; the kept run takes the first choice of the best pair, or
// the whole of a long plan that beats them all.
Choice choose(uint32_t frame)
{
    std::vector<std::vector<Choice>> plans;
    for (const Choice& a : choices)
        for (const Choice& b : choices)
            plans.push_back({a, b});
    const std::size_t pairs = plans.size();
    for (int i = 0; i < long_plans; ++i)
        plans.push_back(random_plan());
    int running = 0;
    for (std::size_t i = 0; i < plans.size(); ++i) {
        if (running == workers) {
            wait(nullptr);
            --running;
        }
        const pid_t pid = fork();
        if (pid < 0)
            fail("cannot fork");
        if (pid == 0) {
            is_child = true;
            plan = plans[i];
            plan_start = frame;
            plan_end = frame + segment * static_cast<uint32_t>(plan.size()) + hold_on;
            result_slot = static_cast<int>(i);
            return plan[0];
        }
        ++running;
    }
    while (running-- > 0)
        wait(nullptr);
    std::size_t best = 0;
    for (std::size_t i = 1; i < plans.size(); ++i)
        if (results[i] > results[best])
            best = i;
    if (best >= pairs)
        committed.assign(plans[best].begin() + 1, plans[best].end());
    return plans[best][0];
}

uint32_t virtual_ticks()
{
    if (!started) {
        started = true;
        push_key(SDLK_SPACE, true, 0);
    }
    return now;
}

void virtual_wait(uint32_t ms)
{
    ++waits;
    const uint32_t frame = waits;  // the frame about to run
    now += ms;
    note_waypoint();
    if (frame == 1) {
        push_key(SDLK_SPACE, false, 1);
        enemies_at_start = live_enemies();
        return;
    }
    if (is_child) {
        if (frame > plan_end || the_player().health <= 0 || at_goal()) {
            results[result_slot] = score() + (at_goal() ? 5000.0 - frame : 0.0);
            _exit(0);
        }
        const uint32_t step = (frame - plan_start) / segment;
        hold(held_for(plan[std::min<std::size_t>(step, plan.size() - 1)]), frame);
        return;
    }
    if (at_goal() && done_frame == 0)
        done_frame = frame;
    if (done_frame != 0 || frame > max_frames) {
        SDL_Event escape{};
        escape.type = escape.key.type = SDL_KEYDOWN;
        escape.key.keysym.sym = SDLK_ESCAPE;
        SDL_PushEvent(&escape);
        if (done_frame == 0)
            done_frame = frame;
        return;
    }
    if ((frame - 2) % segment == 0) {
        Choice c{};
        if (!committed.empty()) {
            c = committed.front();
            committed.erase(committed.begin());
        } else {
            c = choose(frame);
        }
        if (!is_child)
            std::cerr << "frame " << frame << " x " << the_player().x << " y " << the_player().y << " health "
                      << the_player().health << " enemies " << live_enemies() << '\n';
        hold(held_for(c), frame);
        if (is_child)
            return;
    }
}

} // namespace

int main(int argc, char** argv)
{
    std::vector<std::string> args(argv + 1, argv + argc);
    fs::path game_dir, map, out;
    if (args.empty())
        fail("usage: ledgeshot-find-run GAME_DIR --map FILE.map --goal X --out SCRIPT [--via X,Y]... [--max FRAMES]");
    game_dir = fs::absolute(args[0]);
    for (std::size_t i = 1; i + 1 < args.size(); i += 2) {
        if (args[i] == "--map")
            map = fs::absolute(args[i + 1]);
        else if (args[i] == "--goal")
            goal_x = std::atoi(args[i + 1].c_str());
        else if (args[i] == "--out")
            out = fs::absolute(args[i + 1]);
        else if (args[i] == "--via") {
            Waypoint w{};
            if (std::sscanf(args[i + 1].c_str(), "%d,%d", &w.x, &w.y) != 2)
                fail("--via takes X,Y");
            via.push_back(w);
        } else if (args[i] == "--max")
            max_frames = static_cast<uint32_t>(std::atoi(args[i + 1].c_str()));
        else
            fail("unknown option " + args[i]);
    }
    if (args.size() % 2 == 0 || out.empty() || goal_x <= 0)
        fail("usage: ledgeshot-find-run GAME_DIR --map FILE.map --goal X --out SCRIPT [--via X,Y]... [--max FRAMES]");
    void* shared = mmap(nullptr, sizeof(double) * 128, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (shared == MAP_FAILED)
        fail("cannot map shared memory");
    results = static_cast<double*>(shared);

    PlayFolder folder(game_dir, map);
    if (!folder.ok())
        fail(folder.error());
    fs::current_path(folder.path());
    set_number_rules();
    SDL_putenv(const_cast<char*>("SDL_VIDEODRIVER=dummy"));
    run_game(Clock{virtual_ticks, virtual_wait});

    ReplayScript script;
    script.events = events;
    script.end_frame = done_frame + 20;
    std::ofstream file(out);
    write_script(file, script);
    std::cerr << "reached frame " << done_frame << " health " << the_player().health << " enemies "
              << live_enemies() << " of " << enemies_at_start << '\n';
    return 0;
}
