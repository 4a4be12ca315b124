// ledgeshot-level: the text form and its round trip, bad input and what it
// leaves on disk, check's findings, and the rendered overview.
#include <SDL.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include <sys/stat.h>

#include <gtest/gtest.h>

#include "graphics/images.h"
#include "graphics/view.h"
#include "level_commands.h"
#include "level_render.h"
#include "level_text.h"
#include "support/game_test.h"
#include "support/pixel_reader.h"
#include "support/int32_limits.h"
#include "world/level_file.h"
#include "world/world.h"

namespace {

namespace fs = std::filesystem;


// Holds what one command left behind: its exit code and everything it wrote to each of its two
// streams, kept apart so that a test can demand that one of them stayed empty.
struct ToolRun {
    int code;
    std::string out;
    std::string err;
};

// Takes ownership of the stream and closes it, which for a std::tmpfile also deletes the file. The
// rewind is needed because the position stands at the end of what the tool wrote. The character is
// held in an int so that the byte 0xff is not mistaken for EOF, and zero bytes are kept.
std::string read_stream(std::FILE* file)
{
    std::rewind(file);
    std::string text;
    for (int c = std::fgetc(file); c != EOF; c = std::fgetc(file))
        text += static_cast<char>(c);
    std::fclose(file);
    return text;
}

// Calls the tool as a function in this process, not as a separate program, so the command works
// with the same global level and picture tables as the test. Tests that look at the tables after a
// command therefore reset and reload them first. The command has to finish before either stream is
// read.
ToolRun run(const std::vector<std::string>& args)
{
    std::FILE* out = std::tmpfile();
    std::FILE* err = std::tmpfile();
    int code = run_level_tool(args, out, err);
    return {code, read_stream(out), read_stream(err)};
}

// A file that cannot be opened reads as an empty string, not as an error, so check the exit code
// or the size first where a missing file could be taken for an empty one.
std::string read_file(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces whatever the file held. The stream is a temporary that dies at the end of the
// statement, so the bytes are flushed and the file is closed before a command opens it.
void write_file(const fs::path& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

// An enemy with the named fields set and every other field 0.
Enemy enemy_with(std::initializer_list<std::pair<int32_t Enemy::*, int32_t>> fields)
{
    Enemy enemy{};
    for (auto [member, value] : fields)
        enemy.*member = value;
    return enemy;
}

// The level tables as a level file's bytes, through the game's own writer.
std::string tables_as_file(const fs::path& path)
{
    std::FILE* file = std::fopen(path.c_str(), "wb");
    EXPECT_TRUE(write_level(file));
    // The file must be closed before it is read back: until then part of the level may still sit
    // in the stream's buffer. Callers that need only the file on disk ignore the returned bytes.
    std::fclose(file);
    return read_file(path);
}

// Gives each test a new, empty folder of its own, so files never meet between tests and a listing
// of the folder shows exactly what the test and the tool put there. The level tables are globals,
// so a test fills them directly and uses tables_as_file to turn them into a level file.
class LevelToolTest : public GameTest {
protected:
    fs::path folder;

    void SetUp() override
    {
        GameTest::SetUp();
        // mkdtemp overwrites the six X characters in place, so it needs a writable buffer that
        // ends in them. Afterwards the same string holds the path of the folder it made.
        std::string name = (fs::temp_directory_path() / "level_tool_XXXXXX").string();
        ASSERT_NE(mkdtemp(name.data()), nullptr);
        folder = name;
    }

    void TearDown() override
    {
        // Removes links themselves and not what they point to, and needs no write permission on
        // the files inside, so the links, pipes and read-only files that some tests make go too.
        fs::remove_all(folder);
        GameTest::TearDown();
    }

    // The name may contain a folder, as in "missing/level.map"; nothing is created here. The
    // result is a temporary string, so a c_str() taken from it lasts only to the end of that
    // statement.
    std::string at(const char* name) const { return (folder / name).string(); }

    // Writes the current tables as a file, dumps it, builds the dump and
    // expects the rebuilt bytes to be the original's.
    void expect_round_trip()
    {
        // The original bytes are taken before any command runs, so the comparison does not depend
        // on what the commands do to the shared tables.
        const std::string original = tables_as_file(at("original.map"));
        ToolRun dumped = run({"dump", at("original.map")});
        // A failed ASSERT returns from this helper only, not from the test that called it, so a
        // test that loops over cases still goes on to its next case.
        ASSERT_EQ(dumped.code, exit_ok) << dumped.err;
        write_file(at("dumped.txt"), dumped.out);
        ToolRun built = run({"build", at("dumped.txt"), at("rebuilt.map")});
        ASSERT_EQ(built.code, exit_ok) << built.err;
        // Compares inside EXPECT_TRUE so that a failure does not print two whole binary levels;
        // the first 2000 characters of the text form are shown instead.
        EXPECT_TRUE(read_file(at("rebuilt.map")) == original) << dumped.out.substr(0, 2000);
    }

    std::vector<std::string> folder_entries() const
    {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder))
            names.push_back(entry.path().filename().string());
        // Directory iteration has no defined order, so the names are sorted to be comparable with
        // a fixed list. Every entry is included, which is how a temporary file left behind would
        // show up.
        std::sort(names.begin(), names.end());
        return names;
    }
};

// --- text form and round trip ------------------------------------------------

TEST_F(LevelToolTest, EveryFieldOfEveryRecordSurvivesDumpAndBuild)
{
    // The seed is fixed, so a failure comes back with the same numbers on the next run.
    std::mt19937 random(7);
    std::uniform_int_distribution<int32_t> any(int32_min, int32_max);
    for (Platform& p : platforms)
        p = {any(random), any(random), any(random)};
    for (Enemy& e : enemies) {
        // Fills an enemy as a plain run of int32_t values, so a field added to the struct is
        // covered without a change here. This holds only while Enemy consists of nothing but
        // int32_t fields.
        int32_t fields[sizeof(Enemy) / sizeof(int32_t)];
        for (int32_t& field : fields)
            field = any(random);
        std::memcpy(&e, fields, sizeof e);
    }
    for (Mask& m : masks)
        m = {any(random), any(random), any(random)};
    // Slots in the text form are numbered from 1, so a value in slot 0 could not be written down
    // and would be lost on the way. It is cleared after the random fill to keep the comparison
    // fair.
    platforms[0] = {};
    enemies[0] = {};
    masks[0] = {};
    expect_round_trip();
}

TEST_F(LevelToolTest, SparseAndEdgeLevelsSurviveDumpAndBuild)
{
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas capture nothing: they write
        // straight into the global tables.
        void (*fill)();
    };
    const Case cases[] = {
        {"empty level", [] {}},
        {"gaps between used slots", [] {
             platforms[3] = {10, 20, 1};
             platforms[7] = {-30, 40, 2};
             enemies[2] = enemy_with({{&Enemy::x, 5}, {&Enemy::y, 6}, {&Enemy::type, 3}});
             enemies[4999] = enemy_with({{&Enemy::x, 1}, {&Enemy::type, 2}});
             masks[500] = {0, 0, 3};
         }},
        {"last slot of each table", [] {
             // The slot count is itself a valid index, because slots run from 1 up to and
             // including it. This case catches a loop that stops one short.
             platforms[platform_slots] = {1, 2, 5};
             enemies[enemy_slots] = enemy_with({{&Enemy::x, 3}, {&Enemy::type, 1}});
             masks[mask_slots] = {4, 5, 1};
         }},
        {"negative and extreme numbers", [] {
             // The smallest and largest 32-bit values must pass through the decimal text
             // unchanged. The smallest is the awkward one, since its magnitude does not fit in an
             // int32_t.
             platforms[1] = {int32_min, -1, int32_max};
             enemies[1] = enemy_with({{&Enemy::x, -2000}, {&Enemy::y, int32_min}, {&Enemy::facing, -1}, {&Enemy::type, 4}, {&Enemy::max_offset, int32_max}});
             masks[1] = {-7, int32_min, 2};
         }},
        {"reserved and state fields, in slots that are empty", [] {
             // These slots have type 0 or image 0 and so are empty to the game, yet they hold
             // other values. The dump has to judge a slot by all of its fields: if it went by type
             // or image alone, these numbers would vanish and the rebuilt bytes would differ.
             enemies[9] = enemy_with({{&Enemy::reserved1, 1}, {&Enemy::range, -2}, {&Enemy::reserved2, 3}, {&Enemy::reserved3, int32_min}});
             enemies[10] = enemy_with({{&Enemy::offset, 4}, {&Enemy::started, 5}, {&Enemy::moving_right, 6}, {&Enemy::min_offset, 7}, {&Enemy::jumping, 8}, {&Enemy::jump_started, 9}});
             platforms[11] = {12, 13, 0};
             masks[12] = {-1, 0, 0};
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without the reset the slots of earlier cases would stay filled, and the empty level, for
        // one, would be empty only while it came first.
        reset_world();
        c.fill();
        expect_round_trip();
    }
}

TEST_F(LevelToolTest, DumpShowsSlotsAndOnlyNonZeroFields)
{
    platforms[4] = {0, -5, 2};
    enemies[2] = enemy_with({{&Enemy::x, 7}, {&Enemy::type, 1}, {&Enemy::hit_points, 3}, {&Enemy::jump_started, 1}});
    masks[1000] = {1, 2, 3};
    tables_as_file(at("level.map"));
    ToolRun dumped = run({"dump", at("level.map")});
    EXPECT_EQ(dumped.code, exit_ok);
    // Drops the first line of the dump and compares the rest exactly. Platform 4 has x 0, so the
    // line shows only y and image; a field left out reads back as 0. Platforms come first, then
    // enemies, then masks.
    EXPECT_EQ(dumped.out.substr(dumped.out.find('\n') + 1),
              "platform 4 y=-5 image=2\n"
              "enemy 2 x=7 type=1 hit_points=3 jump_started=1\n"
              "mask 1000 x=1 y=2 image=3\n");
    EXPECT_EQ(dumped.err, "");
}

TEST_F(LevelToolTest, UnnumberedRecordsTakeTheSlotAfterTheLastOfTheirKind)
{
    // One file mixes what the reader must accept: both kinds of line ending, blank lines, comments
    // on their own and after a record, a tab as separator, a plus sign, fields in any order and a
    // last line without a newline.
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
    // Clears the tables before reading the file back, so the values checked below can only have
    // come from the file on disk.
    reset_world();
    std::FILE* file = std::fopen(at("level.map").c_str(), "rb");
    read_level(file);
    std::fclose(file);
    EXPECT_EQ(platforms[1].x, 1);
    EXPECT_EQ(platforms[10].x, 2);
    // The platforms take slots 1, 10 and then 11: an unnumbered record follows the last one of its
    // own kind and does not go back to fill the gap at 2, which is why platform 2 is checked to be
    // empty. Each kind counts by itself, so the enemy gets slot 1 and the masks 7 and 8.
    EXPECT_EQ(platforms[11].x, -3);
    EXPECT_EQ(platforms[11].image, 3);
    EXPECT_EQ(platforms[11].y, 0);
    EXPECT_EQ(enemies[1].x, 5);
    EXPECT_EQ(enemies[1].type, 2);
    EXPECT_EQ(masks[7].image, 1);
    EXPECT_EQ(masks[8].image, 2);
    EXPECT_EQ(platforms[2].image, 0);
}

TEST_F(LevelToolTest, KindNamesMatchWhateverTheirLetterCase)
{
    write_file(at("lower.txt"), "platform x=1 image=1\nenemy type=2\nmask image=3\n");
    write_file(at("mixed.txt"), "Platform x=1 image=1\nENEMY type=2\nmAsK image=3\n");
    ASSERT_EQ(run({"build", at("lower.txt"), at("lower.map")}).code, exit_ok);
    ToolRun mixed = run({"build", at("mixed.txt"), at("mixed.map")});
    ASSERT_EQ(mixed.code, exit_ok) << mixed.err;
    // The lower-case build serves as the reference: equal bytes mean that every record landed in
    // the same table and slot.
    EXPECT_TRUE(read_file(at("mixed.map")) == read_file(at("lower.map")));

    write_file(at("bad.txt"), "Wall x=1\n");
    ToolRun bad = run({"build", at("bad.txt"), at("bad.map")});
    EXPECT_EQ(bad.code, exit_failed);
    // The message quotes the word as it was typed, capital included, and not a lower-cased copy.
    EXPECT_NE(bad.err.find(":1: expected platform, enemy or mask, found 'Wall'"), std::string::npos) << bad.err;
}

TEST_F(LevelToolTest, BuildWarnsOfValuesThatNameNoPictureWritesThemAndSumsUp)
{
    write_file(at("level.txt"),
               "platform x=1 image=5\n"
               "platform image=6\n"
               "platform 9 image=-1\n"
               "mask image=3\n"
               "mask 4 image=4\n"
               "enemy type=5\n"
               "enemy type=0 x=7      # an empty slot\n"
               "enemy type=6\n"
               "enemy 40 type=-2147483648\n");
    ToolRun built = run({"build", at("level.txt"), at("level.map")});
    EXPECT_EQ(built.code, exit_ok);
    const std::string f = at("level.txt") + ":";
    EXPECT_EQ(built.err,
              f + "2: warning: platform 2: image 6 names no platform picture (1 to 5, 0 = empty); the game passes it over\n"
            + f + "3: warning: platform 9: image -1 names no platform picture (1 to 5, 0 = empty); the game passes it over\n"
            + f + "5: warning: mask 4: image 4 names no mask picture (1 to 3, 0 = empty); the game passes it over\n"
            + f + "8: warning: enemy 3: type 6 names no enemy (1 to 5, 0 = empty); the game passes it over\n"
            + f + "9: warning: enemy 40: type -2147483648 names no enemy (1 to 5, 0 = empty); the game passes it over\n");
    // Only what the game uses is counted.
    EXPECT_EQ(built.out, at("level.map") + ": written: 1 platforms, 1 enemies (type 1: 0, type 2: 0, type 3: 0, "
                                           "type 4: 0, type 5: 1), 1 masks\n");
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
    // Every line here earns a warning, five more than the limit. The output is then the limit's
    // worth of warnings plus one closing line that counts the other 5, hence text_error_limit + 1
    // newlines.
    for (std::size_t n = 0; n < text_error_limit + 5; ++n)
        many += "platform image=9\n";
    write_file(at("many.txt"), many);
    ToolRun crowded = run({"build", at("many.txt"), at("many.map")});
    EXPECT_EQ(crowded.code, exit_ok);
    EXPECT_EQ(std::count(crowded.err.begin(), crowded.err.end(), '\n'), static_cast<long>(text_error_limit + 1));
    EXPECT_NE(crowded.err.find(at("many.txt") + ": 5 more warnings\n"), std::string::npos) << crowded.err;
}

// --- bad input -----------------------------------------------------------------

TEST_F(LevelToolTest, BadLinesAreReportedWithTheirLineNumber)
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
        // Shortens the trace so that the case of 5000 letters does not flood the report.
        SCOPED_TRACE(c.text.substr(0, 60));
        write_file(at("bad.txt"), good + c.text + "\nmask 1 image=1\n");
        ToolRun built = run({"build", at("bad.txt"), at("bad.map")});
        EXPECT_EQ(built.code, exit_failed);
        const std::string where = at("bad.txt") + ":" + std::to_string(c.line) + ": ";
        // Finds the error by file name and line number, then cuts out that one line, so the
        // expected words must stand in the message for the bad line and not in some other message.
        const std::size_t start = built.err.find(where);
        ASSERT_NE(start, std::string::npos) << built.err;
        const std::string line = built.err.substr(start, built.err.find('\n', start) - start);
        EXPECT_NE(line.find(c.says), std::string::npos) << built.err;
        EXPECT_NE(built.err.find("was not written"), std::string::npos);
        EXPECT_FALSE(fs::exists(at("bad.map")));
    }
}

