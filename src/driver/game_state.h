// SPDX-License-Identifier: GPL-3.0-or-later
// The index of the game's global state: where each piece lives and who may
// write it, and the one reset that puts all of it back as a new process has it.
// Each owner keeps its reset beside its globals; reset_game_state calls them all.
//
//   world/world.h            players, platforms, enemies, masks, bullets, particles.
//                            The level file fills platforms, enemies and masks;
//                            gameplay moves everything; the scene counts the
//                            bullets' impacts down; the driver sets the player's
//                            start. Writers of platforms note it for the
//                            platform index: note_platforms_written.     reset_world
//   world/cues.h             cues: gameplay and the driver note them; the driver
//                            clears them at the start of every frame.    reset_cues
//   gameplay/tick.h          input_tick, bullet_tick, enemy_tick: each counted by
//                            its own routine only.                       reset_ticks
//   gameplay/random.cpp      the random sequence's state: random_unit.   reset_random
//   gameplay/platform_index.h  the platforms sorted by left edge: built by
//                            refresh_platform_index once the platforms' or the
//                            pictures' writers noted a change.           reset_platform_index
//   input/keyboard.h         key_state: take_key_event (from poll_key,
//                            input/actions.h).                           reset_key_state
//   input/key_bindings.h     key_right, key_left, key_jump, key_fire:
//                            load_key_bindings.                          reset_key_bindings
//   input/pad.h              the pad: its settings, held inputs and open
//                            pads: start_pad, take_pad_event (from
//                            poll_key), watch_pad.                       reset_pad
//   graphics/images.h        every picture table: load_images; a writer by
//                            hand notes it (picture_generation.h).       reset_images
//   graphics/view.h          screen: the driver once at start-up; camera_x,
//                            camera_y: place_camera every frame.         reset_view
//   audio/sounds.cpp         the mixer and the loaded sounds: start_sounds.
//                                                                        reset_sounds
//   driver/video_settings.h  video_width, video_height, video_depth,
//                            video_flags: load_video_settings.           reset_video_settings
//   driver/run_goal.cpp      the run file's goal, the run's tally, pause and
//                            its pictures: start_run, then the main loop. reset_run
//
// Everything else the game keeps lives on the stack of run_game.
#pragma once

// Every piece of global state above back to how a new process finds it. The
// pictures are forgotten, not freed.
void reset_game_state();
