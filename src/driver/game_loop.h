// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up, the title loop and the paced main loop.
#pragma once

#include "driver/frame_pacing.h"

// Flips the screen and pumps SDL's events, once per pass of either loop.
void present_frame();

// Shows the title picture until Space (or the pad's Start) is down.
void run_title_loop();

// One frame's work: the camera, then the normal or the game-over mode.
void run_frame();

// Frames until Escape (or the pad's Back with Start) is down at the end of one.
void run_main_loop(FramePacer& pacer, const Clock& clock);

// The whole program after the number rules: returns its exit code.
int run_game(const Clock& clock);