TEST_F(LevelToolTest, BadInputLeavesAnExistingLevelUntouchedAndNoTemporaryFile)
{
    write_file(at("level.map"), "the old level");
    // The fault is in the second line, after a good record, so by then the tool has already
    // accepted part of the level.
    write_file(at("bad.txt"), "platform 1 x=1\nplatform 1 x=2\n");
    EXPECT_EQ(run({"build", at("bad.txt"), at("level.map")}).code, exit_failed);
    EXPECT_EQ(read_file(at("level.map")), "the old level");
    // The exact listing shows that no temporary file stays behind after a failure; the same check
    // further down covers success.
    EXPECT_EQ(folder_entries(), (std::vector<std::string>{"bad.txt", "level.map"}));

    write_file(at("good.txt"), "platform 1 x=1 image=1\n");
    EXPECT_EQ(run({"build", at("good.txt"), at("level.map")}).code, exit_ok);
    EXPECT_EQ(read_file(at("level.map")).size(), level_file_bytes);
    EXPECT_EQ(folder_entries(), (std::vector<std::string>{"bad.txt", "good.txt", "level.map"}));
}

TEST_F(LevelToolTest, OutputThatCannotBeWrittenIsReportedAndLeavesNothingBehind)
{
    write_file(at("good.txt"), "platform 1 x=1 image=1\n");
    fs::create_directory(folder / "taken");
    ToolRun into_folder = run({"build", at("good.txt"), at("taken")});
    EXPECT_EQ(into_folder.code, exit_failed);
    EXPECT_NE(into_folder.err.find("not a regular file"), std::string::npos) << into_folder.err;
    // The parent folder does not exist, so the build fails as soon as it needs a place for its
    // temporary file. The exact listing below also shows that the tool did not create that folder.
    ToolRun nowhere = run({"build", at("good.txt"), at("missing/level.map")});
    EXPECT_EQ(nowhere.code, exit_failed);
    EXPECT_NE(nowhere.err.find("cannot make a temporary file"), std::string::npos) << nowhere.err;
    EXPECT_EQ(folder_entries(), (std::vector<std::string>{"good.txt", "taken"}));
}

