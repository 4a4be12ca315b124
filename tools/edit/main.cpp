// SPDX-License-Identifier: GPL-3.0-or-later
// ledgeshot-edit: the level drawn as the game draws it, edited with the mouse
// and the keys, saved in the game's own level file.
#include <SDL.h>

#include <csignal>
#include <filesystem>
#include <optional>
#include <cstdio>
#include <string>
#include <vector>

#include "driver/number_rules.h"
#include "driver/video_settings.h"
#include "editor.h"
#include "editor_help.h"
#include "editor_paths.h"
#include "graphics/view.h"
#include "level_document.h"
#include "level_files.h"
#include "level_run.h"
#include "safe_file.h"
#include "tool_messages.h"
#include "game_folder.h"
#include "window_driver.h"

namespace {

// Starts the level editor: it reads the arguments, loads a level document, opens a window and runs
// the editing loop until the editor is finished. The arguments, the level and the pictures folder
// are settled before SDL starts, so trouble with them ends the program with a message and no
// window. The window's size comes from the config.cfg beside the level, while the pictures may
// come from another folder. From then on the Editor takes over: it draws into the window and is
// handed each event the loop receives.
constexpr int default_width = 640;
constexpr int default_height = 480;
// The panel at the bottom needs room; past the upper bound SDL 1.2's surfaces fail.
constexpr int least_width = 320;
constexpr int least_height = 240;
constexpr int most_size = 4096;

constexpr char usage[] = "usage: ledgeshot-edit [FILE.map | LEVEL.txt]\n"
                         "\n"
                         "Edits the level file FILE.map, or a level's text form LEVEL.txt (default:\n"
                         "map1.map in your game folder, $XDG_DATA_HOME/ledgeshot or\n"
                         "~/.local/share/ledgeshot, started from the default level when it has none).\n"
                         "A file that is not there starts an empty level, written only by a save.\n"
                         "A text is saved as text, its header and comments kept, its records as\n"
                         "'ledgeshot-level dump' writes them; the first save keeps the text as it\n"
                         "was as LEVEL.txt.bak. Save As\n"
                         "(Ctrl+Shift+S) writes a new file: as text when its name ends in .txt.\n"
                         "The level is drawn as the game draws it, with the pictures of FILE.map's\n"
                         "folder when it has an images folder, else the default game folder's. The\n"
                         "window has the size of that folder's config.cfg, else 640 x 480.\n"
                         "\n";

const char* const program = "ledgeshot-edit";

int fail(const std::string& message)
{
    return report_failure(stderr, program, message);
}

// Looks at the path itself and does not follow a link, so a link whose target is gone still counts
// as there. main then opens that path instead of starting the player's level from the default one.
bool exists_at_all(const std::string& path)
{
    std::error_code ignored;
    return std::filesystem::exists(std::filesystem::symlink_status(path, ignored));
}

// The size config.cfg of the level's folder asks for, when the editor can use it.
void window_size(const std::string& folder, int& w, int& h)
{
    // The settings travel through these globals. They get the defaults first, so a value the load
    // leaves alone is a known one and not left over.
    video_width = default_width;
    video_height = default_height;
    load_video_settings((folder + "/config.cfg").c_str());
    // Width and height stand or fall together, bounds included: 1024 x 200 is refused for its
    // height, and the window becomes 640 x 480, not 1024 x 480.
    const bool usable = video_width >= least_width && video_width <= most_size && video_height >= least_height
                        && video_height <= most_size;
    w = usable ? video_width : default_width;
    h = usable ? video_height : default_height;
}

// Draws once, sleeps until an event comes, then handles all that are queued before drawing again.
// A failed wait ends the loop as a finished editor does, and main still shuts SDL down.
void run(Editor& editor, SDL_Surface* window)
{
    std::string title;
    while (!editor.finished()) {
        if (title != editor.title()) {
            title = editor.title();
            SDL_WM_SetCaption(title.c_str(), title.c_str());
        }
        editor.draw(window);
        SDL_Flip(window);
        SDL_Event event;
        if (SDL_WaitEvent(&event) == 0)
            return;
        editor.handle(event);
        // A burst of mouse moves costs one redraw this way. finished() is asked before the poll,
        // so no event is taken off the queue once the editor is done.
        while (!editor.finished() && SDL_PollEvent(&event) != 0)
            editor.handle(event);
    }
}

}  // namespace

