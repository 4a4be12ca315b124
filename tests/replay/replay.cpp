// SPDX-License-Identifier: GPL-3.0-or-later
// ledgeshot-replay: plays a replay script through the game's own start-up and
// main loop on the dummy video driver, with a virtual clock, and writes one
// line per frame: the player, and a count and a checksum of the bullets,
// enemies, particles, the frame's cues and a checksum of the screen's pixels.
//
//   ledgeshot-replay SCRIPT GAME_DIR [--map FILE.map] [--out LINES] [--shots DIR] [--fill-particles]
//                    [--then SCRIPT2]
//   ledgeshot-replay --sdl-version
//
// --then plays SCRIPT2 in the same process once the first game has ended,
// after reset_game_state(), as the page's second Try it does; its lines follow
// the first game's, and must equal those of a fresh process.
// --sdl-version prints the version of the SDL 1.2 the runner is linked with at
// run time (sdl12-compat counts from 1.2.50), as the screens differ by library.
// --fill-particles fills the particle table at the end of start-up with
// particles that live for ever, so every burst finds it full. After the play
// the game folder's copy must hold exactly what was copied into it.
//
// The virtual clock only moves when the game waits, and the game waits one
// frame period before every frame, so the n-th wait is the one before frame n.
// Frame n's line is written in the wait after it, while the screen still
// holds it; after the script's last frame Escape ends the game one frame on.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include <SDL.h>

#include "driver/frame_pacing.h"
#include "driver/game_loop.h"
#include "driver/game_state.h"
#include "driver/number_rules.h"
#include "input/pad.h"
#include "graphics/images.h"
#include "graphics/view.h"
#include "play_folder.h"
#include "replay_script.h"
#include "world/cues.h"
#include "world/world.h"

namespace fs = std::filesystem;

namespace {

constexpr int exit_replay_failed = 3;

ReplayScript script;
std::size_t next_event = 0;
std::ostream* lines = &std::cout;
fs::path shots_dir;
uint32_t now = 0;
uint32_t waits = 0;
bool started = false;
bool fill_particles = false;
int pads_listed = 1;  // the system lists one pad until the script pulls it

int scripted_pad_count()
{
    return pads_listed;
}

// Every slot taken by a spark that hangs still and never dies.
void fill_particle_table()
{
    for (int32_t slot = 1; slot <= particle_slots; ++slot)
        particles[slot] = {static_cast<double>(slot % 640), static_cast<double>(slot % 200),
                           std::numeric_limits<int32_t>::max(), slot % 3 + 1, 0.0, 0.0, 0.0, 0.0};
}

[[noreturn]] void fail(const std::string& message)
{
    std::cerr << "ledgeshot-replay: " << message << '\n';
    std::exit(exit_replay_failed);
}

// A script that leaves the title with a pad button must name one that pad.cfg
// makes Start: the title loop would wait for ever.
void check_title_button()
{
    const auto space = std::find_if(script.events.begin(), script.events.end(), [](const ScriptEvent& e) {
        return e.frame == 0 && e.kind == ScriptEvent::Kind::key_down && e.code == SDLK_SPACE;
    });
    if (space != script.events.end())
        return;
    const std::optional<PadSettings> pad = load_pad_settings(pad_settings_file);
    for (const ScriptEvent& e : script.events) {
        if (e.frame != 0 || e.kind != ScriptEvent::Kind::pad_button_down || !pad)
            continue;
        const PadInput button{PadInput::Kind::button, static_cast<uint8_t>(e.code)};
        const auto& start = pad->inputs[static_cast<int>(PadAction::start)];
        if (std::find(start.begin(), start.end(), button) != start.end())
            return;
    }
    fail("the title is left with Space or a pad button that the folder's pad.cfg makes Start");
}

uint32_t checksum(const void* data, std::size_t size, uint32_t hash = 2166136261u)
{
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i)
        hash = (hash ^ bytes[i]) * 16777619u;
    return hash;
}

