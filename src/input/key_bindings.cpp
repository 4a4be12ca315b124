// SPDX-License-Identifier: GPL-3.0-or-later
// input.cfg: four number tokens, for walking right, walking left, jumping and firing.
#include "input/key_bindings.h"

#include <cstdio>

#include "base/regular_file.h"
#include "input/tokens.h"

// Holds the codes of the four actions, filled by position from a file's first four tokens.
int32_t key_right = 0;
int32_t key_left = 0;
int32_t key_jump = 0;
int32_t key_fire = 0;

void reset_key_bindings()
{
    key_right = key_left = key_jump = key_fire = 0;
}

void load_key_bindings()
{
    load_key_bindings("input.cfg");
}

void load_key_bindings(const char* file_name)
{
    std::FILE* file = open_regular_file(file_name, "r");
    // The list's order is the file's order, so reordering it swaps actions. Past the end of the
    // file read_token gives an empty token, whose value is 0.
    for (int32_t* binding : {&key_right, &key_left, &key_jump, &key_fire})
        *binding = file != nullptr ? number_token_value(read_token(file, TokenMode::number)) : 0;
    if (file != nullptr)
        std::fclose(file);
}
