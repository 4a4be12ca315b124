// SPDX-License-Identifier: GPL-3.0-or-later
// What every ledgeshot-level command shares: its command line and help, and bad
// files that never crash it.
#include <random>

#include <sys/stat.h>

#include "support/level_command_test.h"

namespace {

// Runs the five commands on files that are noise, empty, too large, missing, not regular, or of
// the wrong form, and on faulty command lines. Each run is judged by its exit code, its two output
// streams and the files it leaves behind. Inputs and outputs live in one folder per test, and
// later steps reuse earlier files, so the order matters: a check that an output does not exist has
// to come before the run that creates it.
class LevelCommandsTest : public LevelCommandTest {};

TEST_F(LevelCommandsTest, GarbageEmptyAndHugeFilesNeverCrashAnyCommand)
{
    // A fixed seed gives the same bytes on every run, as the standard defines mt19937's sequence.
    // That matters because the refusals below rely on no record in the noise happening to hold a
    // usable picture or type.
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
    // Neither failed build may leave an output file. This has to be asked before the next build,
    // which writes the same path.
    EXPECT_FALSE(fs::exists(at("out.map")));

    // A text without records is valid and describes an empty level, so the result is a full-length
    // file of zeros, not an empty file.
    EXPECT_EQ(run({"build", at("empty"), at("out.map")}).code, exit_ok);
    EXPECT_EQ(read_file(at("out.map")), std::string(level_file_bytes, '\0'));

    // Bytes in which nothing names a picture are no level: every command says so.
    for (const char* name : {"garbage", "huge"}) {
        for (const char* command : {"dump", "check", "reach"}) {
            SCOPED_TRACE(std::string(command) + " " + name);
            ToolRun refused = run({command, at(name)});
            EXPECT_EQ(refused.code, exit_failed);
            EXPECT_EQ(refused.out, "");
            EXPECT_EQ(refused.err, "ledgeshot-level: " + at(name)
                                       + " is neither a level file nor a level's text form: nothing in it is a "
                                         "platform, an enemy or a mask of the game's\n");
        }
        // render is run apart from the loop because it takes an output path as well, which must
        // not come into being when the level is refused.
        EXPECT_EQ(run({"render", at(name), at("out.bmp")}).code, exit_failed);
        EXPECT_FALSE(fs::exists(at("out.bmp")));
    }
    // Zero bytes are not refused as noise: dump treats the file as a short level, succeeds and
    // only warns about the length, while check fails on the same file.
    ToolRun dumped = run({"dump", at("empty")});
    EXPECT_EQ(dumped.code, exit_ok);
    EXPECT_NE(dumped.err.find("bytes, not 412000"), std::string::npos);
    EXPECT_EQ(run({"check", at("empty")}).code, exit_failed);
    for (const char* command : {"dump", "check", "reach"}) {
        SCOPED_TRACE(command);
        ToolRun missing = run({command, at("missing.map")});
        EXPECT_EQ(missing.code, exit_failed);
        EXPECT_NE(missing.err.find("cannot open"), std::string::npos);
        // A folder can often be opened for reading, so it needs an answer different from that for
        // a missing file.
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

TEST_F(LevelCommandsTest, EachCommandKnowsALevelsTextFromItsFile)
{
    // Neither record names a slot, so build has to assign them. The map made here is the reference
    // for the rest of the test.
    write_file(at("level.txt"), "# two ledges\nplatform x=0 y=150 image=1\nplatform x=100 y=-1500 image=1\n");
    ASSERT_EQ(run({"build", at("level.txt"), at("level.map")}).code, exit_ok);
    const std::string map_bytes = read_file(at("level.map"));

    // reach and render read the text as the level it describes.
    ToolRun from_map = run({"reach", at("level.map"), "--game", built_game_folder()});
    // Pictures are freed after each of these runs, so that the run on the text cannot lean on what
    // the run on the map loaded.
    free_loaded_pictures();
    ToolRun from_text = run({"reach", at("level.txt"), "--game", built_game_folder()});
    free_loaded_pictures();
    EXPECT_EQ(from_text.code, from_map.code);
    std::string expected = from_map.out;
    // The two outputs may differ only in the file name. Both names are 9 characters long, and the
    // replaced text no longer matches, so searching again from the same position moves on to the
    // next one.
    for (std::size_t at_name = expected.find("level.map"); at_name != std::string::npos;
         at_name = expected.find("level.map", at_name))
        expected.replace(at_name, 9, "level.txt");
    EXPECT_EQ(from_text.out, expected);
    ToolRun drawn_map = run({"render", at("level.map"), at("map.bmp"), "--game", built_game_folder()});
    free_loaded_pictures();
    ToolRun drawn_text = run({"render", at("level.txt"), at("text.bmp"), "--game", built_game_folder()});
    free_loaded_pictures();
    ASSERT_EQ(drawn_text.code, exit_ok) << drawn_text.err;
    // rfind with position 0 can only match at the very start, so this tests a prefix.
    EXPECT_EQ(drawn_text.out.rfind(at("text.bmp") + ": written: ", 0), 0u) << drawn_text.out;
    EXPECT_NE(drawn_text.out.find("pixels, 2 platforms, 0 enemies"), std::string::npos) << drawn_text.out;
    EXPECT_EQ(read_file(at("text.bmp")), read_file(at("map.bmp")));

    // A text with a mistake is not drawn, and says where.
    write_file(at("bad.txt"), "platform x=0 y=150 image=1\nplatform x=zero\n");
    ToolRun bad = run({"render", at("bad.txt"), at("bad.bmp"), "--game", built_game_folder()});
    EXPECT_EQ(bad.code, exit_failed);
    EXPECT_NE(bad.err.find(at("bad.txt") + ":2: "), std::string::npos) << bad.err;
    EXPECT_FALSE(fs::exists(at("bad.bmp")));

    // dump and check take only a level file, build only a text.
    for (const char* command : {"dump", "check"}) {
        SCOPED_TRACE(command);
        ToolRun refused = run({command, at("level.txt")});
        EXPECT_EQ(refused.code, exit_failed);
        EXPECT_EQ(refused.out, "");
        EXPECT_NE(refused.err.find("is a level's text form, not a level file"), std::string::npos) << refused.err;
    }
    ToolRun built = run({"build", at("level.map"), at("again.map")});
    EXPECT_EQ(built.code, exit_failed);
    EXPECT_EQ(built.err, "ledgeshot-level: " + at("level.map") + " is a level file, not a level's text form: "
                             "'ledgeshot-level dump " + at("level.map") + "' prints its text\n");
    EXPECT_FALSE(fs::exists(at("again.map")));
    // The refused build must not have touched its input either.
    EXPECT_EQ(read_file(at("level.map")), map_bytes);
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
        // The first newline being the last character means exactly one line. An empty err would
        // pass this too, since npos equals size() - 1 when size() is 0; the search for "takes"
        // below rules that out.
        EXPECT_EQ(bare.err.find('\n'), bare.err.size() - 1) << bare.err;  // one line, the usage only for --help
        EXPECT_NE(bare.err.find(std::string(command) + " takes"), std::string::npos) << bare.err;
    }
    EXPECT_EQ(run({"--help"}).code, exit_ok);
    // No command, an unknown command, one argument too many, and an option without its value. None
    // of the named files is created here, so exit_usage shows that the command line is rejected
    // before a file is looked for.
    EXPECT_EQ(run({}).code, exit_usage);
    EXPECT_EQ(run({"make", "a.txt"}).code, exit_usage);
    EXPECT_EQ(run({"build", "a.txt", "b.map", "c"}).code, exit_usage);
    EXPECT_EQ(run({"render", "a.map", "b.bmp", "--game"}).code, exit_usage);
}

}  // namespace