// Only a missing name or a writable regular file of its own is replaced:
// everything else is refused and left exactly as it was.
TEST_F(LevelToolTest, OutputThatIsNotTheToolsToReplaceIsRefusedAndLeftAlone)
{
    const std::string text = "platform 1 x=1 image=1\n";
    write_file(at("level.txt"), text);
    // A hard link is a second name for the same file, with no sign of that in its path, so
    // comparing path strings would not recognise it as the input.
    fs::create_hard_link(at("level.txt"), at("same.txt"));
    write_file(at("target.map"), "kept");
    fs::create_symlink(at("target.map"), at("link.map"));
    ASSERT_EQ(mkfifo(at("pipe.map").c_str(), 0600), 0);
    write_file(at("locked.map"), "locked");
    // A file's own mode does not stop another file from being renamed over it, since that needs
    // only write permission on the folder. The tool has to look at the mode and refuse by itself.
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
    // The second name ends in .png because a picture name with any other ending is refused for
    // that ending, and the check for the same file would not be what answers.
    fs::create_hard_link(at("level.map"), at("level.png"));
    ToolRun rendered = run({"render", at("level.map"), at("level.png")});
    EXPECT_EQ(rendered.code, exit_failed);
    EXPECT_NE(rendered.err.find("is the input"), std::string::npos) << rendered.err;
    EXPECT_TRUE(read_file(at("level.map")) == level);
}

