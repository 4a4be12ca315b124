// SPDX-License-Identifier: GPL-3.0-or-later
// The flow around a run: the folder made for it, the progress kept after it
// and the tally's choices.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "front_progress.h"
#include "front_tally.h"
#include "level_run.h"
#include "support/scratch_files.h"
#include "world/level_file.h"
#include "world/world.h"

namespace fs = std::filesystem;

namespace {

// Checks what surrounds a run in the order it happens: filling the run's folder from a RunSource,
// merging its RunTally into the kept bests, and wording the tally shown afterwards. The folder and
// progress tests work on real files in a ScratchDir, while the tally test builds its values in
// memory. The folder test also writes the global platforms, so it calls reset_world first.
TEST(RunFolder, HoldsTheLevelThePlayersSettingsSoundsAndSceneryAndTheGoal)
{
    ScratchDir dir;
    const fs::path player = dir.path() / "player";
    fs::create_directories(player / "images");
    fs::create_directories(player / "sounds");
    fs::create_directories(player / "sceneries" / "night");
    dir.write("player/images/plat1.bmp", "plain ledge");
    dir.write("player/images/image1.bmp", "plain sky");
    dir.write("player/sceneries/night/image1.bmp", "night sky");
    for (const char* name : {"config.cfg", "input.cfg", "pad.cfg", "sound.cfg", "window.cfg"})
        dir.write(std::string("player/") + name, name);
    reset_world();
    platforms[1] = {10, 20, 1};

    RunSource source;
    source.pictures = player;
    source.settings = folder_settings(player);
    source.scenery = "night";
    source.goal = RunGoal{2440, 90, 48, 128, result_file};
    const fs::path run = dir.path() / "run";
    fs::create_directory(run);
    ASSERT_EQ(fill_run_folder(run, source), "");
    for (const char* name : {"config.cfg", "input.cfg", "pad.cfg", "sound.cfg", "window.cfg"})
        EXPECT_EQ(read_whole_file(run / name), name);
    // The scenery replaces pictures of the same name and leaves the rest: night has its own
    // image1.bmp but no plat1.bmp, so that one comes from the plain images.
    EXPECT_EQ(read_whole_file(run / "images" / "image1.bmp"), "night sky");
    EXPECT_EQ(read_whole_file(run / "images" / "plat1.bmp"), "plain ledge");
    EXPECT_TRUE(fs::is_symlink(run / "sounds"));
    EXPECT_EQ(fs::file_size(run / "map1.map"), level_file_bytes);
    const std::optional<RunGoal> goal = read_run_goal((run / run_file).c_str());
    ASSERT_TRUE(goal);
    EXPECT_EQ(goal->x, 2440);
    EXPECT_FALSE(run_result(run, source));  // the game has not written one

    // A scenery that is not there, or names a path, keeps the plain pictures; no goal, no run file.
    for (const char* scenery : {"dusk", "../player/images"}) {
        const fs::path plain = dir.path() / (std::string("plain-") + (scenery[0] == '.' ? "path" : scenery));
        fs::create_directory(plain);
        source.scenery = scenery;
        source.goal.reset();
        ASSERT_EQ(fill_run_folder(plain, source), "");
        EXPECT_EQ(read_whole_file(plain / "images" / "image1.bmp"), "plain sky") << scenery;
        EXPECT_FALSE(fs::exists(plain / run_file)) << scenery;
    }
}

TEST(Progress, KeepsEachLevelsBestsAndReadsBackWhatItWrote)
{
    ScratchDir dir;
    const fs::path file = dir.path() / progress_file;
    Progress progress;
    // The key joins the pack's name to the level file's name without folder or extension, in lower
    // case, with the space and the comma turned into underscores. Commas part the fields of a
    // progress line, so one left in the key would spoil that line.
    const std::string key = progress_key("pack", "/some/where/01-First Steps,.map");
    EXPECT_EQ(key, "pack/01-first_steps_");

    const RunTally first{RunOutcome::reached, 400, 30, 13, 2, 50, 3, 0};
    EXPECT_TRUE(add_run(progress, key, first).first);
    const RunTally died{RunOutcome::died, 100, 90, 0, 15, 20, 1, 2};
    EXPECT_FALSE(add_run(progress, key, died).any());  // only a win counts
    const RunTally faster{RunOutcome::reached, 350, 20, 12, 3, 50, 2, 1};
    const NewBests news = add_run(progress, key, faster);
    EXPECT_TRUE(news.frames);
    EXPECT_FALSE(news.score || news.hits || news.first);
    // Each best is kept on its own and may come from a different run: 350 frames from the faster
    // one, but score 30 and 2 hits from the first, against 20 and 3.
    EXPECT_EQ(progress[key], (LevelBest{350, 30, 2}));

    progress["levels/mine"] = {99, 0, 0};
    ASSERT_EQ(write_progress(file, progress), "");
    EXPECT_EQ(read_progress(file), progress);

    // Lines it cannot read are passed over; a huge or foreign file is no progress at all.
    dir.write(progress_file, "level, pack/a, 1, 2, 3\nlevel, pack/b, x\nlevel, pack/c, -1, 2, 3\nnoise\n");
    // A bad line costs no more than itself: pack/b has a word for a number and pack/c a negative
    // one, yet pack/a before them survives.
    EXPECT_EQ(read_progress(file), (Progress{{"pack/a", {1, 2, 3}}}));
    // The first line is well formed, so the size alone must turn the file away: its 23 bytes come
    // on top of a full limit of newlines.
    dir.write(progress_file, "level, pack/a, 1, 2, 3\n" + std::string(progress_file_limit, '\n'));
    EXPECT_TRUE(read_progress(file).empty());
    // mkfifo fails on a path that exists, so the regular file has to go first.
    fs::remove(file);
    ASSERT_EQ(mkfifo(file.c_str(), 0600), 0);  // would hang a reader that waited on it
    EXPECT_TRUE(read_progress(file).empty());
}

TEST(Tally, OffersNextAfterAWinAndTryAgainFirstAfterADeath)
{
    const auto choices = [](RunOutcome outcome, bool has_next) {
        Tally tally;
        tally.run.outcome = outcome;
        tally.has_next = has_next;
        std::string labels;
        for (const TallyItem& item : tally_items(tally))
            labels += (labels.empty() ? "" : ", ") + item.label;
        return labels;
    };
    EXPECT_EQ(choices(RunOutcome::reached, true), "Next level, Again, Menu");
    EXPECT_EQ(choices(RunOutcome::reached, false), "Again, Menu");  // the pack's last level
    EXPECT_EQ(choices(RunOutcome::died, true), "Try again, Menu");

    Tally tally;
    tally.run = {RunOutcome::reached, 336, 20, 15, 0, 40, 2, 1};
    tally.enemies = 3;
    tally.best = LevelBest{336, 30, 0};
    tally.news.frames = true;
    const std::vector<std::string> lines = tally_lines(tally);
    ASSERT_EQ(lines.size(), 4u);
    // Thirty frames make a second: 336 / 30 = 11.2. The best already equals this run's time, so
    // the news flag is what tells the line to say it is new.
    EXPECT_EQ(lines[0], "Time 11.2 s   best 11.2 s   new best");
    EXPECT_EQ(lines[1], "Score 20   best 30");
    EXPECT_EQ(lines[3], "Enemies 2 of 3");
}

}  // namespace
