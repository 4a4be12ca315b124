// SPDX-License-Identifier: GPL-3.0-or-later
// fork and exec, a pipe for the program's standard output, and a second pipe
// that closes on exec, through which the child says why exec failed.
#include "program_run.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>

namespace {

// A line longer than this is kept by its end only; the game's own are short.
constexpr size_t kept_line_bytes = 4096;

// Set by run_program and read in the signal handler, hence the type; 0 means there is no child to
// signal.
volatile sig_atomic_t child_pid = 0;

void pass_on(int signal_number)
{
    // kill with pid 0 would signal our whole process group, ourselves included.
    if (child_pid > 0)
        kill(child_pid, signal_number);
}

constexpr int passed_signals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};

// The signals go to the program while it runs, and are ours again after.
struct PassedSignals {
    struct sigaction before[std::size(passed_signals)]{};
    struct sigaction pipe_before {};

    // The flags stay 0, without SA_RESTART, so a passed signal can break off a read, write or
    // waitpid with EINTR; the loops below retry for that reason.
    PassedSignals()
    {
        struct sigaction passing {};
        passing.sa_handler = pass_on;
        sigemptyset(&passing.sa_mask);
        for (size_t i = 0; i < std::size(passed_signals); ++i)
            sigaction(passed_signals[i], &passing, &before[i]);
        struct sigaction ignoring {};
        ignoring.sa_handler = SIG_IGN;
        // With nobody reading our output, write then fails instead of ending us, and the program
        // is still read to its end. This comes after fork, so the program does not inherit it.
        sigaction(SIGPIPE, &ignoring, &pipe_before);
    }
    ~PassedSignals()
    {
        for (size_t i = 0; i < std::size(passed_signals); ++i)
            sigaction(passed_signals[i], &before[i], nullptr);
        sigaction(SIGPIPE, &pipe_before, nullptr);
    }
};

// Keeps the last non-empty line of what has gone by.
struct LastLine {
    // current runs on across calls, since one read can end in the middle of a line.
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

    // A last line without a line feed counts: "ok\nbye" gives bye, while "ok\n\n" gives ok.
    std::string finished() const { return current.empty() ? last : current; }
};

void write_all(int fd, const char* bytes, size_t count)
{
    while (count > 0) {
        const ssize_t written = write(fd, bytes, count);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return;  // nobody reads our output any more; the program's line is still kept
        bytes += written;
        count -= static_cast<size_t>(written);
    }
}

ssize_t read_some(int fd, void* buffer, size_t size)
{
    ssize_t got;
    do
        got = read(fd, buffer, size);
    while (got < 0 && errno == EINTR);
    return got;
}

std::string cannot(const char* doing, const std::filesystem::path& program, int error)
{
    return std::string("cannot ") + doing + " " + program.filename().string() + ": " + std::strerror(error);
}

}  // namespace

ProgramEnd run_program(const std::filesystem::path& program, const std::vector<std::string>& args,
                       const std::filesystem::path& folder)
{
    // The pointers lead into program and args, which live until the exec; execv needs the null at
    // the end.
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& arg : args)
        argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);

    int output[2];
    int failure[2];
    if (pipe(output) != 0)
        return not_run(cannot("start", program, errno));
    if (pipe2(failure, O_CLOEXEC) != 0) {
        // Kept before close, which may change errno.
        const int error = errno;
        close(output[0]);
        close(output[1]);
        return not_run(cannot("start", program, error));
    }
    // Our own buffered text must go out first, because the program's output is written past stdio.
    std::fflush(stdout);
    const pid_t child = fork();
    if (child < 0) {
        const int error = errno;
        for (int fd : {output[0], output[1], failure[0], failure[1]})
            close(fd);
        return not_run(cannot("start", program, error));
    }
    if (child == 0) {
        dup2(output[1], STDOUT_FILENO);
        close(output[0]);
        close(output[1]);
        close(failure[0]);
        // Only what is safe between fork and exec: a failure goes up the pipe as errno.
        int error = 0;
        // chdir comes before execv, so a relative program path is looked up from folder. execv
        // returns only when it failed.
        if (chdir(folder.c_str()) != 0)
            error = -errno;  // negative: the folder, not the program
        else
            execv(program.c_str(), argv.data());
        if (error == 0)
            error = errno;
        write_all(failure[1], reinterpret_cast<const char*>(&error), sizeof error);
        // _exit leaves out the exit handlers and stdio buffers copied from the parent.
        _exit(127);
    }
    // Our copies of the write ends must go, or the reads below would never meet end of file.
    close(output[1]);
    close(failure[1]);

    ProgramEnd end;
    {
        // Set before the handlers go in, so that pass_on knows the child from its first call.
        child_pid = child;
        const PassedSignals passing;
        LastLine line;
        char buffer[4096];
        for (ssize_t got; (got = read_some(output[0], buffer, sizeof buffer)) > 0;) {
            write_all(STDOUT_FILENO, buffer, static_cast<size_t>(got));
            line.add(buffer, static_cast<size_t>(got));
        }
        close(output[0]);
        int status = 0;
        pid_t waited;
        while ((waited = waitpid(child, &status, 0)) < 0 && errno == EINTR) {
        }
        // Once reaped, the child's number may be given out again, so pass_on must stop using it.
        child_pid = 0;
        if (waited < 0)
            end.error = cannot("wait for", program, errno);
        end.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : 0;
        end.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
        end.last_line = line.finished();
    }
    int exec_error = 0;
    // A successful exec closes the write end with nothing sent, so read gives 0 and no error is
    // set here. With ENOENT, 2, the child sends 2 for a missing program and -2 for a missing
    // folder.
    if (read_some(failure[0], &exec_error, sizeof exec_error) == sizeof exec_error)
        end.error = exec_error < 0 ? "cannot enter " + folder.string() + ": " + std::strerror(-exec_error)
                                   : cannot("start", program, exec_error);
    close(failure[0]);
    return end;
}

std::string end_words(const ProgramEnd& end)
{
    if (!end.error.empty())
        return end.error;
    if (end.signal != 0) {
        const char* name = strsignal(end.signal);
        return "was ended by signal " + std::to_string(end.signal)
               + (name != nullptr ? " (" + std::string(name) + ")" : "");
    }
    return "ended with code " + std::to_string(end.exit_code);
}
