// SPDX-License-Identifier: GPL-3.0-or-later
// The game's end put in plain words, then shown.
#include "game_end.h"

#include <cstdio>

#include "advice.h"
#include "error_window.h"
#include "game_folder.h"
#include "tool_messages.h"

// Turns the way a run ended into a trouble with its remedy, prints that on standard error and then
// tries the window; a run whose error is set gets neither.
bool tell_why_game_stopped(const ProgramEnd& end, const std::filesystem::path& defaults,
                           const std::filesystem::path& folder)
{
    GameTrouble trouble;
    if (!end.error.empty())
        return false;
    // A signal that crash_signal turns down fails the next test too, which needs signal 0, so it
    // ends in false.
    if (end.signal != 0 && crash_signal(end.signal))
        trouble = crash_trouble(end.signal, defaults.empty() ? std::vector<std::filesystem::path>{}
                                                             : files_unlike_defaults(defaults, folder));
    else if (end.signal == 0 && end.exit_code == exit_failed)
        trouble = game_trouble(end.last_line);
    else
        return false;
    const std::string advice = trouble.command.empty() ? trouble.remedy
                                                       : "Run " + trouble.command + ": it " + trouble.remedy;
    std::fprintf(stderr, "ledgeshot: %s %s.\n", trouble.what.c_str(), advice.c_str());
    // The window's result is ignored, since the printed line already counts as telling.
    show_error_window(end.last_line, trouble);
    return true;
}
