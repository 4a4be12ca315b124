// ledgeshot-play: opens the front end in the player's own game folder, which it
// first fills with whatever default files it lacks; --play starts the game
// there at once, and its exit code is the game's. --reset FILE puts one
// default file back, keeping the player's.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

#include "front_end.h"
#include "game_folder.h"
#include "tool_messages.h"

namespace fs = std::filesystem;

namespace {

const char* const program = "ledgeshot-play";
const char* const usage = "usage: ledgeshot-play               choose what to play, keys and settings in a window\n"
                          "       ledgeshot-play --play        play your game folder's level at once\n"
                          "       ledgeshot-play --edit        edit your game folder's level\n"
                          "       ledgeshot-play --reset FILE  put the default FILE (input.cfg, map1.map, images,\n"
                          "                                    images/plat1.bmp...) back, keeping yours as FILE.bak\n"
                          "Your game folder is $XDG_DATA_HOME/ledgeshot, or ~/.local/share/ledgeshot.\n";

int fail(const std::string& message)
{
    return report_failure(stderr, program, message);
}

}  // namespace

int main(int argc, char** argv)
{
    const std::string_view first = argc > 1 ? argv[1] : "";
    if (first == "--help")
        return std::fputs(usage, stdout), exit_ok;
    const bool reset = first == "--reset" && argc == 3;
    const bool play = first == "--play" && argc == 2;
    const bool edit = first == "--edit" && argc == 2;
    if (argc > 1 && !reset && !play && !edit) {
        const std::string problem = first == "--reset" ? "--reset takes one FILE"
                                                       : "unknown argument '" + std::string(first) + "'";
        return report_usage(stderr, program, problem, usage);
    }

    const fs::path defaults = default_folder();
    if (defaults.empty())
        return fail("no default game folder beside " + program_folder().string());
    const fs::path folder = player_folder();
    if (folder.empty())
        return fail("no place for your game folder: neither XDG_DATA_HOME nor HOME is set");

    try {
        if (reset) {
            const fs::path backup = reset_default(defaults, folder, argv[2]);
            std::printf("%s is the default again%s\n", (folder / argv[2]).c_str(),
                        backup.empty() ? "" : ("; yours is kept as " + backup.string()).c_str());
            return exit_ok;
        }
        const auto added = add_missing_defaults(defaults, folder);
        if (!added.empty())
            std::printf("Your game folder %s: %zu default files added\n", folder.c_str(), added.size());
    } catch (const std::exception& error) {
        return fail(error.what());
    }

    // The game reads its files from, and may create map1.map in, its working folder.
    const fs::path game = program_folder() / "ledgeshot";
    std::fflush(stdout);
    if (edit) {
        const fs::path editor = program_folder() / "ledgeshot-edit";
        execl(editor.c_str(), "ledgeshot-edit", (folder / "map1.map").c_str(), static_cast<char*>(nullptr));
        return fail("cannot start " + editor.string());
    }
    if (!play)
        return run_front_end({folder, defaults, game, program_folder()});
    if (chdir(folder.c_str()) != 0)
        return fail("cannot enter " + folder.string());
    execl(game.c_str(), "ledgeshot", static_cast<char*>(nullptr));
    return fail("cannot start " + game.string());
}
