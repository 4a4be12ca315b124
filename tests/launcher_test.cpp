// SPDX-License-Identifier: GPL-3.0-or-later
// The launcher: what it tells a player after the game's line or a system
// error, how it wraps that for its window, and running the game through a pipe.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>

#include "advice.h"
#include "error_window.h"
#include "game_run.h"

namespace fs = std::filesystem;

namespace {

TEST(GameTrouble, NamesThePictureAsTheFolderHasItAndTheCommandThatMendsIt) {
    struct Case {
        std::string line, path_in_what, command;
    };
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
        EXPECT_EQ(trouble.what.find('\\'), std::string::npos) << trouble.what;
    }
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
    EXPECT_EQ(what_to_do(std::error_code(ETIMEDOUT, std::generic_category())), "");
}

class RunGame : public ::testing::Test {
protected:
    void SetUp() override {
        root = fs::temp_directory_path() / ("launcher_test." + std::to_string(getpid()));
        fs::remove_all(root);
        fs::create_directories(root / "folder");
    }
    void TearDown() override { fs::remove_all(root); }

    fs::path game(const std::string& script) {
        const fs::path path = root / "game";
        std::ofstream(path) << "#!/bin/sh\n" << script;
        fs::permissions(path, fs::perms::owner_all);
        return path;
    }

    fs::path root;
};

TEST_F(RunGame, PassesTheExitCodeAndKeepsTheLastLineFromTheFolder) {
    std::string error;
    const auto end = run_game(game("echo starting\npwd\nprintf '\\n\\n'\nexit 1\n"), root / "folder", error);
    ASSERT_TRUE(end) << error;
    EXPECT_EQ(end->code, 1);
    EXPECT_EQ(fs::path(end->last_line), fs::canonical(root / "folder"));

    const auto unfinished = run_game(game("printf 'no line feed'\nexit 7\n"), root / "folder", error);
    ASSERT_TRUE(unfinished);
    EXPECT_EQ(unfinished->code, 7);
    EXPECT_EQ(unfinished->last_line, "no line feed");
}

TEST_F(RunGame, AGameKilledBySignalEndsWith128PlusIt) {
    std::string error;
    const auto end = run_game(game("kill -TERM $$\n"), root / "folder", error);
    ASSERT_TRUE(end) << error;
    EXPECT_EQ(end->code, 128 + SIGTERM);
}

}  // namespace