template <typename Table, typename Live>
std::string table_summary(const Table& table, Live live)
{
    int count = 0;
    for (std::size_t slot = 1; slot < table.size(); ++slot)
        count += live(table[slot]) ? 1 : 0;
    char text[32];
    std::snprintf(text, sizeof text, "%d/%08x", count, checksum(&table[1], sizeof table[1] * (table.size() - 1)));
    return text;
}

// Only the bits that are shown: blitters differ in what they leave in a
// 32-bit screen's unused byte, and a picture's file format may change that.
uint32_t screen_checksum()
{
    uint32_t hash = 2166136261u;
    if (SDL_LockSurface(screen) != 0)
        return 0;
    const SDL_PixelFormat& format = *screen->format;
    const Uint32 shown = format.palette != nullptr ? 0xffffffffu : format.Rmask | format.Gmask | format.Bmask;
    const std::size_t row_bytes = std::size_t{static_cast<uint32_t>(screen->w)} * format.BytesPerPixel;
    std::vector<unsigned char> row(row_bytes);
    for (int y = 0; y < screen->h; ++y) {
        const auto* pixels = static_cast<const unsigned char*>(screen->pixels) + std::size_t(y) * screen->pitch;
        for (std::size_t byte = 0; byte < row_bytes; ++byte)
            row[byte] = pixels[byte] & static_cast<unsigned char>(shown >> (8 * (byte % format.BytesPerPixel)));
        hash = checksum(row.data(), row_bytes, hash);
    }
    SDL_UnlockSurface(screen);
    return hash;
}

// The cues the frame noted, as "fire,land" (with "*N" for one noted N times), or "-".
std::string cue_summary()
{
    std::string text;
    for (int32_t kind = 0; kind < cue_kinds; ++kind) {
        if (cues[kind] == 0)
            continue;
        text += (text.empty() ? "" : ",") + std::string(cue_names[kind]);
        if (cues[kind] > 1)
            text += "*" + std::to_string(cues[kind]);
    }
    return text.empty() ? "-" : text;
}

void write_frame_line(uint32_t frame)
{
    const Player& p = the_player();
    char head[200];
    std::snprintf(head, sizeof head, "%u player %d,%d vy %.9g facing %d frame %d shooting %d grounded %d health %d score %d",
                  frame, p.x, p.y, static_cast<double>(p.vy), p.facing, p.frame, p.shooting, p.grounded, p.health, p.score);
    char tail[16];
    std::snprintf(tail, sizeof tail, "%08x", screen_checksum());
    *lines << head
           << " bullets " << table_summary(bullets, [](const Bullet& b) { return b.state != 0; })
           << " enemies " << table_summary(enemies, [](const Enemy& e) { return e.type != 0; })
           << " particles " << table_summary(particles, [](const Particle& q) { return q.image != 0; })
           << " cues " << cue_summary() << " screen " << tail << '\n';
    if (std::binary_search(script.shots.begin(), script.shots.end(), frame)) {
        const fs::path shot = shots_dir / ("frame-" + std::to_string(frame) + ".bmp");
        if (!shots_dir.empty() && SDL_SaveBMP(screen, shot.string().c_str()) != 0)
            fail("cannot write " + shot.string());
    }
}

void push(SDL_Event event)
{
    if (SDL_PushEvent(&event) != 0)
        fail("SDL's event queue is full");
}

// Everything the script holds for this frame goes into SDL's queue, where
// the frame's first poll_key finds it.
void push_events_for(uint32_t frame)
{
    for (; next_event < script.events.size() && script.events[next_event].frame == frame; ++next_event) {
        const ScriptEvent& event = script.events[next_event];
        if (changes_pad_count(event))
            pads_listed += event.kind == ScriptEvent::Kind::pad_pulled ? -1 : 1;
        else
            push(to_sdl_event(event));
    }
    if (frame == script.end_frame + 1 && !script.ends_itself) {
        SDL_Event escape{};
        escape.type = escape.key.type = SDL_KEYDOWN;
        escape.key.keysym.sym = SDLK_ESCAPE;
        push(escape);
    }
}

