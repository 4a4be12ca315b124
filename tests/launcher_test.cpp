// SPDX-License-Identifier: GPL-3.0-or-later
// The launcher: what it tells a player after the game's line, a crash or a
// system error, how it wraps that for its window, and running a program
// through a pipe.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>

#include <csignal>

#include "advice.h"
#include "error_window.h"
#include "program_run.h"

namespace fs = std::filesystem;

namespace {

// Checks the launcher's wording first: a line from the game, a signal or an error code goes in,
// and an explanation, a remedy or a command to type comes out. The RunProgram tests then write
// small shell scripts into a folder of their own and start them with run_program. The ProgramEnd
// it returns tells a failed start (error) from an exit code or a signal, and carries the last line
// the script printed.
TEST(GameTrouble, NamesThePictureAsTheFolderHasItAndTheCommandThatMendsIt) {
    struct Case {
        std::string line, path_in_what, command;
    };
    // An empty command means that no file to reset could be worked out. The player line names no
    // file, so its sentence names images/vantu1.bmp while its command resets the whole images
    // folder.
    const Case cases[] = {
        {"Bitmap bitmap loading Problem on file:images\\plat3.bmp", "images/plat3.bmp",
         "ledgeshot --reset images/plat3.bmp"},
        {"Enemy bitmap loading Problem on file:images\\enemy5-4.bmp", "images/enemy5-4.bmp",
         "ledgeshot --reset images/enemy5-4.bmp"},
        {"Player bitmap loading Problem!", "images/vantu1.bmp", "ledgeshot --reset images"},
        {"", "config.cfg", "ledgeshot --reset config.cfg"},  // no mode: the game says nothing
        {"Bitmap bitmap loading Problem on file:", "loading Problem on file:", ""},  // no name: not ours to read
        {"something else", "something else", ""},
    };
    for (const Case& c : cases) {
        const GameTrouble trouble = game_trouble(c.line);
        EXPECT_NE(trouble.what.find(c.path_in_what), std::string::npos) << c.line << ": " << trouble.what;
        EXPECT_EQ(trouble.command, c.command) << c.line;
        EXPECT_FALSE(trouble.remedy.empty()) << c.line;
        // Looks for a single backslash: the game writes images\plat3.bmp, and the player is to
        // read images/plat3.bmp.
        EXPECT_EQ(trouble.what.find('\\'), std::string::npos) << trouble.what;
    }
}

TEST(GameTrouble, ACrashNamesTheLikeliestOfThePlayersOwnFiles) {
    // Up to three suspects are named and the rest counted, so four give "and 1 more". The command
    // resets only the first, which makes the order of the list matter.
    const struct {
        std::vector<fs::path> suspects;
        std::string named, command;
    } cases[] = {
        {{"sounds/fire.wav"}, "It was likely reading sounds/fire.wav,", "ledgeshot --reset sounds/fire.wav"},
        {{"images/a.bmp", "b.cfg", "c.cfg", "d.cfg"}, "images/a.bmp, b.cfg, c.cfg and 1 more", "ledgeshot --reset images/a.bmp"},
        {{}, "Every file of your game folder is the default one", ""},
    };
    for (const auto& c : cases) {
        const GameTrouble trouble = crash_trouble(SIGSEGV, c.suspects);
        // SIGSEGV is 11 on Linux. The bracket is left open in the searched text, so the words
        // after the number are free to change.
        EXPECT_NE(trouble.what.find("stopped unexpectedly (signal 11"), std::string::npos) << trouble.what;
        EXPECT_NE(trouble.what.find(c.named), std::string::npos) << trouble.what;
        EXPECT_EQ(trouble.command, c.command);
        EXPECT_FALSE(trouble.remedy.empty());
    }
    // Stopping the game on purpose is no crash.
    for (int signal : {SIGINT, SIGTERM, SIGHUP})
        EXPECT_FALSE(crash_signal(signal)) << signal;
    // SIGKILL counts as a crash as well, unlike the three signals above.
    for (int signal : {SIGSEGV, SIGFPE, SIGABRT, SIGBUS, SIGKILL})
        EXPECT_TRUE(crash_signal(signal)) << signal;
}

TEST(PlainReason, SaysWhatFailedWithoutTheLibrarysWording) {
    const std::pair<int, const char*> cases[] = {
        {EACCES, "permission denied"}, {EROFS, "the disk is read-only"}, {ENOSPC, "the disk is full"},
        {EIO, "the disk could not be read or written"}, {ENOTDIR, "a file stands where a folder should be"},
        {ETIMEDOUT, "connection timed out"},  // no row: the system's words, as a sentence goes on
    };
    for (const auto& [code, words] : cases)
        EXPECT_EQ(plain_reason(std::error_code(code, std::generic_category())), words) << code;
    EXPECT_NE(what_to_do(std::error_code(ENOSPC, std::generic_category())).find("Make room"), std::string::npos);
    // A code without advice of its own gives an empty string, not a general hint.
    EXPECT_EQ(what_to_do(std::error_code(ETIMEDOUT, std::generic_category())), "");
}

class RunProgram : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run side by side out of each other's folder.
        root = fs::temp_directory_path() / ("launcher_test." + std::to_string(getpid()));
        fs::remove_all(root);
        fs::create_directories(root / "folder");
    }
    void TearDown() override { fs::remove_all(root); }

    // Each call overwrites the same file, so a returned path runs the newest script, not
    // necessarily the one it was asked for.
    fs::path program(const std::string& script) {
        const fs::path path = root / "program";
        // The unnamed stream closes at the end of this statement. Linux refuses to execute a file
        // that is still open for writing.
        std::ofstream(path) << "#!/bin/sh\n" << script;
        fs::permissions(path, fs::perms::owner_all);
        return path;
    }

    fs::path root;
};

