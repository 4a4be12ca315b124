// ledgeshot-play: starts the game in the player's own game folder, which it
// first fills with whatever default files it lacks; the game's exit code is
// its own. --reset FILE puts one default file back, keeping the player's.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "game_folder.h"
#include "tool_messages.h"
#include "window_driver.h"

namespace fs = std::filesystem;

namespace {

const char* const program = "ledgeshot-play";
const char* const usage = "usage: ledgeshot-play               play in your game folder\n"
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
    if (const std::optional<int> answered = answer_common_option(first, program, usage))
        return *answered;
    const bool reset = first == "--reset" && argc == 3;
    if (argc > 1 && !reset) {
        if (first != "--reset" && first.starts_with("-"))
            return report_unknown_option(stderr, program, first, usage);
        const std::string problem = first == "--reset" ? "--reset takes one FILE"
                                                       : "unknown argument '" + std::string(first) + "'";
        return report_usage(stderr, program, problem, usage);
    }

    if (std::string problem = reset ? "" : window_driver_problem(); !problem.empty())
        return fail(problem);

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
            std::printf("Your game folder %s: %s added\n", folder.c_str(),
                        counted(static_cast<long long>(added.size()), "default file", "default files").c_str());
    } catch (const std::exception& error) {
        return fail(error.what());
    }

    // The game reads its files from, and may create map1.map in, its working folder.
    const fs::path game = program_folder() / "ledgeshot";
    std::fflush(stdout);
    if (chdir(folder.c_str()) != 0)
        return fail("cannot enter " + folder.string());
    execl(game.c_str(), "ledgeshot", static_cast<char*>(nullptr));
    return fail("cannot start " + game.string());
}