// The first reading of the clock ends start-up: the title is next.
uint32_t virtual_ticks()
{
    if (!started) {
        started = true;
        if (fill_particles)
            fill_particle_table();
        push_events_for(0);
    }
    return now;
}

void virtual_wait(uint32_t ms)
{
    if (ms != static_cast<uint32_t>(frame_period_ms))
        fail("the game waited " + std::to_string(ms) + " ms, not one frame period: pacing has changed");
    ++waits;
    if (waits > 1)
        write_frame_line(waits - 1);
    if (waits > script.end_frame + (script.ends_itself ? 0 : 1))
        fail("the game did not end after frame " + std::to_string(script.end_frame));
    push_events_for(waits);
    now += ms;
}

int usage()
{
    std::cerr << "usage: ledgeshot-replay SCRIPT GAME_DIR [--map FILE.map] [--out LINES] [--shots DIR]"
                 " [--fill-particles] [--then SCRIPT2]\n"
                 "       ledgeshot-replay --sdl-version\n";
    return 2;
}

void read_script_file(const std::string& name)
{
    std::ifstream script_file(name);
    if (!script_file)
        fail(name + ": cannot open");
    script = {};
    if (std::string error; !read_script(script_file, script, error))
        fail(name + ": " + error);
}

// One game from its start-up to its end, in the current folder, with the
// runner's own clock and pad count as a new process has them.
int play_script()
{
    next_event = 0;
    now = waits = 0;
    started = false;
    pads_listed = 1;
    check_title_button();
    set_pad_counter(scripted_pad_count);
    const int code = run_game(Clock{virtual_ticks, virtual_wait});
    const uint32_t last_frame = script.end_frame + (script.ends_itself ? 0 : 1);
    if (code == 0 && waits != last_frame)
        fail("the game ended after frame " + std::to_string(waits) + ", not " + std::to_string(last_frame));
    return code;
}

} // namespace

int main(int argc, char** argv)
{
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 1 && args[0] == "--sdl-version") {
        const SDL_version* linked = SDL_Linked_Version();
        std::cout << int{linked->major} << '.' << int{linked->minor} << '.' << int{linked->patch} << '\n';
        return 0;
    }
    std::vector<std::string> files;
    fs::path map, out_path;
    std::string second_script;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const bool has_value = i + 1 < args.size();
        if (args[i] == "--map" && has_value)
            map = fs::absolute(args[++i]);
        else if (args[i] == "--out" && has_value)
            out_path = fs::absolute(args[++i]);
        else if (args[i] == "--shots" && has_value)
            shots_dir = fs::absolute(args[++i]);
        else if (args[i] == "--then" && has_value)
            second_script = fs::absolute(args[++i]).string();
        else if (args[i] == "--fill-particles")
            fill_particles = true;
        else if (args[i].rfind("--", 0) == 0)
            return usage();
        else
            files.push_back(args[i]);
    }
    if (files.size() != 2)
        return usage();

    read_script_file(files[0]);
    std::ofstream out_file;
    if (!out_path.empty()) {
        out_file.open(out_path);
        if (!out_file)
            fail(out_path.string() + ": cannot write");
        lines = &out_file;
    }
    if (!shots_dir.empty())
        fs::create_directories(shots_dir);

    PlayFolder folder(fs::absolute(files[1]), map);
    if (!folder.ok())
        fail(folder.error());
    const fs::path previous = fs::current_path();
    fs::current_path(folder.path());

    set_number_rules();
    SDL_putenv(const_cast<char*>("SDL_VIDEODRIVER=dummy"));
    int code = play_script();
    if (!second_script.empty() && code == 0) {
        read_script_file(second_script);
        free_images();  // the first game's, which its process would have kept to its end
        reset_game_state();
        code = play_script();
    }
    fs::current_path(previous);
    lines->flush();
    if (!*lines)
        fail("the lines could not be written");
    if (std::string changed = folder.changes(); !changed.empty())
        fail("the game changed its folder:" + changed);
    return code;
}