TEST_F(RunProgram, PassesTheExitCodeArgumentsAndKeepsTheLastLineFromTheFolder) {
    // The script prints its argument, its folder and two empty lines. The folder has to remain the
    // last line, so empty lines after it must not replace it.
    const ProgramEnd end = run_program(program("echo \"$1\"\npwd\nprintf '\\n\\n'\nexit 1\n"), {"one two"}, root / "folder");
    ASSERT_EQ(end.error, "");
    EXPECT_EQ(end.exit_code, 1);
    EXPECT_EQ(end.signal, 0);
    EXPECT_EQ(fs::path(end.last_line), fs::canonical(root / "folder"));

    // Without an argument echo prints an empty line, and the text after it counts as the last line
    // although no line feed ends it.
    const ProgramEnd unfinished = run_program(program("echo \"$1\"\nprintf 'no line feed'\nexit 7\n"), {}, root / "folder");
    EXPECT_EQ(unfinished.exit_code, 7);
    EXPECT_EQ(unfinished.last_line, "no line feed");
    EXPECT_EQ(unfinished.shell_code(), 7);
}

TEST_F(RunProgram, TellsASignalFromAnExitAndGivesBackTheSignalsItPassedOn) {
    struct sigaction before {};
    // With a null new action, sigaction only reads the current handler and changes nothing.
    sigaction(SIGTERM, nullptr, &before);
    // $$ is the shell's own process id, so the script ends itself by the signal.
    const ProgramEnd end = run_program(program("kill -SEGV $$\n"), {}, root / "folder");
    EXPECT_EQ(end.error, "");
    EXPECT_EQ(end.signal, SIGSEGV);
    // Follows the shell convention for a death by signal: 128 + 11 = 139.
    EXPECT_EQ(end.shell_code(), 128 + SIGSEGV);
    EXPECT_FALSE(end.ended_well());
    EXPECT_NE(end_words(end).find("signal 11"), std::string::npos) << end_words(end);
    struct sigaction after {};
    sigaction(SIGTERM, nullptr, &after);
    EXPECT_EQ(after.sa_handler, before.sa_handler);
}

TEST_F(RunProgram, SaysWhyAProgramCouldNotStart) {
    // An exit code of 127 is the program's own, not taken for a failed start.
    EXPECT_EQ(run_program(program("exit 127\n"), {}, root / "folder").error, "");
    // A new file gets no execute permission, so starting it fails with "Permission denied" before
    // its contents matter.
    const fs::path plain = root / "plain";
    std::ofstream(plain) << "not a program";
    const struct {
        fs::path program, folder;
        std::string error;
    } cases[] = {
        {root / "missing", root / "folder", "cannot start missing: No such file or directory"},
        {plain, root / "folder", "cannot start plain: Permission denied"},
        {program("exit 0\n"), root / "no-folder", "cannot enter " + (root / "no-folder").string() + ": No such file or directory"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(run_program(c.program, {}, c.folder).error, c.error);
}

}  // namespace