TEST_F(LevelToolTest, ReplacedOutputKeepsItsMode)
{
    write_file(at("level.txt"), "platform 1 x=1 image=1\n");
    write_file(at("private.map"), "old");
    // Only the owner may read this level. If the replacement did not carry the mode over, a
    // private file could become readable to others merely by being rebuilt.
    fs::permissions(at("private.map"), fs::perms::owner_read | fs::perms::owner_write);
    ASSERT_EQ(run({"build", at("level.txt"), at("private.map")}).code, exit_ok);
    EXPECT_EQ(read_file(at("private.map")).size(), level_file_bytes);
    // The mask keeps just the read, write and execute bits for owner, group and others.
    EXPECT_EQ(fs::status(at("private.map")).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(LevelToolTest, GarbageEmptyAndHugeFilesNeverCrashAnyCommand)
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
    // An empty text is a valid level with no records, and the result is still a file of full
    // length, all zero.
    EXPECT_EQ(read_file(at("out.map")), std::string(level_file_bytes, '\0'));

    // The files are 100000, 0 and 1236000 bytes long, none of them the 412000 of a level. dump
    // mentions the length and still succeeds, so that it can show what is there, while check
    // treats the same length as a failure.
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

TEST_F(LevelToolTest, CommandLinesAndHelp)
{
    for (const char* command : {"build", "dump", "check", "render", "reach"}) {
        SCOPED_TRACE(command);
        ToolRun help = run({command, "--help"});
        EXPECT_EQ(help.code, exit_ok);
        // rfind with position 0 can match only at the very start, so this tests for a prefix: the
        // help must open with the usage line of that command. Help goes to the output stream, a
        // usage error to the error stream.
        EXPECT_EQ(help.out.rfind(std::string("usage: ledgeshot-level ") + command, 0), 0u) << help.out;
        ToolRun bare = run({command});
        EXPECT_EQ(bare.code, exit_usage);
        EXPECT_NE(bare.err.find("usage:"), std::string::npos);
    }
    EXPECT_EQ(run({"--help"}).code, exit_ok);
    EXPECT_EQ(run({}).code, exit_usage);
    // None of the files named here exists. The usage code instead of the failure code shows that
    // an unknown command, a surplus argument or an option without its value is found before a file
    // is opened.
    EXPECT_EQ(run({"make", "a.txt"}).code, exit_usage);
    EXPECT_EQ(run({"build", "a.txt", "b.map", "c"}).code, exit_usage);
    EXPECT_EQ(run({"render", "a.map", "b.bmp", "--game"}).code, exit_usage);
}

// --- check ---------------------------------------------------------------------

TEST_F(LevelToolTest, CheckListsEveryUnusableValueBySlot)
{
    // Findings come table by table, in slot order, and one slot can give several. Enemy 7 has type
    // 0, so its odd facing and anim are not looked at, while enemy 8 is reported for its type
    // alone because its other values are valid.
    platforms[2] = {0, 0, 6};
    platforms[3] = {0, 0, -1};
    platforms[4] = {0, 0, 5};        // fine
    platforms[1200] = {0, 0, 1};     // fine but never drawn
    enemies[5] = enemy_with({{&Enemy::type, 6}});
    enemies[6] = enemy_with({{&Enemy::facing, 2}, {&Enemy::type, 1}, {&Enemy::anim, -1}});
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
            + f + "enemy 5: type 6 names no enemy (1 to 5, 0 = empty)\n"
            + f + "enemy 6: facing 2 is neither 0 (left) nor 1 (right)\n"
            + f + "enemy 6: anim -1 is neither 0 nor 1\n"
            + f + "enemy 8: type -3 names no enemy (1 to 5, 0 = empty)\n"
            + f + "mask 9: image 4 names no mask picture (1 to 3, 0 = empty)\n"
            + f + "note: platform 1200 stands in the way but is never drawn (only slots 1 to 1000 are drawn)\n");
    // Two platforms, four findings on enemies (enemy 6 gives two) and one mask make 7. The note on
    // platform 1200 is not counted, since its value is usable.
    EXPECT_NE(checked.err.find("7 value(s)"), std::string::npos) << checked.err;
}

TEST_F(LevelToolTest, CheckSummarisesACleanLevelAndFlagsTheFileLength)
{
    platforms[1] = {0, 0, 1};
    platforms[9] = {0, 0, 5};
    enemies[1] = enemy_with({{&Enemy::facing, 1}, {&Enemy::type, 1}, {&Enemy::anim, 1}});
    enemies[3] = enemy_with({{&Enemy::type, 4}});
    enemies[4] = enemy_with({{&Enemy::type, 4}});
    masks[2] = {0, 0, 3};
    const std::string level = tables_as_file(at("clean.map"));
    ToolRun clean = run({"check", at("clean.map")});
    EXPECT_EQ(clean.code, exit_ok);
    EXPECT_EQ(clean.out, at("clean.map") + ": ok: 2 platforms, 3 enemies (type 1: 1, type 2: 0, type 3: 0, "
                                           "type 4: 2, type 5: 0), 1 masks\n");

    // The length is judged apart from the contents: the first 80 bytes of a good level are too
    // short, and the good level with a single byte added is too long.
    write_file(at("short.map"), level.substr(0, 80));
    ToolRun short_file = run({"check", at("short.map")});
    EXPECT_EQ(short_file.code, exit_failed);
    EXPECT_NE(short_file.out.find("the file is 80 bytes, shorter than the 412000 of a level"), std::string::npos);
    write_file(at("long.map"), level + "x");
    ToolRun long_file = run({"check", at("long.map")});
    EXPECT_EQ(long_file.code, exit_failed);
    EXPECT_NE(long_file.out.find("the file is 412001 bytes, longer than"), std::string::npos);
}

TEST_F(LevelToolTest, CheckOnATextLevelSaysToBuildItFirst)
{
    // The text form must be recognised from little: a plain record, a comment with bytes outside
    // ASCII and CRLF endings, and one capitalised record without a newline. Otherwise check would
    // complain about the length of a level file, which does not help somebody who only forgot to
    // build.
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
                                     "build " + at("level.txt") + " OUT.map) and check OUT.map\n");
    }
}