int main(int argc, char** argv)
{
    set_number_rules();
    std::vector<std::string> files;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (const std::optional<int> answered = answer_common_option(arg, program, usage)) {
            if (arg != "--version")
                for (const std::string& line : help_lines())
                    std::printf("%s\n", line.c_str());
            return *answered;
        }
        // The size test lets a lone "-" through, to be taken as a file name.
        if (arg.size() > 1 && arg[0] == '-' && arg != "--")
            return report_unknown_option(stderr, program, arg);
        if (arg != "--")
            files.push_back(arg);
    }
    if (files.size() > 1)
        return report_usage(stderr, program, "one level file at a time");
    if (std::string problem = window_driver_problem(); !problem.empty())
        return fail(problem);
    std::string path;
    std::string start_from;  // the level shown when the player's own is not made yet
    if (files.empty()) {
        const std::filesystem::path own = player_folder();
        if (own.empty())
            return fail("no game folder: neither XDG_DATA_HOME nor HOME is set; name a level file");
        path = (own / "map1.map").string();
        // Only where to read from changes here: path remains the player's own file, and the
        // pictures and settings below are still looked up from its folder.
        if (const std::filesystem::path defaults = default_folder(); !defaults.empty() && !exists_at_all(path))
            start_from = (defaults / "map1.map").string();
        std::error_code ignored;  // a folder that cannot be made is reported by the save
        std::filesystem::create_directories(own, ignored);
    } else {
        path = files[0];
    }

    LevelDocument document;
    std::string error = start_from.empty() ? document.open(path) : document.open_as_new(start_from, path);
    // Printed before the error is looked at, so the mistakes in a text are told whether or not the
    // level opened.
    for (const std::string& mistake : document.text_mistakes())
        std::fprintf(stderr, "%s\n", mistake.c_str());
    if (!error.empty())
        return fail(error);
    const std::string folder = folder_of(path);
    const std::optional<std::string> pictures = pictures_folder(folder);
    if (!pictures)
        return fail(folder + " has no images folder, and no default game folder was found");

    int w = 0;
    int h = 0;
    window_size(folder, w, h);
    if (SDL_Init(SDL_INIT_VIDEO) != 0)
        return fail(std::string("no video: ") + SDL_GetError());
    SDL_Surface* window = SDL_SetVideoMode(w, h, 0, SDL_SWSURFACE);
    if (window == nullptr) {
        SDL_Quit();
        return fail(std::string("no window: ") + SDL_GetError());
    }
    // SDL turns these into its quit event; a kill or Ctrl+C ends the editor at once.
    std::signal(SIGINT, SIG_DFL);
    // These calls have to follow SDL_Init, which puts in its own handlers when video starts and
    // would replace ones set earlier.
    std::signal(SIGTERM, SIG_DFL);
    screen = window;
    if (std::string error = load_game_pictures(*pictures); !error.empty()) {
        SDL_Quit();
        return fail(error);
    }
    // SDL 1.2 sends one event for a held key unless repeat is turned on.
    SDL_EnableKeyRepeat(SDL_DEFAULT_REPEAT_DELAY, SDL_DEFAULT_REPEAT_INTERVAL);

    {
        // The inner block ends the Editor's life before SDL_Quit, so whatever its destructor
        // releases is released while SDL is still up.
        TrySetup try_setup;
        try_setup.game = game_program();
        try_setup.pictures_folder = pictures;
        for (const char* name : run_settings_files)
            try_setup.settings.push_back(settings_file(folder, name));
        Editor editor(document, w, h, try_setup);
        run(editor, window);
    }
    SDL_Quit();
    return exit_ok;
}
