// SPDX-License-Identifier: GPL-3.0-or-later
// ledgeshot: the player's command. Opens the front end in the player's own
// game folder, which it first fills with whatever default files it lacks;
// --play starts the game there at once and tells in a window why it ended
// when it could not go on (a crash too), the game's exit code its own. --edit opens the
// editor on the player's level; --reset FILE puts one default file back.
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "advice.h"
#include "desktop_id.h"
#include "front_end.h"
#include "game_end.h"
#include "game_folder.h"
#include "player_level.h"
#include "program_run.h"
#include "tool_messages.h"
#include "window_driver.h"

namespace fs = std::filesystem;

namespace {

const char* const program = "ledgeshot";
const std::string usage_text = std::string("usage: ledgeshot               choose what to play, keys and settings in a window\n"
                          "       ledgeshot --play        play your game folder's level at once\n"
                          "       ledgeshot --edit        edit your game folder's level\n"
                          "       ledgeshot --reset FILE  put the default FILE (input.cfg, map1.map, images,\n"
                          "                               images/plat1.bmp...) back, keeping yours as FILE.bak\n"
                          "Your game folder is $XDG_DATA_HOME/ledgeshot, or ~/.local/share/ledgeshot.\n"
                          "The game that plays the folder it is started in is ledgeshot-game.\n"
                          "More in ") + doc_path("README.md", "docs/guide.md") + ".\n";
const char* const usage = usage_text.c_str();

int fail(const std::string& message)
{
    return report_failure(stderr, program, message);
}

// "cannot add FILE to your game folder: the disk is full. Make room..."
std::string plain_words(const char* doing, const fs::filesystem_error& error)
{
    std::string words = std::string(doing) + (error.path1().empty() ? "" : " " + error.path1().string()) + ": "
                        + plain_reason(error.code()) + ".";
    if (const std::string to_do = what_to_do(error.code()); !to_do.empty())
        words += " " + to_do;
    return words;
}

int reset(const fs::path& defaults, const fs::path& folder, const std::string& file)
{
    try {
        const fs::path backup = reset_default(defaults, folder, file);
        std::printf("%s is the default again%s\n", (folder / file).c_str(),
                    backup.empty() ? "" : ("; yours is kept as " + backup.string()).c_str());
        return exit_ok;
    } catch (const fs::filesystem_error& error) {
        return fail(plain_words("cannot put the default back at", error));
    } catch (const std::exception& error) {
        return fail(error.what());
    }
}

// The folder the game is to play: the player's own once it holds every
// default, else, where it cannot be made or filled, the installed defaults
// themselves, which the game only reads.
fs::path folder_to_play(const fs::path& defaults, const fs::path& folder)
{
    try {
        const auto added = add_missing_defaults(defaults, folder);
        if (!added.empty())
            std::printf("Your game folder %s: %s added\n", folder.c_str(),
                        counted(static_cast<long long>(added.size()), "default file", "default files").c_str());
        return folder;
    } catch (const fs::filesystem_error& error) {
        std::fprintf(
            stderr,
            "%s: %s\n%s: playing the installed game folder %s as it is; changes to keys or levels are not kept\n",
            program, plain_words("cannot fill your game folder at", error).c_str(), program, defaults.c_str());
        return defaults;
    }
}

enum class Start { front_end, game, editor };

int play(const fs::path& defaults, const fs::path& folder, Start start)
{
    use_desktop_window_class();
    const fs::path playing = folder_to_play(defaults, folder);
    std::fflush(stdout);
    if (start == Start::editor) {
        const fs::path editor = program_folder() / "ledgeshot-edit";
        execl(editor.c_str(), "ledgeshot-edit", (playing / "map1.map").c_str(), static_cast<char*>(nullptr));
        return fail("cannot start " + editor.string() + ": " + std::strerror(errno));
    }
    if (start == Start::front_end)
        return run_front_end({playing, defaults, program_folder() / "ledgeshot-game", program_folder()});
    const PlayerLevel level = ready_player_level(playing);
    if (!level.built.empty())
        std::printf("%s\n", level.built.c_str());
    if (!level.problem.empty())
        return fail(level.problem);
    const ProgramEnd end = run_program(program_folder() / "ledgeshot-game", {}, playing);
    if (!end.error.empty())
        return fail(end.error);
    // The defaults themselves, when they are what was played, hold nothing of the player's.
    tell_why_game_stopped(end, playing == defaults ? fs::path{} : defaults, playing);
    return end.shell_code();
}

bool is_ours(std::string_view option)
{
    return option == "--reset" || option == "--play" || option == "--edit";
}

// What is wrong with the command line, in the player's words; empty when it is right.
std::string argument_problem(int argc, char** argv)
{
    const std::string_view first = argc > 1 ? argv[1] : "";
    const int takes = first == "--reset" ? 1 : 0;
    if (argc == 1 || (is_ours(first) && argc == 2 + takes))
        return {};
    if (!is_ours(first))
        return "unknown argument '" + std::string(first) + "'";
    if (first == "--edit")
        return "--edit opens your game folder's level and takes nothing more; to edit " + std::string(argv[2])
               + ", run ledgeshot-edit " + std::string(argv[2]);
    if (argc < 2 + takes)
        return "--reset takes one FILE";
    return "stray argument '" + std::string(argv[2 + takes]) + "' after " + std::string(first);
}

}  // namespace

int main(int argc, char** argv)
{
    if (std::string_view(argv[0]).ends_with("ledgeshot-play"))
        std::fprintf(stderr, "%s: ledgeshot-play is now called ledgeshot; the old name goes in the next release\n",
                     program);
    const std::string_view first = argc > 1 ? argv[1] : "";
    if (const std::optional<int> answered = answer_common_option(first, program, usage))
        return *answered;
    if (const std::string problem = argument_problem(argc, argv); !problem.empty())
        return first.starts_with("-") && !is_ours(first) ? report_unknown_option(stderr, program, first)
                                                         : report_usage(stderr, program, problem);
    const bool resetting = first == "--reset";
    const bool play_now = first == "--play";
    const bool edit = first == "--edit";

    if (std::string problem = resetting ? "" : window_driver_problem(); !problem.empty())
        return fail(problem);

    const fs::path defaults = default_folder();
    if (defaults.empty())
        return fail("no default game folder beside " + program_folder().string());
    const fs::path folder = player_folder();
    if (folder.empty())
        return fail("no place for your game folder: neither XDG_DATA_HOME nor HOME is set");
    if (resetting)
        return reset(defaults, folder, argv[2]);
    return play(defaults, folder, play_now ? Start::game : edit ? Start::editor : Start::front_end);
}