// --- render --------------------------------------------------------------------

TEST_F(LevelToolTest, PicturesWithNamesOfNoFormatAreRefusedBeforeReadingAnything)
{
    // Covers a wrong ending, no ending, a right ending that is not last, the ending's letters
    // without a dot, and an ending cut short.
    for (const char* name : {"level.jpg", "level", "level.bmp.old", "png", "level.pn"}) {
        SCOPED_TRACE(name);
        const std::string says = "ledgeshot-level: cannot write '" + at(name) + "': the picture's name ends in .bmp or .png\n";
        // Both the level and the game folder are missing too, so getting the message about the
        // name first shows that the name is judged before either is touched.
        ToolRun refused = run({"render", at("missing.map"), at(name), "--game", at("nowhere")});
        EXPECT_EQ(refused.code, exit_usage);
        EXPECT_EQ(refused.err.rfind(says, 0), 0u) << refused.err;
        ToolRun reach = run({"reach", at("missing.map"), "--render", at(name), "--game", at("nowhere")});
        EXPECT_EQ(reach.code, exit_usage);
        EXPECT_EQ(reach.err.rfind(says, 0), 0u) << reach.err;
    }
    EXPECT_TRUE(folder_entries().empty());
}

// Fills the picture tables with plain rectangles, one colour for each kind of thing and sizes the
// tests know. Any pixel of the rendered level then tells what was drawn last at that place, and no
// game artwork is needed.
class LevelRenderTest : public LevelToolTest {
protected:
    static constexpr Uint32 player_colour = 0x0000ff;
    static constexpr Uint32 platform_colour = 0xff0000;
    static constexpr Uint32 block_colour = 0x00ff00;
    static constexpr Uint32 enemy_colour = 0xff00ff;
    static constexpr Uint32 mask_colour = 0xffffff;
    static constexpr Uint32 blank = 0x282828;

