// SPDX-License-Identifier: GPL-3.0-or-later
// ledgeshot-record: plays the game in a real window and writes what the keys
// and the mouse did as a replay script, for ledgeshot-replay to play again.
//
//   ledgeshot-record OUT.replay GAME_DIR [--map FILE.map]
//
// The game runs on the same virtual clock as in a replay, paced to real time,
// so the n-th wait is the one before frame n. An input that arrives during
// that wait is scripted for frame n; one that arrives while a frame runs, for
// the next frame (the replay may so see it a frame later than the play did).
// Escape ends the recording: the last full frame before it is the script's end.
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include <SDL.h>

#include "driver/frame_pacing.h"
#include "driver/game_loop.h"
#include "driver/number_rules.h"
#include "input/keyboard.h"
#include "play_folder.h"
#include "replay_script.h"

namespace fs = std::filesystem;

namespace {

std::vector<ScriptEvent> title_events;
ReplayScript script;
uint32_t now = 0;
uint32_t real_due = 0;
uint32_t waits = 0;
bool waiting = false;
bool started = false;
bool escaped = false;

int record_event(const SDL_Event* sdl)
{
    if (escaped)
        return 1;
    const bool title = waits == 0;
    const uint32_t frame = title ? 0 : (waiting ? waits : waits + 1);
    ScriptEvent event;
    if (!from_sdl_event(*sdl, frame, event))
        return 1;
    if (event.kind == ScriptEvent::Kind::key_down && event.code == key_escape) {
        if (!title) {
            escaped = true;
            script.end_frame = std::max<uint32_t>(frame - 1, 1);
        }
        return 1;
    }
    (title ? title_events : script.events).push_back(event);
    return 1;
}

// What the title leaves behind: every key and button still down, and the
// direction of the last mouse motion.
std::vector<ScriptEvent> held_after_title()
{
    std::vector<ScriptEvent> held;
    ScriptEvent last_move;
    bool moved = false;
    for (const ScriptEvent& e : title_events) {
        if (e.kind == ScriptEvent::Kind::move) {
            last_move = e;
            moved = true;
            continue;
        }
        const bool button = e.kind == ScriptEvent::Kind::button_down || e.kind == ScriptEvent::Kind::button_up;
        auto same = [&](const ScriptEvent& h) {
            return h.code == e.code && (h.kind == ScriptEvent::Kind::button_down) == button;
        };
        held.erase(std::remove_if(held.begin(), held.end(), same), held.end());
        if (e.kind == ScriptEvent::Kind::key_down || e.kind == ScriptEvent::Kind::button_down)
            held.push_back(e);
    }
    if (moved)
        held.push_back(last_move);
    return held;
}

// The first reading of the clock ends start-up; SDL's video start has
// cleared any event filter by then.
uint32_t paced_ticks()
{
    if (!started) {
        started = true;
        real_due = SDL_GetTicks();
        SDL_SetEventFilter(record_event);
    }
    return now;
}

void paced_wait(uint32_t ms)
{
    ++waits;
    waiting = true;
    real_due += ms;
    const auto left = static_cast<int32_t>(real_due - SDL_GetTicks());
    if (left > 0)
        SDL_Delay(static_cast<uint32_t>(left));
    SDL_PumpEvents();  // what came in during the wait belongs to the coming frame
    waiting = false;
    now += ms;
}

} // namespace

int main(int argc, char** argv)
{
    std::vector<std::string> args(argv + 1, argv + argc);
    fs::path map;
    if (args.size() == 4 && args[2] == "--map") {
        map = fs::absolute(args[3]);
        args.resize(2);
    }
    if (args.size() != 2) {
        std::cerr << "usage: ledgeshot-record OUT.replay GAME_DIR [--map FILE.map]\n";
        return 2;
    }
    const fs::path out_path = fs::absolute(args[0]);
    PlayFolder folder(fs::absolute(args[1]), map);
    if (!folder.ok()) {
        std::cerr << "ledgeshot-record: " << folder.error() << '\n';
        return 1;
    }
    const fs::path previous = fs::current_path();
    fs::current_path(folder.path());

    set_number_rules();
    const int code = run_game(Clock{paced_ticks, paced_wait});
    fs::current_path(previous);
    if (code != 0 || !escaped) {
        std::cerr << "ledgeshot-record: the game ended with code " << code << "; nothing written\n";
        return 1;
    }

    std::vector<ScriptEvent> title = held_after_title();
    if (std::none_of(title.begin(), title.end(), [](const ScriptEvent& e) {
            return e.kind == ScriptEvent::Kind::key_down && e.code == key_space;
        })) {
        ScriptEvent space;  // Space went up again in the title's last pass
        space.code = key_space;
        title.push_back(space);
    }
    std::erase_if(script.events, [](const ScriptEvent& e) { return e.frame > script.end_frame; });
    script.events.insert(script.events.begin(), title.begin(), title.end());
    std::ofstream out(out_path);
    write_script(out, script);
    if (!out.flush()) {
        std::cerr << "ledgeshot-record: " << out_path.string() << ": cannot write\n";
        return 1;
    }
    std::cout << "ledgeshot-record: " << script.end_frame << " frames written to " << out_path.string() << '\n';
    return 0;
}
