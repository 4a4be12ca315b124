// SPDX-License-Identifier: GPL-3.0-or-later
// ledgeshot-level build: the text form's slots, names and warnings, its errors by line, and
// output that is replaced whole or refused.
#include <sys/stat.h>

#include "support/level_command_test.h"
#include "level_text.h"

namespace {

// Runs the build command on level texts in a scratch folder and checks the exit code, the messages
// and the files left behind. Lines of text fill the global platforms, enemies and masks, which are
// then written out as a level of fixed size. An error in the text leaves the output untouched,
// while a warning still lets the level be written. Tests that look inside a built level call
// reset_world and then read_level, so the arrays show what the file holds. The header test calls
// the text reader and writer directly instead.
class LevelBuildTest : public LevelCommandTest {};

TEST_F(LevelBuildTest, UnnumberedRecordsTakeTheSlotAfterTheLastOfTheirKind)
{
    // The first platform takes slot 1, and the unnumbered one after platform 10 takes 11. The
    // enemy line between them does not count, because each kind keeps its own place; in the same
    // way the second mask follows 7 into slot 8. The text also mixes both line endings, a tab, a
    // comment after a record, a plus sign and a last line without a line feed.
    write_file(at("level.txt"),
               "# a level\r\n"
               "\n"
               "platform x=1 image=1\r\n"
               "platform 10\tx=2 image=1   # numbered\n"
               "enemy type=2 x=+5\n"
               "platform image=3 x=-3\n"
               "mask 7 image=1\n"
               "mask image=2");
    ToolRun built = run({"build", at("level.txt"), at("level.map")});
    ASSERT_EQ(built.code, exit_ok) << built.err;
    EXPECT_EQ(read_file(at("level.map")).size(), level_file_bytes);
    // Without this the checks could pass on values that were in the arrays before the file was
    // read.
    reset_world();
    std::FILE* file = std::fopen(at("level.map").c_str(), "rb");
    read_level(file);
    std::fclose(file);
    EXPECT_EQ(platforms[1].x, 1);
    EXPECT_EQ(platforms[10].x, 2);
    EXPECT_EQ(platforms[11].x, -3);
    EXPECT_EQ(platforms[11].image, 3);
    // A field the text leaves out is 0 in the level.
    EXPECT_EQ(platforms[11].y, 0);
    EXPECT_EQ(enemies[1].x, 5);
    EXPECT_EQ(enemies[1].type, 2);
    EXPECT_EQ(masks[7].image, 1);
    EXPECT_EQ(masks[8].image, 2);
    // Slots 2 to 9 were passed over by the jump to 10 and read back as empty.
    EXPECT_EQ(platforms[2].image, 0);
}

// The header is read from the opening comments only, and written back with
// its values in their lines: a changed one rewritten, an emptied one left
// out, a new one after the last of them, each on one line.
TEST_F(LevelBuildTest, TheHeaderIsReadAndWrittenInItsPlace)
{
    const std::string text = "# SPDX-License-Identifier: GPL-3.0-or-later\n"
                             "#name:   Old Name  \n"
                             "# about: Gone soon.\n"
                             "# name: a second name line is only a comment\n"
                             "#\n"
                             "platform x=1 y=2 image=1\n"
                             "# walls: 9 is no header here\n";
    std::FILE* in = std::tmpfile();
    std::fputs(text.c_str(), in);
    std::rewind(in);
    const LevelHeader opening = read_level_header(in);
    // Reading the header has moved the file position, and the full read has to start from the
    // first line.
    std::rewind(in);
    TextRead read = read_level_text(in);
    std::fclose(in);
    ASSERT_TRUE(read.errors.empty());
    // Both ways of reading the header must agree: the one that reads the header alone and the one
    // that reads the whole text. The blanks around "Old Name" are not part of the value.
    for (const LevelHeader& header : {opening, read.notes.header}) {
        EXPECT_EQ(header.name, "Old Name");
        EXPECT_EQ(header.about, "Gone soon.");
        EXPECT_EQ(header.walls, "");
    }

    // This is the value that was read, so its line comes back letter for letter, uneven blanks
    // included. The emptied about line disappears, and walls is new and goes after the name line.
    read.notes.header.name = "Old Name";
    read.notes.header.about = "";
    // The line feed comes out as a blank. Written as it stands, it would start a line of its own,
    // and a header value could then add lines to the level.
    read.notes.header.walls = "2\n# not a line of its own";
    std::FILE* out = std::tmpfile();
    write_level_text(out, read.notes);
    std::rewind(out);
    std::string written;
    // An int holds every byte value and EOF apart, which a char could not.
    for (int c; (c = std::fgetc(out)) != EOF;)
        written += static_cast<char>(c);
    std::fclose(out);
    // The platform, given without a slot, comes back as "platform 1". Comments after the header
    // keep their places around it.
    EXPECT_EQ(written, "# SPDX-License-Identifier: GPL-3.0-or-later\n"
                       "#name:   Old Name  \n"
                       "# walls: 2 # not a line of its own\n"
                       "# name: a second name line is only a comment\n"
                       "#\n"
                       "platform 1 x=1 y=2 image=1\n"
                       "# walls: 9 is no header here\n");
}

TEST_F(LevelBuildTest, KindNamesMatchWhateverTheirLetterCase)
{
    write_file(at("lower.txt"), "platform x=1 image=1\nenemy type=2\nmask image=3\n");
    write_file(at("mixed.txt"), "Platform x=1 image=1\nENEMY type=2\nmAsK image=3\n");
    ASSERT_EQ(run({"build", at("lower.txt"), at("lower.map")}).code, exit_ok);
    ToolRun mixed = run({"build", at("mixed.txt"), at("mixed.map")});
    ASSERT_EQ(mixed.code, exit_ok) << mixed.err;
    // Compared inside EXPECT_TRUE because EXPECT_EQ would print both binary levels in full on a
    // mismatch.
    EXPECT_TRUE(read_file(at("mixed.map")) == read_file(at("lower.map")));

    write_file(at("bad.txt"), "Wall x=1\n");
    ToolRun bad = run({"build", at("bad.txt"), at("bad.map")});
    EXPECT_EQ(bad.code, exit_failed);
    // The message quotes the word as it was typed, with its capital letter.
    EXPECT_NE(bad.err.find(":1: expected platform, enemy or mask, found 'Wall'"), std::string::npos) << bad.err;
}

TEST_F(LevelBuildTest, BuildWarnsOfValuesThatNameNoPictureWritesThemAndSumsUp)
{
    write_file(at("level.txt"),
               "platform x=1 image=5\n"
               "platform image=6\n"
               "platform 9 image=-1\n"
               "mask image=3\n"
               "mask 4 image=4\n"
               "enemy type=5\n"
               "enemy type=0 x=7      # an empty slot\n"
               "enemy type=" + std::to_string(unknown_type) + "\n"
               "enemy 40 type=-2147483648\n");
    ToolRun built = run({"build", at("level.txt"), at("level.map")});
    EXPECT_EQ(built.code, exit_ok);
    const std::string f = at("level.txt") + ":";
    EXPECT_EQ(built.err,
              f + "2: warning: platform 2: image 6 names no platform picture (1 to 5, 0 = empty); the game passes it over\n"
            + f + "3: warning: platform 9: image -1 names no platform picture (1 to 5, 0 = empty); the game passes it over\n"
            + f + "5: warning: mask 4: image 4 names no mask picture (1 to 3, 0 = empty); the game passes it over\n"
            + f + "8: warning: enemy 3: type " + std::to_string(unknown_type) + " names no enemy " + kinds_range()
            + "; the game passes it over\n"
            + f + "9: warning: enemy 40: type -2147483648 names no enemy " + kinds_range()
            + "; the game passes it over\n");
    // Only what the game uses is counted.
    EXPECT_EQ(built.out, at("level.map") + ": written: 1 platform, 1 enemy (" + type_counts({{5, 1}}) + "), 1 mask\n");
    // Values that were warned of must still reach the file, so that a level can be built without
    // its numbers being changed.
    reset_world();
    std::FILE* file = std::fopen(at("level.map").c_str(), "rb");
    ASSERT_NE(file, nullptr);
    read_level(file);
    std::fclose(file);
    EXPECT_EQ(platforms[2].image, 6);  // kept as given
    EXPECT_EQ(masks[4].image, 4);
    EXPECT_EQ(enemies[40].type, int32_min);

    // A level full of them lists the first few and counts the rest.
    std::string many;
    for (std::size_t n = 0; n < text_error_limit + 5; ++n)
        many += "platform image=9\n";
    write_file(at("many.txt"), many);
    ToolRun crowded = run({"build", at("many.txt"), at("many.map")});
    EXPECT_EQ(crowded.code, exit_ok);
    // The first text_error_limit warnings take one line each, and the 5 left over share a single
    // line, hence limit + 1 line feeds.
    EXPECT_EQ(std::count(crowded.err.begin(), crowded.err.end(), '\n'), static_cast<long>(text_error_limit + 1));
    EXPECT_NE(crowded.err.find(at("many.txt") + ": 5 more warnings\n"), std::string::npos) << crowded.err;
}

TEST_F(LevelBuildTest, BadLinesAreReportedWithTheirLineNumber)
{
    struct Case {
        std::string text;
        int line;
        const char* says;
    };
    const std::string good = "# a level\nplatform 1 x=0 image=1\n";  // two lines before each bad one
    const Case cases[] = {
        {"wall 2 x=1", 3, "expected platform, enemy or mask, found 'wall'"},
        {"platform 0 x=1", 3, "platform slot '0' is not a number from 1 to 5000"},
        {"mask 1001 image=1", 3, "mask slot '1001' is not a number from 1 to 1000"},
        {"enemy 5001", 3, "enemy slot '5001'"},
        {"platform 2 x 5", 3, "expected field=value, found 'x'"},
        {"platform 2 colour=2", 3, "platform has no field 'colour'"},
        {"enemy 2 hit_point=2", 3, "enemy has no field 'hit_point'"},
        {"mask 2 facing=1", 3, "mask has no field 'facing'"},
        {"enemy x=1 y=2 x=3", 3, "field 'x' is given twice"},
        {"platform 2 x=2147483648", 3, "value of 'x' is not a whole number from -2147483648 to 2147483647: '2147483648'"},
        {"platform 2 y=-2147483649", 3, "value of 'y' is not a whole number"},
        {"platform 2 x=12abc", 3, "'12abc'"},
        {"platform 2 x=", 3, "value of 'x' is not a whole number"},
        {"platform 2 x=+-3", 3, "'+-3'"},
        {"platform 2 x=0x10", 3, "'0x10'"},
        {"\nplatform 1 y=4", 4, "platform 1 is already given on line 2"},
        {"platform 5000\nplatform x=1", 4, "no platform slot is left after platform 5000"},
        {std::string("platform 2 x=1\0", 15), 3, "zero byte"},
        {std::string(5000, 'a'), 3, "line is longer than 4096 characters"},
        {"platform 2 x=\x01\xff", 3, "'?" "?'"},
    };
    for (const Case& c : cases) {
        // Cut to 60 characters so that the line of 5000 letters does not fill the test's output.
        SCOPED_TRACE(c.text.substr(0, 60));
        // A good line follows the bad one: later records that read well must not get the level
        // written after all.
        write_file(at("bad.txt"), good + c.text + "\nmask 1 image=1\n");
        ToolRun built = run({"build", at("bad.txt"), at("bad.map")});
        EXPECT_EQ(built.code, exit_failed);
        const std::string where = at("bad.txt") + ":" + std::to_string(c.line) + ": ";
        const std::size_t start = built.err.find(where);
        // Has to stop the test here, since substr throws when it is given npos as its start.
        ASSERT_NE(start, std::string::npos) << built.err;
        // Takes out the one line of the report, so the expected words must stand beside their own
        // line number and not in some other message.
        const std::string line = built.err.substr(start, built.err.find('\n', start) - start);
        EXPECT_NE(line.find(c.says), std::string::npos) << built.err;
        EXPECT_NE(built.err.find("was not written"), std::string::npos);
        EXPECT_FALSE(fs::exists(at("bad.map")));
    }
}

TEST_F(LevelBuildTest, BadInputLeavesAnExistingLevelUntouchedAndNoTemporaryFile)
{
    write_file(at("level.map"), "the old level");
    // Both lines claim slot 1, which is an error rather than the second replacing the first.
    write_file(at("bad.txt"), "platform 1 x=1\nplatform 1 x=2\n");
    EXPECT_EQ(run({"build", at("bad.txt"), at("level.map")}).code, exit_failed);
    EXPECT_EQ(read_file(at("level.map")), "the old level");
    // The listing is compared whole, so a temporary file would be noticed under whatever name it
    // was given.
    EXPECT_EQ(folder_entries(), (std::vector<std::string>{"bad.txt", "level.map"}));

    write_file(at("good.txt"), "platform 1 x=1 image=1\n");
    EXPECT_EQ(run({"build", at("good.txt"), at("level.map")}).code, exit_ok);
    EXPECT_EQ(read_file(at("level.map")).size(), level_file_bytes);
    EXPECT_EQ(folder_entries(), (std::vector<std::string>{"bad.txt", "good.txt", "level.map"}));
}

TEST_F(LevelBuildTest, ATextLargerThanALevelsTextMayBeIsRefusedUnread)
{
    // The widest text there is, every field of every slot at its longest, fits with room.
    for (Platform& p : platforms)
        p = {int32_min, int32_min, int32_min};
    // Filling by bytes reaches every field without naming it. A 32-bit field becomes 0x80808080,
    // which is -2139062144: 11 characters, as long as the smallest int32_t.
    for (Enemy& e : enemies)
        std::memset(&e, 0x80, sizeof e);
    for (Mask& m : masks)
        m = {int32_min, int32_min, int32_min};
    std::FILE* widest = std::fopen(at("widest.txt").c_str(), "wb");
    ASSERT_NE(widest, nullptr);
    write_level_text(widest);
    std::fclose(widest);
    // The factor keeps the limit above three times the widest generated text, which leaves room
    // for a maker's own comments and spacing.
    EXPECT_LT(fs::file_size(at("widest.txt")) * 3, text_level_limit);

    std::string comments;
    // The comments pass the limit on their own, by less than one line, so the text is only just
    // too large.
    while (comments.size() <= text_level_limit)
        comments += "# a maker's long note\n";
    write_file(at("just-over.txt"), "platform 1 x=1 image=1\n" + comments);
    write_file(at("sparse.txt"), "platform 1 x=1 image=1\n" + std::string(5000, ' '));
    // Grows the file to 1073741824 bytes by adding zeros, which many file systems store as a hole
    // that takes almost no disk space.
    fs::resize_file(at("sparse.txt"), uint64_t{1} << 30);
    for (const char* name : {"just-over.txt", "sparse.txt"}) {
        const ToolRun built = run({"build", at(name), at("level.map")});
        EXPECT_EQ(built.code, exit_failed) << name;
        EXPECT_NE(built.err.find("more than the " + std::to_string(text_level_limit) + " a level's text may be"),
                  std::string::npos) << built.err;
        // Both runs name the same output, so a level written by the first would also fail the
        // second.
        EXPECT_FALSE(fs::exists(at("level.map")));
    }
}

TEST_F(LevelBuildTest, OutputThatCannotBeWrittenIsReportedAndLeavesNothingBehind)
{
    write_file(at("good.txt"), "platform 1 x=1 image=1\n");
    // A folder already has the output's name, and it must be turned down, not written into or
    // removed.
    fs::create_directory(folder / "taken");
    ToolRun into_folder = run({"build", at("good.txt"), at("taken")});
    EXPECT_EQ(into_folder.code, exit_failed);
    EXPECT_NE(into_folder.err.find("not a regular file"), std::string::npos) << into_folder.err;
    // The folder missing does not exist, so the build fails as it makes its temporary file, before
    // there is any output to replace.
    ToolRun nowhere = run({"build", at("good.txt"), at("missing/level.map")});
    EXPECT_EQ(nowhere.code, exit_failed);
    EXPECT_NE(nowhere.err.find("cannot make a temporary file"), std::string::npos) << nowhere.err;
    EXPECT_EQ(folder_entries(), (std::vector<std::string>{"good.txt", "taken"}));
}

// Only a missing name or a writable regular file of its own is replaced:
// everything else is refused and left exactly as it was.
TEST_F(LevelBuildTest, OutputThatIsNotTheToolsToReplaceIsRefusedAndLeftAlone)
{
    const std::string text = "platform 1 x=1 image=1\n";
    write_file(at("level.txt"), text);
    // A hard link shares the file but not the name, so comparing the two paths as text would not
    // show that input and output are one.
    fs::create_hard_link(at("level.txt"), at("same.txt"));
    write_file(at("target.map"), "kept");
    fs::create_symlink(at("target.map"), at("link.map"));
    // Opening a pipe for writing normally waits for a reader, so the kind of file has to be
    // checked first or this test would hang.
    ASSERT_EQ(mkfifo(at("pipe.map").c_str(), 0600), 0);
    write_file(at("locked.map"), "locked");
    // Replacing a file by a rename needs write permission on the folder only, so a read-only level
    // would be lost if its own mode were not looked at.
    fs::permissions(at("locked.map"), fs::perms::owner_read | fs::perms::group_read);

    struct Case { std::string output; const char* says; };
    const std::vector<Case> cases = {
        {at("level.txt"), "is the input"},
        {at("same.txt"), "is the input"},  // another name for the same file
        {at("link.map"), "symbolic link"},
        {at("pipe.map"), "not a regular file"},
        {"/dev/null", "not a regular file"},
        {at("locked.map"), "read-only"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.output);
        ToolRun built = run({"build", at("level.txt"), c.output});
        EXPECT_EQ(built.code, exit_failed);
        EXPECT_NE(built.err.find(c.says), std::string::npos) << built.err;
    }
    EXPECT_EQ(read_file(at("level.txt")), text);
    EXPECT_TRUE(fs::is_symlink(at("link.map")));
    // The link must neither be replaced by a level nor followed to the file it points to.
    EXPECT_EQ(read_file(at("target.map")), "kept");
    EXPECT_TRUE(fs::is_fifo(at("pipe.map")));
    EXPECT_TRUE(fs::is_character_file("/dev/null"));
    EXPECT_EQ(read_file(at("locked.map")), "locked");
    EXPECT_EQ(folder_entries(), (std::vector<std::string>{"level.txt", "link.map", "locked.map", "pipe.map",
                                                          "same.txt", "target.map"}));

    // A picture of the level is never drawn over the level itself, whatever
    // name the level goes by.
    ASSERT_EQ(run({"build", at("level.txt"), at("level.map")}).code, exit_ok);
    const std::string level = read_file(at("level.map"));
    // The picture's name differs from the level's, but both lead to the same file, so drawing
    // would overwrite the level.
    fs::create_hard_link(at("level.map"), at("level.png"));
    const std::vector<std::string> drawing[] = {
        {"render", at("level.map"), at("level.png"), "--game", built_game_folder()},
        {"reach", at("level.map"), "--render", at("level.png"), "--game", built_game_folder()}};
    for (const std::vector<std::string>& command : drawing) {
        SCOPED_TRACE(command[0]);
        ToolRun drawn = run(command);
        // Releases the pictures a drawing command may have loaded before the next command runs.
        free_loaded_pictures();
        EXPECT_EQ(drawn.code, exit_failed);
        EXPECT_NE(drawn.err.find("is the input"), std::string::npos) << drawn.err;
        EXPECT_TRUE(read_file(at("level.map")) == level);
    }
}

TEST_F(LevelBuildTest, ReplacedOutputKeepsItsMode)
{
    write_file(at("level.txt"), "platform 1 x=1 image=1\n");
    write_file(at("private.map"), "old");
    fs::permissions(at("private.map"), fs::perms::owner_read | fs::perms::owner_write);
    ASSERT_EQ(run({"build", at("level.txt"), at("private.map")}).code, exit_ok);
    EXPECT_EQ(read_file(at("private.map")).size(), level_file_bytes);
    // The mask keeps only the read, write and execute bits. The level has new contents but is
    // still closed to the group and to others.
    EXPECT_EQ(fs::status(at("private.map")).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
}

}  // namespace
