// What every ledgeshot-level command shares: its command line and help, and bad
// files that never crash it.
#include <random>

#include <sys/stat.h>

#include "support/level_command_test.h"

namespace {

class LevelCommandsTest : public LevelCommandTest {};

TEST_F(LevelCommandsTest, GarbageEmptyAndHugeFilesNeverCrashAnyCommand)
{
    std::mt19937 random(3);
    std::string garbage(100000, '\0');
    for (char& c : garbage)
        c = static_cast<char>(random());
    write_file(at("garbage"), garbage);
    write_file(at("empty"), "");
    write_file(at("huge"), std::string(3 * level_file_bytes, '\x7f'));

    ToolRun from_garbage = run({"build", at("garbage"), at("out.map")});
    EXPECT_EQ(from_garbage.code, exit_failed);
    EXPECT_NE(from_garbage.err.find("too many errors"), std::string::npos) << from_garbage.err;
    ToolRun from_huge = run({"build", at("huge"), at("out.map")});
    EXPECT_EQ(from_huge.code, exit_failed);
    EXPECT_NE(from_huge.err.find(":1: line is longer"), std::string::npos);
    EXPECT_FALSE(fs::exists(at("out.map")));

    EXPECT_EQ(run({"build", at("empty"), at("out.map")}).code, exit_ok);
    EXPECT_EQ(read_file(at("out.map")), std::string(level_file_bytes, '\0'));

    for (const char* name : {"garbage", "empty", "huge"}) {
        SCOPED_TRACE(name);
        ToolRun dumped = run({"dump", at(name)});
        EXPECT_EQ(dumped.code, exit_ok);
        EXPECT_NE(dumped.err.find("bytes, not 412000"), std::string::npos);
        EXPECT_EQ(run({"check", at(name)}).code, exit_failed);
    }
    for (const char* command : {"dump", "check", "reach"}) {
        SCOPED_TRACE(command);
        ToolRun missing = run({command, at("missing.map")});
        EXPECT_EQ(missing.code, exit_failed);
        EXPECT_NE(missing.err.find("cannot open"), std::string::npos);
        ToolRun folder_given = run({command, folder.string()});
        EXPECT_EQ(folder_given.code, exit_failed);
        EXPECT_NE(folder_given.err.find("not a regular file"), std::string::npos);
    }
    EXPECT_EQ(run({"build", at("missing.txt"), at("out.map")}).code, exit_failed);
    EXPECT_EQ(run({"build", folder.string(), at("out.map")}).code, exit_failed);

    // A pipe with no writer would block an open: it is refused unopened.
    ASSERT_EQ(mkfifo(at("pipe").c_str(), 0600), 0);
    EXPECT_EQ(run({"dump", at("pipe")}).code, exit_failed);
    EXPECT_EQ(run({"build", at("pipe"), at("out.map")}).code, exit_failed);
}

TEST_F(LevelCommandsTest, CommandLinesAndHelp)
{
    for (const char* command : {"build", "dump", "check", "render", "reach"}) {
        SCOPED_TRACE(command);
        ToolRun help = run({command, "--help"});
        EXPECT_EQ(help.code, exit_ok);
        EXPECT_EQ(help.out.rfind(std::string("usage: ledgeshot-level ") + command, 0), 0u) << help.out;
        ToolRun bare = run({command});
        EXPECT_EQ(bare.code, exit_usage);
        EXPECT_NE(bare.err.find("usage:"), std::string::npos);
    }
    EXPECT_EQ(run({"--help"}).code, exit_ok);
    EXPECT_EQ(run({}).code, exit_usage);
    EXPECT_EQ(run({"make", "a.txt"}).code, exit_usage);
    EXPECT_EQ(run({"build", "a.txt", "b.map", "c"}).code, exit_usage);
    EXPECT_EQ(run({"render", "a.map", "b.bmp", "--game"}).code, exit_usage);
}

}  // namespace