    // Makes a new surface and hands it to the caller. The colour goes in as a raw pixel value, the
    // same form in which at_world reads it back.
    SDL_Surface* solid(int w, int h, Uint32 colour)
    {
        SDL_Surface* surface = make_surface(w, h);
        SDL_FillRect(surface, nullptr, colour);
        return surface;
    }

    void SetUp() override
    {
        LevelToolTest::SetUp();
        // All 16 player frames look alike, and so do the 4 enemy frames below, so the tests do not
        // depend on which frame of an animation is drawn.
        for (int i = 1; i <= 16; ++i)
            player_images[i] = solid(32, 48, player_colour);
        platform_images[1] = solid(40, 10, platform_colour);
        platform_images[2] = solid(20, 20, block_colour);
        for (int f = 1; f <= 4; ++f)
            enemy_images[5][f] = solid(10, 10, enemy_colour);
        mask_images[1] = solid(8, 8, mask_colour);
    }

    // Belongs to the fixture, which frees its picture in TearDown. Assign it once per test, since
    // a second assignment would drop the first picture without freeing it.
    Rendered rendered{};
    void TearDown() override
    {
        // Stays null in tests that render through the command line, and when a test stops before
        // its render.
        if (rendered.picture != nullptr)
            SDL_FreeSurface(rendered.picture);
        LevelToolTest::TearDown();
    }

    // Turns world coordinates into picture coordinates. With a world_left of -render_margin, world
    // x 101 is picture column 101 + render_margin. The picture must exist and the point must lie
    // inside it, so the tests assert the picture first.
    Uint32 at_world(int x, int y) { return raw_pixel(rendered.picture, x - rendered.world_left, y - rendered.world_top); }
};

TEST_F(LevelRenderTest, DrawsTheLevelInTheGamesOrderAtItsPlaces)
{
    // Platform 1 covers x 100 to 139 and y 50 to 59, platform 2 x 112 to 131 and y 40 to 59, the
    // mask x 130 to 137 from y 52. Enemy 1 moves from 110 to 108 and covers 10 pixels from there.
    // The overlaps let single pixels prove the order.
    platforms[1] = {100, 50, 1};
    enemies[1] = enemy_with({{&Enemy::x, 110}, {&Enemy::y, 45}, {&Enemy::type, 5}});   // its first update takes it 2 to the left
    platforms[2] = {112, 40, 2};                     // over enemy 1
    masks[1] = {130, 52, 1};                         // over everything
    platforms[1001] = {50, 100, 1};                  // never drawn
    enemies[2] = enemy_with({{&Enemy::x, 60}, {&Enemy::y, 60}, {&Enemy::type, 9}});      // no picture
    platforms[3] = {70, 70, 7};                      // no picture
    rendered = render_level();
    ASSERT_NE(rendered.picture, nullptr);

    EXPECT_EQ(rendered.world_left, -render_margin);
    EXPECT_EQ(rendered.world_top, -render_margin);
    EXPECT_EQ(rendered.picture->w, 140 + 2 * render_margin);  // platform 1 reaches furthest
    EXPECT_EQ(rendered.picture->h, 218 + 2 + 2 * render_margin);  // down to the floor line
    EXPECT_FALSE(rendered.cut);

    EXPECT_EQ(at_world(101, 51), platform_colour);
    // Columns 108 and 107 together pin down the enemy's left edge, and with it the step of 2 from
    // x 110.
    EXPECT_EQ(at_world(108, 53), enemy_colour);   // enemy over platform 1
    EXPECT_EQ(at_world(107, 53), platform_colour);
    // Enemy 1 lies over platform 1 but under platform 2, so platforms and enemies are drawn slot
    // by slot in turn, not one whole table after the other.
    EXPECT_EQ(at_world(113, 46), block_colour);   // platform 2 over the enemy
    EXPECT_EQ(at_world(131, 53), mask_colour);    // mask over platform 2
    EXPECT_EQ(at_world(55, 105), blank);          // slot 1001
    EXPECT_EQ(at_world(61, 61), blank);
    EXPECT_EQ(at_world(71, 71), blank);
    EXPECT_EQ(at_world(1, 171), player_colour);   // at rest on the floor line
    // The player is 32 wide and starts at x 0, so column 33 is just past its right side.
    EXPECT_EQ(at_world(33, 171), blank);
    EXPECT_EQ(at_world(60, 218), 0xffff00u);      // the floor line under its feet
    EXPECT_EQ(at_world(60, 217), blank);
}

