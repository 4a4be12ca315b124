// SPDX-License-Identifier: GPL-3.0-or-later
// The game's spine: start-up in a fixed order, the title, then frame after
// frame until Escape. Every other part of the game is called from here.
#include "driver/game_loop.h"

#include <csignal>
#include <cstdio>
#include <optional>
#include <string>

#include <SDL.h>

#include "audio/sounds.h"
#include "driver/camera.h"
#include "driver/run_goal.h"
#include "driver/scaled_window.h"
#include "driver/video_settings.h"
#include "gameplay/bullets.h"
#include "gameplay/enemies.h"
#include "gameplay/particles.h"
#include "gameplay/player.h"
#include "graphics/draw.h"
#include "graphics/images.h"
#include "graphics/pictures.h"
#include "graphics/scene.h"
#include "graphics/view.h"
#include "input/key_bindings.h"
#include "input/actions.h"
#include "input/keyboard.h"
#include "input/pad.h"
#include "world/cues.h"
#include "world/level_file.h"
#include "world/world.h"

namespace {

constexpr int32_t game_over_x = 100;
constexpr int32_t game_over_y = 100;
constexpr int exit_ok = 0;
constexpr int exit_no_video_mode = 1;
constexpr int exit_missing_picture = 1;
constexpr char window_title[] = "Ledgeshot";

void simulation_pass()
{
    handle_player_input();
    apply_player_physics();
    update_bullets();
    update_enemies();
}

void normal_frame()
{
    simulation_pass();
    simulation_pass();
    draw_scene();
    update_particles();
}

// The player is gone: the world runs on at one step a frame, without input,
// while particles pour from where the player was.
void game_over_frame()
{
    apply_player_physics();
    update_bullets();
    update_enemies();
    spawn_particles(the_player().x, the_player().y);
    update_particles();
    draw_scene();
    draw_image(game_over_x, game_over_y, game_over_image);
}

// SDL turns Ctrl+C and kill into its quit event, which the game ignores like
// a closed window; a player or a script can still stop the game with them.
void keep_default_stop_signals()
{
    std::signal(SIGINT, SIG_DFL);
    std::signal(SIGTERM, SIG_DFL);
}

// The line goes out before SDL shuts down, so a full-screen mode never stays
// switched and the message is not lost in a buffer.
int end_for_missing_picture(const PictureFailure& failure)
{
    std::fputs((failure.line + "\n").c_str(), stdout);
    std::fflush(stdout);
    close_game_screen();
    SDL_Quit();
    return exit_missing_picture;
}

} // namespace

void present_frame()
{
    show_game_screen(screen);
    SDL_PumpEvents();
}

void run_title_loop()
{
    bool quit_requested = false;
    while (!quit_requested) {
        if (poll_key(key_space) != 0 || pad_start_down() || run_leaves_title())
            quit_requested = true;
        draw_image(0, 0, title_image);
        present_frame();
    }
    note_cue(Cue::left_title);
    play_cues();
}

void run_frame()
{
    reset_cues();
    place_camera(screen_width(), screen_height(), the_player().x, the_player().y);
    if (the_player().health > 0)
        normal_frame();
    else
        game_over_frame();
}

void run_main_loop(FramePacer& pacer, const Clock& clock)
{
    bool quit_requested = false;
    while (!quit_requested) {
        if (!frame_due(pacer, clock))
            continue;
        watch_pad();
        if (!run_holds_world()) {
            run_frame();
            follow_run();
        }
        play_cues();
        present_frame();
        if (poll_key(key_escape) != 0 || pad_quit_down() || run_finished())
            quit_requested = true;
    }
}

int run_game(const Clock& clock)
{
    the_player().health = start_health;
    load_video_settings();
    const std::optional<WindowScale> scale = load_window_scale(window_scale_file);
    prepare_game_screen(scale);
    SDL_Init(SDL_INIT_VIDEO);
    screen = open_game_screen(video_width, video_height, video_depth, video_flags, scale);
    if (screen == nullptr) {
        SDL_Quit();
        return exit_no_video_mode;
    }
    // After the mode is set: when SDL_Init failed, setting the mode starts the video itself.
    keep_default_stop_signals();
    SDL_WM_SetCaption(window_title, window_title);
    if (std::optional<PictureFailure> failure = load_images())
        return end_for_missing_picture(*failure);
    the_player().frame = start_frame;
    load_key_bindings();
    load_level("map1.map");
    start_sounds();
    start_pad();
    start_run();
    FramePacer pacer;
    start_pacing(pacer, clock);
    run_title_loop();
    run_main_loop(pacer, clock);
    finish_run();
    reset_pad();
    reset_sounds();
    close_game_screen();
    SDL_Quit();
    return exit_ok;
}
