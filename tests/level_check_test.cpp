// SPDX-License-Identifier: GPL-3.0-or-later
// ledgeshot-level check: every unusable value by slot, the summary of a clean
// level, the file's length, and a text level.
#include "support/level_command_test.h"

namespace {

// Fills the in-memory level tables with chosen records, saves them as a level file, runs the check
// command on it and compares the exit code, stdout and stderr with fixed text. Findings and notes
// about the level belong on stdout; the count of bad values and the refusal of a text form belong
// on stderr. The tables are shared globals, so a test must set its slots before tables_as_file
// writes them out.
class LevelCheckTest : public LevelCommandTest {};

TEST_F(LevelCheckTest, CheckListsEveryUnusableValueBySlot)
{
    platforms[2] = {0, 0, 6};
    platforms[3] = {0, 0, -1};
    platforms[4] = {0, 0, 5};        // fine
    platforms[1200] = {0, 0, 1};     // fine but never drawn
    enemies[5] = enemy_with({{&Enemy::type, unknown_type}});
    // A good type with two bad fields: slot 6 must give two lines, facing before anim.
    enemies[6] = enemy_with({{&Enemy::facing, 2}, {&Enemy::type, beetle_type}, {&Enemy::anim, -1}});
    enemies[7] = enemy_with({{&Enemy::facing, 9}, {&Enemy::type, 0}, {&Enemy::anim, 9}});  // no enemy: its fields do not matter
    enemies[8] = enemy_with({{&Enemy::facing, 1}, {&Enemy::type, -3}, {&Enemy::anim, 1}});
    masks[9] = {0, 0, 4};
    masks[10] = {0, 0, 3};           // fine
    tables_as_file(at("bad.map"));
    ToolRun checked = run({"check", at("bad.map")});
    EXPECT_EQ(checked.code, exit_failed);
    const std::string f = at("bad.map") + ": ";
    EXPECT_EQ(checked.out,
              f + "platform 2: image 6 names no platform picture (1 to 5, 0 = empty)\n"
            + f + "platform 3: image -1 names no platform picture (1 to 5, 0 = empty)\n"
            + f + "enemy 5: type " + std::to_string(unknown_type) + " names no enemy " + kinds_range() + "\n"
            + f + "enemy 6: facing 2 is neither 0 (left) nor 1 (right)\n"
            + f + "enemy 6: anim -1 is neither 0 nor 1\n"
            + f + "enemy 8: type -3 names no enemy " + kinds_range() + "\n"
            + f + "mask 9: image 4 names no mask picture (1 to 3, 0 = empty)\n"
            + f + "note: platform 1200 stands in the way but is never drawn (only slots 1 to 1000 are drawn)\n");
    // Two platform findings, four for enemies (slot 6 gives two) and one mask make 7. The note on
    // platform 1200 is not an unusable value and is left out of the count.
    EXPECT_NE(checked.err.find("7 values"), std::string::npos) << checked.err;
}

TEST_F(LevelCheckTest, CheckSummarisesACleanLevelAndFlagsTheFileLength)
{
    platforms[1] = {0, 0, 1};
    platforms[9] = {0, 0, 5};
    enemies[1] = enemy_with({{&Enemy::facing, 1}, {&Enemy::type, beetle_type}, {&Enemy::anim, 1}});
    enemies[3] = enemy_with({{&Enemy::type, bird_type}});
    enemies[4] = enemy_with({{&Enemy::type, bird_type}});
    // Slot 2 is filled here, yet the note "no flag (mask 2)" is still expected, so the 2 in that
    // note is not a slot number.
    masks[2] = {0, 0, 3};
    const std::string level = tables_as_file(at("clean.map"));
    ToolRun clean = run({"check", at("clean.map")});
    EXPECT_EQ(clean.code, exit_ok);
    EXPECT_EQ(clean.out, at("clean.map") + ": ok: 2 platforms, 3 enemies ("
                             + type_counts({{beetle_type, 1}, {bird_type, 2}}) + "), 1 mask\n"
                             + at("clean.map") + ": note: no flag (mask 2): a run of it has no goal\n");

    // 80 bytes are exactly platform 1 and enemy 1 (12 + 68), and both hold valid values, so only
    // the length can make this check fail.
    write_file(at("short.map"), level.substr(0, 80));
    ToolRun short_file = run({"check", at("short.map")});
    EXPECT_EQ(short_file.code, exit_failed);
    EXPECT_NE(short_file.out.find("the file is 80 bytes, shorter than the 412000 of a level"), std::string::npos);
    write_file(at("long.map"), level + "x");
    ToolRun long_file = run({"check", at("long.map")});
    EXPECT_EQ(long_file.code, exit_failed);
    EXPECT_NE(long_file.out.find("the file is 412001 bytes, longer than"), std::string::npos);
}

TEST_F(LevelCheckTest, CheckOnATextLevelSaysToBuildItFirst)
{
    // Three ways a text can start: a plain record, a comment with non-ASCII letters and CRLF line
    // ends ahead of the first record, and a capitalised keyword with no newline at the end. Each
    // must be recognised as text, not judged as a binary level of the wrong length.
    const char* texts[] = {
        "platform 1 x=0 y=150 image=1\nenemy x=300 type=1\n",
        "# Ma premi\xc3\xa8re \xc3\xa9tape\r\n\r\nmask 1 x=50 y=202 image=1\r\n",
        "Platform x=1",
    };
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        write_file(at("level.txt"), text);
        ToolRun checked = run({"check", at("level.txt")});
        EXPECT_EQ(checked.code, exit_failed);
        EXPECT_EQ(checked.out, "");
        EXPECT_EQ(checked.err, "ledgeshot-level: " + at("level.txt")
                                   + " is a level's text form, not a level file: build it first (ledgeshot-level "
                                     "build " + at("level.txt") + " OUT.map)\n");
    }
}

}  // namespace
