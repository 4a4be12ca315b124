// SPDX-License-Identifier: GPL-3.0-or-later
// The four actions' input codes, read from input.cfg.
#pragma once

#include <cstdint>

extern int32_t key_right;
extern int32_t key_left;
extern int32_t key_jump;
extern int32_t key_fire;

// Every action bound to 0, as at process start.
void reset_key_bindings();

// Reads "input.cfg" from the working directory.
void load_key_bindings();

// The same from any file; a missing file binds every action to 0.
void load_key_bindings(const char* file_name);
