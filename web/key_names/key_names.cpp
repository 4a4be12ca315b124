// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the key helper's name for every input code as a script for the
// page, which cannot ask SDL: the browser's SDL emulation names no key.
// Usage: ledgeshot-key-names > key_names.js
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "input/keyboard.h"
#include "input_names.h"

namespace {

std::string quoted(const std::string& text)
{
    std::string out = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\')
            out += '\\';
        if (static_cast<unsigned char>(c) >= ' ')
            out += c;
    }
    return out + "\"";
}

}  // namespace

int main()
{
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "ledgeshot-key-names: cannot start SDL's video: %s\n", SDL_GetError());
        return 1;
    }
    std::printf("// Made by ledgeshot-key-names: the key helper's names of the input codes.\nvar key_names = {\n");
    for (int32_t code = 1; code < key_state_size; ++code) {
        const std::string name = input_name(code);
        if (name.rfind("code ", 0) != 0)
            std::printf("  %d: %s,\n", code, quoted(name).c_str());
    }
    std::printf("};\n");
    SDL_Quit();
    return std::ferror(stdout) ? 1 : 0;
}
