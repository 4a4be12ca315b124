// SPDX-License-Identifier: GPL-3.0-or-later
// ledgeshot-level dump, and dump and build as a round trip: every field of every record comes back.
#include "support/level_command_test.h"

namespace {

// Checks that a level survives being dumped to text and built again, and pins the exact text that
// dump prints. Levels are set up directly in the global slot tables, which expect_round_trip and
// tables_as_file then work from, so the tables must be filled first and cleared between cases.
class LevelDumpTest : public LevelCommandTest {};

TEST_F(LevelDumpTest, EveryFieldOfEveryRecordSurvivesDumpAndBuild)
{
    fill_level_randomly(7);
    platforms[1].image = 1;  // one thing the game draws makes it a level, not noise
    expect_round_trip();
}

TEST_F(LevelDumpTest, SparseAndEdgeLevelsSurviveDumpAndBuild)
{
    struct Case {
        const char* name;
        // A plain function pointer is enough, because the lambdas capture nothing and write only
        // to the global tables.
        void (*fill)();
    };
    const Case cases[] = {
        {"empty level", [] {}},
        {"gaps between used slots", [] {
             platforms[3] = {10, 20, 1};
             platforms[7] = {-30, 40, 2};
             enemies[2] = enemy_with({{&Enemy::x, 5}, {&Enemy::y, 6}, {&Enemy::type, bat_type}});
             enemies[4999] = enemy_with({{&Enemy::x, 1}, {&Enemy::type, frog_type}});
             masks[500] = {0, 0, 3};
         }},
        {"last slot of each table", [] {
             // Slots count from 1, so the table size itself is the index of the last slot.
             platforms[platform_slots] = {1, 2, 5};
             enemies[enemy_slots] = enemy_with({{&Enemy::x, 3}, {&Enemy::type, beetle_type}});
             masks[mask_slots] = {4, 5, 1};
         }},
        {"negative and extreme numbers", [] {
             platforms[1] = {int32_min, -1, int32_max};
             enemies[1] = enemy_with({{&Enemy::x, -2000}, {&Enemy::y, int32_min}, {&Enemy::facing, -1}, {&Enemy::type, bird_type}, {&Enemy::max_offset, int32_max}});
             masks[1] = {-7, int32_min, 2};
         }},
        {"reserved and state fields, in slots that are empty", [] {
             // Type 0 or image 0 marks a slot as empty, but its other numbers must still come
             // back; a dump that skipped empty slots outright would lose them.
             enemies[9] = enemy_with({{&Enemy::reserved1, 1}, {&Enemy::range, -2}, {&Enemy::reserved2, 3}, {&Enemy::reserved3, int32_min}});
             enemies[10] = enemy_with({{&Enemy::offset, 4}, {&Enemy::started, 5}, {&Enemy::moving_right, 6}, {&Enemy::min_offset, 7}, {&Enemy::jumping, 8}, {&Enemy::jump_started, 9}});
             platforms[11] = {12, 13, 0};
             masks[12] = {-1, 0, 0};
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this, slots filled by an earlier case would remain and blur which case failed.
        reset_world();
        c.fill();
        expect_round_trip();
    }
}

TEST_F(LevelDumpTest, DumpShowsSlotsAndOnlyNonZeroFields)
{
    platforms[4] = {0, -5, 2};
    enemies[2] = enemy_with({{&Enemy::x, 7}, {&Enemy::type, beetle_type}, {&Enemy::hit_points, 3}, {&Enemy::jump_started, 1}});
    masks[1000] = {1, 2, 3};
    tables_as_file(at("level.map"));
    ToolRun dumped = run({"dump", at("level.map")});
    EXPECT_EQ(dumped.code, exit_ok);
    // Skips the first line of the dump and compares the rest. Zero fields are left out, so
    // platform 4 shows no x and enemy 2 no y or facing, while the slot number is printed.
    EXPECT_EQ(dumped.out.substr(dumped.out.find('\n') + 1),
              "platform 4 y=-5 image=2\n"
              "enemy 2 x=7 type=1 hit_points=3 jump_started=1\n"
              "mask 1000 x=1 y=2 image=3\n");
    EXPECT_EQ(dumped.err, "");
}

}  // namespace
