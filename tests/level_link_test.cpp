// SPDX-License-Identifier: GPL-3.0-or-later
// A level as a link: every level comes back from its link byte for byte,
// a cut, garbled or too long link is refused and changes nothing, and
// ledgeshot-level link and build carry a level both ways.
#include <random>
#include <vector>

#include "gameplay/enemies.h"
#include "level_link.h"
#include "support/level_command_test.h"

namespace {

// Checks the link form of a level against its file form. The level lives in the global platform,
// enemy and mask tables: a test fills them, saves them with tables_as_file as the reference,
// encodes them, and compares a second save after reading the link. The tables have to be emptied
// or refilled in between, or the comparison would only see the values that were put there. Reading
// returns an empty string on success and otherwise the reason for the refusal.
class LevelLinkTest : public LevelCommandTest {
protected:
    // The tables through their link and back, compared as level files.
    void expect_link_round_trip(const std::string& what)
    {
        const std::string original = tables_as_file(at("original.map"));
        const std::string code = level_link_code();
        EXPECT_LE(code.size(), link_code_limit) << what;
        // Emptied so that what is saved below can only have come from the link; a reader that did
        // nothing would otherwise pass.
        reset_world();
        // A failed ASSERT leaves only this helper, so the loop in the calling test still goes on
        // to its next level.
        ASSERT_EQ(read_level_link(default_page_address + std::string("#") + code), "") << what;
        EXPECT_TRUE(tables_as_file(at("back.map")) == original) << what;
    }

