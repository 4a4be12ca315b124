// SPDX-License-Identifier: GPL-3.0-or-later
// The editor on the page: ledgeshot-edit's window, from its own sources, in
// the page's canvas, on levels of the page's file system. The page starts it
// with page_edit and gets control back when the editor is closed; Try it
// plays the game in this same module (page_try.cpp).
#include <emscripten/emscripten.h>

#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "driver/video_settings.h"
#include "editor.h"
#include "graphics/view.h"
#include "level_document.h"
#include "level_run.h"
#include "level_files.h"

namespace {

constexpr int default_width = 640;
constexpr int default_height = 480;
constexpr int least_width = 320;  // the editor's panel needs room
constexpr int least_height = 240;

std::optional<std::string> if_there(const std::string& path)
{
    std::error_code ignored;
    return std::filesystem::exists(path, ignored) ? std::optional<std::string>(path) : std::nullopt;
}

// The page shows the editor's title (its file, marked while unsaved) and
// keeps the player's files once it reads as saved.
void tell_page(const std::string& title)
{
    EM_ASM({ if (Module['editorTitle']) Module['editorTitle'](UTF8ToString($0)); }, title.c_str());
}

// Draws only after something happened; presenting yields to the browser
// until its next display frame, so the page stays alive meanwhile.
void run(Editor& editor)
{
    std::string title;
    bool changed = true;
    while (!editor.finished()) {
        if (title != editor.title()) {
            title = editor.title();
            tell_page(title);
        }
        SDL_Surface* window = SDL_GetVideoSurface();  // Try it sets the mode anew
        if (changed)
            editor.draw(window);
        SDL_Flip(window);
        changed = false;
        SDL_Event event;
        while (!editor.finished() && SDL_PollEvent(&event) != 0) {
            editor.handle(event);
            changed = true;
        }
    }
    tell_page(editor.title());
}

}  // namespace

extern "C" {

// Edits the level file at path, or, when there is none yet, the level at
// from, which the first save writes to path. Empty when the editor was
// closed, else why it could not start.
EMSCRIPTEN_KEEPALIVE const char* page_edit(const char* from, const char* path)
{
    static std::string problem;
    LevelDocument document;
    problem = if_there(path) ? document.open(path) : document.open_as_new(from, path);
    if (!problem.empty())
        return problem.c_str();
    video_width = default_width;
    video_height = default_height;
    load_video_settings("/config.cfg");
    const int w = video_width >= least_width ? video_width : default_width;
    const int h = video_height >= least_height ? video_height : default_height;
    SDL_Init(SDL_INIT_VIDEO);
    SDL_Surface* window = SDL_SetVideoMode(w, h, 0, SDL_SWSURFACE);
    if (window == nullptr)
        return (problem = std::string("no window: ") + SDL_GetError()).c_str();
    screen = window;
    if (problem = load_game_pictures("/"); !problem.empty())
        return problem.c_str();
    SDL_EnableKeyRepeat(SDL_DEFAULT_REPEAT_DELAY, SDL_DEFAULT_REPEAT_INTERVAL);
    {
        TrySetup try_setup;
        try_setup.game = "ledgeshot";
        try_setup.pictures_folder = "/";
        for (const char* name : run_settings_files)
            try_setup.settings.push_back(if_there(std::string("/") + name));
        Editor editor(document, w, h, try_setup);
        run(editor);
    }
    return "";
}

}  // extern "C"
