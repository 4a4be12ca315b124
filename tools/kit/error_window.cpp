// SPDX-License-Identifier: GPL-3.0-or-later
// The window: a title, the trouble, the game's line and the command that
// mends it, in the lettering of our programs; any key or closing it ends it.
// Only the video is started and stopped: the front end opens its own window
// again afterwards.
#include "error_window.h"

#include <SDL.h>

#include <cctype>

#include "canvas.h"
#include "window_driver.h"

namespace {

constexpr int window_w = 640;
constexpr int margin = 20;
constexpr int title_scale = 3;
constexpr int text_scale = 2;
constexpr int line_step = 22;
constexpr int gap = 12;

constexpr Colour background{28, 36, 82};
constexpr Colour title_ink{255, 214, 74};
constexpr Colour ink{240, 240, 250};
constexpr Colour quoted_ink{170, 176, 210};
constexpr Colour command_ink{120, 230, 140};

// Only a window a player can see: SDL 1.2 would otherwise fall back to
// drawing in the terminal, or to nothing at all.
bool open_desktop_video()
{
    if (!window_driver_problem().empty() || SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return false;
    if (desktop_driver_in_use())
        return true;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return false;
}

struct Block {
    std::vector<std::string> lines;
    Colour colour;
};

}  // namespace

bool show_error_window(const std::string& game_line, const GameTrouble& trouble)
{
    if (!open_desktop_video())
        return false;
    const size_t line_chars = letters_across(window_w - 2 * margin, text_scale);
    std::vector<Block> blocks{{wrapped(trouble.what, line_chars), ink}};
    if (!game_line.empty())
        blocks.push_back({wrapped("The game said: " + game_line, line_chars), quoted_ink});
    if (!trouble.command.empty()) {
        blocks.push_back({{"To mend it, run:"}, ink});
        blocks.push_back({wrapped(trouble.command, line_chars), command_ink});
    }
    std::string remedy = (trouble.command.empty() ? "" : "It ") + trouble.remedy + ".";
    remedy[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(remedy[0])));
    blocks.push_back({wrapped(remedy, line_chars), ink});
    blocks.push_back({{"Press any key to close this window."}, quoted_ink});

    int height = margin + text_height(title_scale) + gap;
    for (const Block& block : blocks)
        height += static_cast<int>(block.lines.size()) * line_step + gap;
    height += margin - gap;

    SDL_Surface* window = SDL_SetVideoMode(window_w, height, 0, SDL_SWSURFACE);
    if (window == nullptr) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    SDL_WM_SetCaption("Ledgeshot stopped", "ledgeshot");
    fill_box(window, 0, 0, window->w, window->h, background);
    draw_text(window, "Ledgeshot stopped", margin, margin, title_ink, title_scale);
    int y = margin + text_height(title_scale) + gap;
    for (const Block& block : blocks) {
        for (const std::string& line : block.lines) {
            draw_text(window, line, margin, y, block.colour, text_scale);
            y += line_step;
        }
        y += gap;
    }
    SDL_Flip(window);

    // Closed when the key is let go, so a window opened next never finds it held.
    SDL_Event event;
    bool pressed = false;
    while (SDL_WaitEvent(&event)) {
        if (event.type == SDL_QUIT || (pressed && event.type == SDL_KEYUP))
            break;
        pressed = pressed || event.type == SDL_KEYDOWN;
        if (event.type == SDL_VIDEOEXPOSE)
            SDL_Flip(window);
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return true;
}