    std::string default_level_path() const { return std::string(LEDGESHOT_GAME_DIR) + "/map1.map"; }
};

// A level with every slot of each table used, as a maker could have made it.
void fill_level_fully()
{
    // A fixed seed, so that a failing level can be made again. The values in braces are drawn from
    // left to right, which keeps x, y and image in a set order.
    std::mt19937 random(11);
    auto between = [&](int32_t low, int32_t high) { return std::uniform_int_distribution<int32_t>(low, high)(random); };
    // Slots count from 1, so the loop includes platform_slots itself and leaves index 0 alone.
    for (int32_t n = 1; n <= platform_slots; ++n)
        platforms[n] = {between(-2000, 60000), between(-400, 220), between(1, 5)};
    // min_offset is drawn from 0 to 200 and negated, so the two offsets always enclose the enemy's
    // starting place or touch it.
    for (int32_t n = 1; n <= enemy_slots; ++n)
        enemies[n] = enemy_with({{&Enemy::x, between(-2000, 60000)},
                                 {&Enemy::y, between(-400, 220)},
                                 {&Enemy::facing, between(0, 1)},
                                 {&Enemy::type, between(1, 5)},
                                 {&Enemy::hit_points, between(0, 5)},
                                 {&Enemy::min_offset, -between(0, 200)},
                                 {&Enemy::max_offset, between(0, 200)}});
    for (int32_t m = 1; m <= mask_slots; ++m)
        masks[m] = {between(-2000, 60000), between(-400, 220), between(1, 3)};
}

TEST_F(LevelLinkTest, EveryLevelComesBackFromItsLink)
{
    struct Case {
        const char* name;
        void (*fill)();
    };
    // Lambdas that capture nothing convert to plain function pointers, so they can stand beside
    // fill_level_fully.
    const Case cases[] = {
        {"empty level", [] {}},
        {"any value in every field of every slot", [] { fill_level_randomly(7); }},
        {"every slot used, as a maker would", fill_level_fully},
        {"gaps, the last slots, fields of slots marked empty", [] {
             platforms[7] = {-30, 40, 2};
             // Image 0 marks the slot empty, yet its x and y have to come back too, because the
             // files are compared byte for byte.
             platforms[11] = {12, 13, 0};
             platforms[platform_slots] = {1, 2, 5};
             enemies[2] = enemy_with({{&Enemy::x, 5}, {&Enemy::type, bat_type}, {&Enemy::jump_started, -1}});
             enemies[9] = enemy_with({{&Enemy::reserved1, 1}, {&Enemy::range, -2}, {&Enemy::reserved3, int32_min}});
             enemies[enemy_slots] = enemy_with({{&Enemy::x, int32_max}, {&Enemy::y, int32_min}, {&Enemy::type, beetle_type}});
             // From this y to the 0 of the last mask is a step of 2147483648, one more than
             // int32_t can hold, so a field stored as its change from the record before is tried
             // at its extreme.
             masks[1] = {-7, int32_min, 2};
             masks[mask_slots] = {-1, 0, 0};
         }},
    };
    for (const Case& c : cases) {
        reset_world();
        c.fill();
        expect_link_round_trip(c.name);
    }
}

TEST_F(LevelLinkTest, ACutGarbledOrForeignLinkIsRefusedAndChangesNothing)
{
    platforms[3] = {100, 150, 1};
    enemies[4] = enemy_with({{&Enemy::x, 120}, {&Enemy::type, frog_type}, {&Enemy::hit_points, 2}});
    masks[2] = {30, 40, 3};
    const std::string code = level_link_code();
    const std::string original = tables_as_file(at("original.map"));
    fill_level_randomly(3);  // whatever the tables hold must stay
    // Compared once, after all the refusals, so a table changed by any one of them shows up there.
    const std::string before = tables_as_file(at("before.map"));

    auto expect_refused = [&](const std::string& link, const char* says) {
        EXPECT_NE(read_level_link(link).find(says), std::string::npos) << link << ": " << read_level_link(link);
    };
    // Grows the cut code a letter at a time: nothing after '#' is no level, a lone L is not yet
    // the L1 mark, and from two letters on the mark is whole but the level is not. The full code
    // is left out because it is valid.
    for (std::size_t kept = 0; kept < code.size(); ++kept)
        expect_refused("#" + code.substr(0, kept), kept == 0 ? "no level" : kept < 2 ? "not a Ledgeshot" : "cut short");
    // A changed letter is always refused; once past the level's length at the
    // start, as garbled.
    constexpr std::size_t length_letters = 5;
    // Starts past the L1 mark. Changing letters 2 to 4 alters the stated length, which can fail in
    // more than one way, so only the words common to those messages are expected.
    for (std::size_t at_letter = 2; at_letter < code.size(); ++at_letter) {
        std::string changed = code;
        // An A becomes B and anything else becomes A, so the letter really changes at each place.
        changed[at_letter] = changed[at_letter] == 'A' ? 'B' : 'A';
        expect_refused("#" + changed, at_letter < length_letters ? "the link" : "garbled");
    }
    // The last entry goes two letters over the limit, since the L1 mark counts towards
    // link_code_limit as well.
    const struct {
        std::string link;
        const char* says;
    } others[] = {
        {"#" + code + "AA", "garbled"},
        {"#" + code.substr(0, 9) + "%20" + code.substr(9), "garbled: '%'"},
        {"#L2" + code.substr(2), "newer Ledgeshot"},
        {"https://example.invalid/#page", "not a Ledgeshot"},
        {"http://127.0.0.1:8000/#", "no level"},
        {"#L1" + std::string(link_code_limit, 'A'), "too long"},
    };
    for (const auto& other : others)
        expect_refused(other.link, other.says);
    EXPECT_TRUE(tables_as_file(at("after.map")) == before);

    // The same code unchanged must still read, which shows that the refusals came from the changes
    // and not from the level.
    reset_world();
    EXPECT_EQ(read_level_link("  see http://x.invalid/#" + code + "\n"), "");  // blanks and anything before '#'
    EXPECT_TRUE(tables_as_file(at("back.map")) == original);
}

// Seven bits a byte, lowest first, with 0x80 set on every byte but the last: 300 gives 0xAC, 0x02.
// Zero still takes one byte.
std::vector<uint8_t> varint(uint32_t value)
{
    std::vector<uint8_t> out;
    for (; value >= 0x80; value >>= 7)
        out.push_back(static_cast<uint8_t>(value | 0x80));
    out.push_back(static_cast<uint8_t>(value));
    return out;
}

// Masks whose slots are reached by these skips, each mask at x = 1, image 1,
// after empty platform and enemy tables.
std::string masks_link(const std::vector<uint32_t>& skips)
{
    std::vector<uint8_t> tables = {0, 0};
    // Each table starts with its number of records; the two zeros above are the counts of the
    // empty platform and enemy tables.
    const std::vector<uint8_t> count = varint(static_cast<uint32_t>(skips.size()));
    tables.insert(tables.end(), count.begin(), count.end());
    bool first = true;
    // A skip counts the slots passed over since the last record. Skips of 0 and mask_slots - 2
    // land on slot 1 and then on 2 + mask_slots - 2, the last slot.
    for (uint32_t skipped : skips) {
        const std::vector<uint8_t> skip = varint(skipped);
        tables.insert(tables.end(), skip.begin(), skip.end());
        // The first byte of a record tells which fields change, bit 0 for x and bit 2 for image; y
        // is unchanged and takes no byte. Zigzag turns a change of +1 into 2.
        if (first)
            tables.insert(tables.end(), {0b101, 2, 2});  // x and image from 0 to 1, zigzagged
        else
            tables.push_back(0);  // the same as the mask before
        first = false;
    }
    return "#" + link_code_around(tables);
}

TEST_F(LevelLinkTest, RecordsReachTheFirstAndLastSlotsAndNeverOnePast)
{
    const struct {
        const char* name;
        std::vector<uint32_t> skips;
        std::vector<int32_t> slots;  // where the masks land; none when refused
    } cases[] = {
        {"first slot", {0}, {1}},
        {"last slot", {mask_slots - 1}, {mask_slots}},
        {"first and last", {0, mask_slots - 2}, {1, mask_slots}},
        {"one past the last", {mask_slots}, {}},
        {"one past after the last", {mask_slots - 1, 0}, {}},
        {"far past", {0xffffffu}, {}},
    };
    for (const auto& c : cases) {
        reset_world();
        const std::string problem = read_level_link(masks_link(c.skips));
        if (c.slots.empty()) {
            EXPECT_NE(problem.find("past the last slot"), std::string::npos) << c.name << ": " << problem;
            // In the case of skips mask_slots - 1 and 0 the first mask fits the last slot and only
            // the second runs over. The whole link is refused, so the first must not stay behind.
            EXPECT_EQ(masks[mask_slots].image, 0) << c.name;
            continue;
        }
        ASSERT_EQ(problem, "") << c.name;
        // Counting the used slots catches a mask that landed somewhere unexpected, which looking
        // at the expected slots alone would miss.
        int32_t used = 0;
        for (int32_t m = 1; m <= mask_slots; ++m)
            used += masks[m].image != 0;
        EXPECT_EQ(used, static_cast<int32_t>(c.slots.size())) << c.name;
        for (int32_t slot : c.slots)
            EXPECT_EQ(masks[slot].x, 1) << c.name << " slot " << slot;
    }
}

TEST_F(LevelLinkTest, LinkAndBuildCarryTheDefaultLevelBothWays)
{
    const ToolRun linked = run({"link", default_level_path()});
    ASSERT_EQ(linked.code, exit_ok) << linked.err;
    ASSERT_TRUE(linked.out.starts_with(std::string(default_page_address) + "#L1")) << linked.out;
    EXPECT_LT(linked.out.size(), 600u) << "the default level's link grew: " << linked.out.size();

    // The file keeps the newline that the command prints after the link, so build has to accept it
    // there; the argument below goes without it.
    write_file(at("link.txt"), linked.out);
    const ToolRun from_file = run({"build", at("link.txt"), at("from-file.map")});
    ASSERT_EQ(from_file.code, exit_ok) << from_file.err;
    const ToolRun from_argument = run({"build", linked.out.substr(0, linked.out.size() - 1), at("from-argument.map")});
    ASSERT_EQ(from_argument.code, exit_ok) << from_argument.err;
    EXPECT_TRUE(read_file(at("from-file.map")) == read_file(default_level_path()));
    EXPECT_TRUE(read_file(at("from-argument.map")) == read_file(default_level_path()));

    // Only the part before '#' may depend on the page; the code after it has to stay the same.
    const ToolRun elsewhere = run({"link", default_level_path(), "--page", "https://example.invalid/ledgeshot/"});
    EXPECT_TRUE(elsewhere.out == "https://example.invalid/ledgeshot/" + linked.out.substr(linked.out.find('#')));
}

// A link is told from a file name by its form: one far past the longest
// name the system looks up is still built.
TEST_F(LevelLinkTest, BuildTakesALinkOfThousandsOfLettersOnTheCommandLine)
{
    std::mt19937 random(5);
    auto between = [&](int32_t low, int32_t high) { return std::uniform_int_distribution<int32_t>(low, high)(random); };
    for (int32_t n = 1; n <= 400; ++n)
        platforms[n] = {between(-2000, 60000), between(-400, 220), between(1, 5)};
    for (int32_t n = 1; n <= 200; ++n)
        enemies[n] = enemy_with({{&Enemy::x, between(0, 60000)}, {&Enemy::y, between(-400, 220)}, {&Enemy::type, between(1, 5)}});
    // Also writes long.map, which the link command below reads.
    const std::string level = tables_as_file(at("long.map"));
    const ToolRun linked = run({"link", at("long.map")});
    ASSERT_EQ(linked.code, exit_ok) << linked.err;
    const std::string link = linked.out.substr(0, linked.out.size() - 1);
    // Keeps the test to its purpose: a shorter link might pass for an ordinary file name.
    ASSERT_GT(link.size(), 6000u);

    const ToolRun built = run({"build", link, at("back.map")});
    ASSERT_EQ(built.code, exit_ok) << built.err;
    EXPECT_TRUE(read_file(at("back.map")) == level);
}

TEST_F(LevelLinkTest, BuildRefusesABadLinkAndKeepsTheFileItWouldReplace)
{
    const std::string link = run({"link", default_level_path()}).out;
    write_file(at("level.map"), "mine");
    write_file(at("cut.txt"), link.substr(0, link.size() / 2));
    // One bad link comes through a file, cut in half, and the other straight from the command line
    // with a single letter replaced.
    for (const std::string& source : {at("cut.txt"), link.substr(0, 40) + "*" + link.substr(41)}) {
        const ToolRun built = run({"build", source, at("level.map")});
        EXPECT_EQ(built.code, exit_failed) << source;
        EXPECT_NE(built.err.find("level.map was not written"), std::string::npos) << built.err;
    }
    // The old contents must survive both attempts, so a link has to be found good before the
    // target is opened for writing.
    EXPECT_EQ(read_file(at("level.map")), "mine");
}

TEST_F(LevelLinkTest, LinkRefusesWhatThePageWouldNotPlay)
{
    platforms[1] = {0, 0, 9};
    platforms[2] = {40, 0, 1};
    // Called for the file it writes; the returned bytes are not needed.
    tables_as_file(at("bad.map"));
    write_file(at("level.txt"), "platform x=1 y=2 image=1\n");
    struct {
        std::string file;
        const char* says;
    } const cases[] = {
        {at("bad.map"), "no link made"},
        {at("level.txt"), "text form"},
        {at("missing.map"), "missing.map"},
    };
    for (const auto& c : cases) {
        const ToolRun linked = run({"link", c.file});
        EXPECT_EQ(linked.code, exit_failed) << c.file;
        // Nothing may reach standard output on failure, or a script that captures it would take
        // the text for a link.
        EXPECT_EQ(linked.out, "");
        EXPECT_NE(linked.err.find(c.says), std::string::npos) << linked.err;
    }
}

}  // namespace