TEST_F(LevelRenderTest, PlayerRestsOnAPlatformAndABeetleOnItsPlatform)
{
    platform_images[3] = solid(100, 10, platform_colour);
    for (int f = 1; f <= 4; ++f)
        enemy_images[1][f] = solid(16, 8, enemy_colour);
    // The platform is 100 wide and covers x -20 to 79, so it lies under both the player at 0 and
    // the enemy at 40.
    platforms[1] = {-20, 120, 3};
    enemies[1] = enemy_with({{&Enemy::x, 40}, {&Enemy::y, 0}, {&Enemy::type, 1}});
    rendered = render_level();
    ASSERT_NE(rendered.picture, nullptr);
    EXPECT_EQ(at_world(0, 120 - 2), player_colour);  // feet one pixel above the platform
    EXPECT_EQ(at_world(0, 120 - 1), blank);
    // The enemy is 8 high, so standing on a platform at 120 puts its top row at 112, although it
    // was placed at y 0. Its step is 3 to the left, from 40 to 37.
    EXPECT_EQ(at_world(40 - 3, 112), enemy_colour);  // stood on the platform, one step taken
}

TEST_F(LevelRenderTest, AFarFlungLevelIsCutAroundTheStart)
{
    // Adding the width of 40 to this x goes past the largest int32_t, so the extent of the level
    // has to be worked out in a wider type. The extent itself is far beyond any picture, which
    // forces the cut; the player's start must remain visible.
    platforms[1] = {int32_max - 10, int32_min, 1};
    masks[1] = {int32_min, int32_max, 1};
    rendered = render_level();
    ASSERT_NE(rendered.picture, nullptr);
    EXPECT_TRUE(rendered.cut);
    EXPECT_LE(rendered.picture->w, render_width_limit);
    EXPECT_LE(rendered.picture->h, render_height_limit);
    EXPECT_EQ(at_world(1, 171), player_colour);
}

// The command loads the whole picture set into the tables, as the game does
// once; a test that runs it twice frees each set before the next.
template <typename Table>
void free_pictures(Table& table)
{
    // The loop variable is a reference to the table's own entry, so setting it to null clears the
    // table. Without that, a second call or the fixture's clean-up could free the same surface
    // again.
    for (SDL_Surface*& picture : table) {
        if (picture != nullptr)
            SDL_FreeSurface(picture);
        picture = nullptr;
    }
}

void free_loaded_pictures()
{
    free_pictures(player_images);
    free_pictures(bullet_images);
    free_pictures(mask_images);
    free_pictures(platform_images);
    // Enemy pictures are a table of tables, one row of frames for each type, so each row is freed
    // by itself.
    for (auto& frames : enemy_images)
        free_pictures(frames);
    free_pictures(particle_images);
    free_pictures(digit_images);
    for (SDL_Surface** single : {&title_image, &game_over_image, &background_image}) {
        if (*single != nullptr)
            SDL_FreeSurface(*single);
        *single = nullptr;
    }
}

