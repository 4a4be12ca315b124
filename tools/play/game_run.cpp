// SPDX-License-Identifier: GPL-3.0-or-later
// fork, a pipe for the game's standard output, and the signals a player or a
// script sends the launcher passed on to the game, which they are meant for.
#include "game_run.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>

namespace {

// A line longer than this is kept by its end only; the game's own are short.
constexpr size_t kept_line_bytes = 4096;

volatile sig_atomic_t game_pid = 0;

void pass_on(int signal_number)
{
    if (game_pid > 0)
        kill(game_pid, signal_number);
}

constexpr int passed_signals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};

// Keeps the last non-empty line of what has gone by.
struct LastLine {
    std::string current, last;

    void add(const char* bytes, size_t count)
    {
        for (size_t i = 0; i < count; ++i) {
            if (bytes[i] == '\n') {
                if (!current.empty())
                    last = current;
                current.clear();
            } else if (current.size() < kept_line_bytes) {
                current += bytes[i];
            }
        }
    }

    std::string finished() const { return current.empty() ? last : current; }
};

void write_all(int fd, const char* bytes, size_t count)
{
    while (count > 0) {
        const ssize_t written = write(fd, bytes, count);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return;  // nobody reads our output any more; the game's line is still kept
        bytes += written;
        count -= static_cast<size_t>(written);
    }
}

}  // namespace

std::optional<GameEnd> run_game(const std::filesystem::path& game, const std::filesystem::path& folder,
                                std::string& error)
{
    int pipe_ends[2];
    if (pipe(pipe_ends) != 0) {
        error = std::string("cannot start the game: ") + std::strerror(errno);
        return std::nullopt;
    }
    const pid_t child = fork();
    if (child < 0) {
        error = std::string("cannot start the game: ") + std::strerror(errno);
        close(pipe_ends[0]);
        close(pipe_ends[1]);
        return std::nullopt;
    }
    if (child == 0) {
        // The game reads its files from, and may create map1.map in, its working folder.
        dup2(pipe_ends[1], STDOUT_FILENO);
        close(pipe_ends[0]);
        close(pipe_ends[1]);
        if (chdir(folder.c_str()) != 0) {
            std::fprintf(stderr, "ledgeshot: cannot enter %s: %s\n", folder.c_str(), std::strerror(errno));
            _exit(127);
        }
        execl(game.c_str(), "ledgeshot-game", static_cast<char*>(nullptr));
        std::fprintf(stderr, "ledgeshot: cannot start %s: %s\n", game.c_str(), std::strerror(errno));
        _exit(127);
    }
    close(pipe_ends[1]);

    game_pid = child;
    struct sigaction passing {};
    passing.sa_handler = pass_on;
    sigemptyset(&passing.sa_mask);
    for (int signal_number : passed_signals)
        sigaction(signal_number, &passing, nullptr);
    std::signal(SIGPIPE, SIG_IGN);

    LastLine line;
    char buffer[4096];
    for (;;) {
        const ssize_t got = read(pipe_ends[0], buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        write_all(STDOUT_FILENO, buffer, static_cast<size_t>(got));
        line.add(buffer, static_cast<size_t>(got));
    }
    close(pipe_ends[0]);

    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    game_pid = 0;
    const int code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return GameEnd{code, line.finished()};
}
