// ledgeshot-edit's level document: slots, the history, and saving exactly
// what ledgeshot-level build writes for the same content.
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include <sys/stat.h>

#include <gtest/gtest.h>

#include "level_commands.h"
#include "level_document.h"
#include "try_level.h"
#include "support/game_test.h"
#include "support/spine_files.h"
#include "world/level_file.h"
#include "world/world.h"

namespace {

namespace fs = std::filesystem;

// Builds the text form into a level file with the level tool.
std::string build(const ScratchDir& dir, const std::string& name, const std::string& text)
{
    const std::string text_path = dir.write(name + ".txt", text);
    const std::string map_path = (dir.path() / (name + ".map")).string();
    std::FILE* quiet = std::tmpfile();
    EXPECT_EQ(run_level_tool({"build", text_path, map_path}, quiet, quiet), exit_ok);
    std::fclose(quiet);
    return map_path;
}

// A level with things the editor must carry through untouched: an enemy in
// the middle of its pattern, reserved fields, a slot past the drawn ones, and
// an empty slot that still holds numbers.
constexpr char start_level[] =
    "platform 1 x=100 y=150 image=2\n"
    "platform 2 x=300 y=100 image=1\n"
    "platform 4 x=-50 y=20 image=5\n"
    "platform 6 x=7 y=8 image=0\n"
    "enemy 1 x=120 y=0 type=1 hit_points=2 started=1 offset=3 min_offset=-4 max_offset=9 reserved2=77\n"
    "enemy 4999 x=5 y=6 type=3\n"
    "mask 1 x=0 y=202 image=1\n";

class LevelEditorTest : public GameTest {
protected:
    ScratchDir dir;
    LevelDocument document;

    std::string open_start_level()
    {
        const std::string path = build(dir, "level", start_level);
        EXPECT_EQ(document.open(path), "");
        return path;
    }
};

TEST_F(LevelEditorTest, SavingWritesWhatBuildWritesForTheSameContent)
{
    const std::string path = open_start_level();
    // Place a platform and an enemy, move one, delete one, undo the delete.
    std::optional<Thing> platform = document.place(Kind::platform, 4, 200, 186);
    std::optional<Thing> enemy = document.place(Kind::enemy, 2, 400, 190);
    ASSERT_TRUE(platform && enemy);
    EXPECT_EQ(*platform, (Thing{Kind::platform, 3}));
    EXPECT_EQ(*enemy, (Thing{Kind::enemy, 2}));
    Fields moved = fields_of({Kind::platform, 2});
    moved[field_x] = 320;
    moved[field_y] = 96;
    document.change({Kind::platform, 2}, moved);
    document.remove({Kind::mask, 1});
    document.remove({Kind::enemy, 1});
    ASSERT_TRUE(document.undo());
    ASSERT_EQ(document.save(), "");
    EXPECT_FALSE(document.unsaved());

    const std::string expected = build(dir, "expected",
        "platform 1 x=100 y=150 image=2\n"
        "platform 2 x=320 y=96 image=1\n"
        "platform 3 x=200 y=186 image=4\n"
        "platform 4 x=-50 y=20 image=5\n"
        "platform 6 x=7 y=8 image=0\n"
        "enemy 1 x=120 y=0 type=1 hit_points=2 started=1 offset=3 min_offset=-4 max_offset=9 reserved2=77\n"
        "enemy 2 x=400 y=190 type=2\n"
        "enemy 4999 x=5 y=6 type=3\n");
    EXPECT_TRUE(read_whole_file(path) == read_whole_file(expected));
    // Nothing but the level itself is left in the folder.
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir.path()))
        names.insert(entry.path().filename().string());
    EXPECT_EQ(names, (std::set<std::string>{"expected.map", "expected.txt", "level.map", "level.txt"}));
}

TEST_F(LevelEditorTest, NewThingsTakeTheLowestFreeSlotAndAFullTableTakesNone)
{
    open_start_level();
    // Slot 3 is free, and slot 6 holds numbers under an image of 0: free too.
    EXPECT_EQ(document.place(Kind::platform, 1, 0, 0)->slot, 3);
    EXPECT_EQ(document.place(Kind::platform, 1, 0, 0)->slot, 5);
    EXPECT_EQ(document.place(Kind::platform, 1, 0, 0)->slot, 6);
    EXPECT_EQ(fields_of({Kind::platform, 6}), (Fields{0, 0, 1}));
    document.remove({Kind::platform, 2});
    EXPECT_EQ(document.copy({Kind::platform, 1}, 40, 50)->slot, 2);
    EXPECT_EQ(fields_of({Kind::platform, 2}), (Fields{40, 50, 2}));
    // A copied enemy keeps every field but its place.
    std::optional<Thing> copied = document.copy({Kind::enemy, 1}, -8, 16);
    ASSERT_TRUE(copied);
    Fields expected = fields_of({Kind::enemy, 1});
    expected[field_x] = -8;
    expected[field_y] = 16;
    EXPECT_EQ(fields_of(*copied), expected);

    for (int32_t slot = 1; slot <= mask_slots; ++slot)
        masks[slot].image = 3;
    const uint64_t version = document.version();
    EXPECT_FALSE(document.place(Kind::mask, 1, 0, 0));
    EXPECT_FALSE(document.copy({Kind::mask, 1}, 0, 0));
    EXPECT_EQ(document.version(), version);
}

