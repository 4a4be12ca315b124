// SPDX-License-Identifier: GPL-3.0-or-later
// The game as a process of its own, started in the folder made for it.
#include "game_run.h"

#include <cerrno>
#include <cstring>
#include <sys/wait.h>
#include <unistd.h>

TryOutcome run_game_in(const std::string& game, const std::filesystem::path& folder)
{
    const pid_t child = fork();
    if (child < 0)
        return {.error = std::string("cannot start the game: ") + std::strerror(errno)};
    // The child alone changes folder, so the editor's own current directory stays as it was. The
    // program is started after chdir, so a relative game path counts from the new folder.
    if (child == 0) {
        if (chdir(folder.c_str()) == 0)
            execl(game.c_str(), game.c_str(), static_cast<char*>(nullptr));
        // Reached only when chdir or execl failed. _exit leaves out the exit handlers and stdio
        // buffers copied from the editor.
        _exit(127);
    }
    int status = 0;
    // A signal to the editor can interrupt the wait, which is then taken up again.
    while (waitpid(child, &status, 0) < 0)
        if (errno != EINTR)
            return {.error = std::string("lost the game: ") + std::strerror(errno)};
    if (WIFSIGNALED(status))
        return {.error = "the game was ended by signal " + std::to_string(WTERMSIG(status))};
    if (WEXITSTATUS(status) == 127)
        return {.error = game + ": cannot run"};
    return {.exit_code = WEXITSTATUS(status)};
}