TEST_F(LevelRenderTest, WritesBmpAndPngFromTheCommandLine)
{
    // A complete picture set of our own, so load_images has what it needs.
    fs::create_directory(folder / "game");
    fs::create_directory(folder / "game" / "images");
    // One 8 by 8 picture is saved under every name of the set. This is why the level below, with a
    // platform at x 300, comes out 308 wide plus the two margins.
    SDL_Surface* tiny = solid(8, 8, platform_colour);
    std::vector<std::string> names;
    for (int n = 1; n <= 16; ++n) names.push_back("vantu" + std::to_string(n));
    for (int n = 1; n <= 8; ++n) names.push_back("bullet" + std::to_string(n));
    for (int n = 1; n <= 3; ++n) names.push_back("mask" + std::to_string(n));
    for (int n = 1; n <= 5; ++n) names.push_back("plat" + std::to_string(n));
    for (int t = 1; t <= 5; ++t)
        for (int f = 1; f <= 4; ++f) names.push_back("enemy" + std::to_string(t) + "-" + std::to_string(f));
    for (int n = 1; n <= 4; ++n) names.push_back("particle" + std::to_string(n));
    for (const std::string& name : names)
        ASSERT_EQ(SDL_SaveBMP(tiny, (folder / "game" / "images" / (name + ".bmp")).c_str()), 0);

    platforms[1] = {300, 100, 2};
    tables_as_file(at("level.map"));
    const std::string game = (folder / "game").string();
    player_images = {};  // the fixture's own pictures are freed by the fixture
    bullet_images = {};
    mask_images = {};
    platform_images = {};
    enemy_images = {};
    particle_images = {};
    ToolRun bmp = run({"render", at("level.map"), at("level.bmp"), "--game", game});
    ASSERT_EQ(bmp.code, exit_ok) << bmp.err;
    SDL_Surface* loaded = SDL_LoadBMP(at("level.bmp").c_str());
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->w, 308 + 2 * render_margin);
    SDL_FreeSurface(loaded);
    // The next run loads the set again and would overwrite these pointers, so the surfaces are
    // freed between the runs.
    free_loaded_pictures();

    // The ending is in capitals to show that its letter case does not matter when the format is
    // chosen.
    ToolRun png = run({"render", at("level.map"), at("level.PNG"), "--game", game});
    ASSERT_EQ(png.code, exit_ok) << png.err;
    const std::string bytes = read_file(at("level.PNG"));
    // The checks below index up to byte 23, so the length is asserted first.
    ASSERT_GE(bytes.size(), 24u);
    // Byte 0 of a PNG file is a non-ASCII marker; the three letters follow it.
    EXPECT_EQ(bytes.substr(1, 3), "PNG");
    // The width fills bytes 16 to 19. Only the lower two are read, which is enough for a width
    // below 65536. The casts matter because char may be signed, and a byte of 128 or more would
    // then count as negative.
    EXPECT_EQ(static_cast<unsigned char>(bytes[18]) * 256 + static_cast<unsigned char>(bytes[19]),
              308 + 2 * render_margin);  // IHDR width, big-endian
    free_loaded_pictures();

    ToolRun no_pictures = run({"render", at("level.map"), at("x.bmp"), "--game", folder.string()});
    EXPECT_EQ(no_pictures.code, exit_failed);
    EXPECT_NE(no_pictures.err.find("no images folder"), std::string::npos);
    EXPECT_FALSE(fs::exists(at("x.bmp")));

    // A picture missing from the set: the tool says so in its own words and
    // comes back to its working folder.
    const fs::path here = fs::current_path();
    fs::remove(folder / "game" / "images" / "mask2.bmp");
    ToolRun broken = run({"render", at("level.map"), at("x.bmp"), "--game", game});
    // Freed before the checks, so whatever was loaded ahead of the missing picture is released
    // even when one of them fails. Entries that were never filled are null and are skipped.
    free_loaded_pictures();
    EXPECT_EQ(broken.code, exit_failed);
    EXPECT_EQ(broken.err,
              "ledgeshot-level: " + game + "/images/mask2.bmp: missing, or not a picture the game can load\n");
    EXPECT_EQ(fs::current_path(), here);
    EXPECT_FALSE(fs::exists(at("x.bmp")));
}

} // namespace

// --- reach ---------------------------------------------------------------------

// With the game folder's own pictures: a crate on the floor line is reached,
// a ledge far above is not, and the picture outlines each in its colour.
TEST_F(LevelRenderTest, ReachListsWhatCannotBeReachedAndOutlinesIt)
{
    player_images = {};  // the command loads the game folder's own pictures
    platform_images = {};
    enemy_images = {};
    mask_images = {};
    platforms[1] = {100, 186, 4};
    platforms[2] = {100, -1500, 1};
    tables_as_file(at("level.map"));
    ToolRun found = run({"reach", at("level.map"), "--render", at("reach.bmp")});
    // A single platform out of reach makes the command fail, although it finished its work,
    // printed its list and wrote the picture.
    EXPECT_EQ(found.code, exit_failed);
    EXPECT_NE(found.out.find(": reachable: 1 of 2 platforms\n"), std::string::npos) << found.out;
    EXPECT_NE(found.out.find(": unreachable: platform 2 at x 100, y -1500 (image 1)\n"), std::string::npos);
    EXPECT_NE(found.out.find(": 0 wall(s)"), std::string::npos);
    EXPECT_NE(found.err.find("1 platform(s)"), std::string::npos) << found.err;

    SDL_Surface* loaded = SDL_LoadBMP(at("reach.bmp").c_str());
    ASSERT_NE(loaded, nullptr);
    // The file may be loaded with another pixel layout, so it is converted to the screen's format
    // before raw pixels are compared with red, green and blue values.
    SDL_Surface* picture = SDL_ConvertSurface(loaded, screen->format, SDL_SWSURFACE);  // 32 bits a pixel
    SDL_FreeSurface(loaded);
    ASSERT_NE(picture, nullptr);
    // The picture starts render_margin left of the start and above the high ledge.
    auto world = [&](int x, int y) { return raw_pixel(picture, x + render_margin, y + 1500 + render_margin); };
    // The outline runs one pixel outside the platform, so the corner for a platform at (100, 186)
    // is at (99, 185), and for the one at (100, -1500) at (99, -1501).
    EXPECT_EQ(world(99, 185), 0x28e63cu);   // green, (40, 230, 60)
    EXPECT_EQ(world(99, -1501), 0xf01e1eu);  // red, (240, 30, 30)
    SDL_FreeSurface(picture);
    free_loaded_pictures();

    // With the high ledge gone every platform can be reached, and the same command now succeeds.
    platforms[2] = {};
    tables_as_file(at("level.map"));
    EXPECT_EQ(run({"reach", at("level.map")}).code, exit_ok);
    free_loaded_pictures();
    // The level has no walls, as the first run reported, so asking for at least 1 fails even
    // though all its platforms are reachable.
    ToolRun few_walls = run({"reach", at("level.map"), "--min-walls", "1"});
    EXPECT_EQ(few_walls.code, exit_failed);
    EXPECT_NE(few_walls.err.find("fewer than 1"), std::string::npos) << few_walls.err;
    free_loaded_pictures();
    EXPECT_EQ(run({"reach", at("level.map"), "--min-walls", "x"}).code, exit_usage);
    EXPECT_EQ(run({"reach"}).code, exit_usage);
}