TEST_F(LevelEditorTest, UndoAndRedoWalkEveryChangeAndTrackWhatIsSaved)
{
    open_start_level();
    const Fields original = fields_of({Kind::platform, 1});
    EXPECT_FALSE(document.unsaved());
    EXPECT_FALSE(document.undo());

    // A drag is shown live and becomes one step when it ends.
    Fields dragged = original;
    for (int32_t x = 101; x <= 140; ++x) {
        dragged[field_x] = x;
        LevelDocument::show({Kind::platform, 1}, dragged);
    }
    document.change_from({Kind::platform, 1}, original, dragged);
    document.place(Kind::mask, 2, 1, 2);
    EXPECT_TRUE(document.unsaved());
    ASSERT_EQ(document.save(), "");

    ASSERT_TRUE(document.undo());
    EXPECT_FALSE(holds_something({Kind::mask, 2}));
    EXPECT_TRUE(document.unsaved());
    ASSERT_TRUE(document.undo());
    EXPECT_EQ(fields_of({Kind::platform, 1}), original);
    ASSERT_TRUE(document.redo());
    ASSERT_TRUE(document.redo());
    EXPECT_FALSE(document.redo());
    EXPECT_EQ(fields_of({Kind::platform, 1}), dragged);
    EXPECT_TRUE(holds_something({Kind::mask, 2}));
    EXPECT_FALSE(document.unsaved());  // back where it was saved

    // A change that changes nothing is no step; a new change drops what was undone.
    document.change({Kind::platform, 1}, dragged);
    ASSERT_TRUE(document.undo());
    document.remove({Kind::platform, 4});
    EXPECT_FALSE(document.redo());
    ASSERT_TRUE(document.undo());
    EXPECT_TRUE(document.unsaved());  // the saved state is no longer in the history
    EXPECT_TRUE(holds_something({Kind::platform, 4}));
}

TEST_F(LevelEditorTest, AMissingFileIsAnEmptyLevelWrittenOnlyBySaving)
{
    platforms[1] = {1, 2, 3};  // left over from before: the new level is empty
    const std::string path = (dir.path() / "new.map").string();
    ASSERT_EQ(document.open(path), "");
    EXPECT_FALSE(holds_something({Kind::platform, 1}));
    EXPECT_FALSE(fs::exists(path));
    document.place(Kind::platform, 1, 0, 0);
    ASSERT_EQ(document.save(), "");
    EXPECT_EQ(fs::file_size(path), level_file_bytes);
}

TEST_F(LevelEditorTest, FilesThatCannotBeReadOrWrittenAreReportedAndLeftAsTheyWere)
{
    EXPECT_NE(document.open(dir.path().string()), "");  // a folder

    const std::string path = open_start_level();
    const std::string before = read_whole_file(path);
    fs::remove(path);
    fs::create_directory(path);  // the target has become a folder
    document.place(Kind::platform, 1, 0, 0);
    EXPECT_NE(document.save(), "");
    EXPECT_TRUE(document.unsaved());
    EXPECT_TRUE(fs::is_directory(path));
    fs::remove(path);
    dir.write("level.map", before);

    LevelDocument elsewhere;
    ASSERT_EQ(elsewhere.open((dir.path() / "gone" / "level.map").string()), "");
    elsewhere.place(Kind::platform, 1, 0, 0);
    EXPECT_NE(elsewhere.save(), "");
    EXPECT_TRUE(elsewhere.unsaved());
}

TEST_F(LevelEditorTest, NoticesTellOfUndrawnSlotsAndAShortFile)
{
    open_start_level();
    std::vector<std::string> notices = document.notices();
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_NE(notices[0].find("1 enemy(ies) past slot 1000"), std::string::npos) << notices[0];
    document.remove({Kind::enemy, 4999});
    EXPECT_TRUE(document.notices().empty());

    const std::string short_path = dir.write("short.map", std::string(80, '\0'));
    ASSERT_EQ(document.open(short_path), "");
    notices = document.notices();
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_NE(notices[0].find("80 bytes"), std::string::npos) << notices[0];
}

// Try it runs a stand-in for the game that reports the folder it finds.
TEST_F(LevelEditorTest, TryItRunsTheGameInAFolderOfItsOwnAndRemovesIt)
{
    open_start_level();
    document.place(Kind::platform, 3, 11, 22);
    fs::create_directories(dir.path() / "pictures" / "images");
    dir.write("pictures/images/plat1.bmp", "picture");
    const std::string config = dir.write("config.cfg", "xres,800");
    const std::string report = (dir.path() / "report.txt").string();
    const std::string game = dir.write("game.sh",
        "#!/bin/sh\n"
        "{ pwd; ls; cat config.cfg; echo; cat images/plat1.bmp; echo; wc -c <map1.map; } >'" + report + "'\n"
        "exit 3\n");
    chmod(game.c_str(), 0755);
    setenv("TMPDIR", (dir.path()).c_str(), 1);

    const TryOutcome outcome = try_level(game, (dir.path() / "pictures").string(), config, std::nullopt);
    EXPECT_EQ(outcome.error, "");
    EXPECT_EQ(outcome.exit_code, 3);
    const std::string seen = read_whole_file(report);
    EXPECT_NE(seen.find("/ledgeshot-try-"), std::string::npos) << seen;
    EXPECT_NE(seen.find("config.cfg\nimages\nmap1.map\nxres,800\npicture\n412000"), std::string::npos) << seen;
    // The folder is gone; the pictures it linked to are not.
    for (const auto& entry : fs::directory_iterator(dir.path()))
        EXPECT_EQ(entry.path().filename().string().find("ledgeshot-try-"), std::string::npos);
    EXPECT_TRUE(fs::exists(dir.path() / "pictures" / "images" / "plat1.bmp"));
    EXPECT_TRUE(document.unsaved());

    const TryOutcome missing = try_level((dir.path() / "no-game").string(), (dir.path() / "pictures").string(),
                                         std::nullopt, std::nullopt);
    EXPECT_NE(missing.error, "");
    unsetenv("TMPDIR");
}

} // namespace
