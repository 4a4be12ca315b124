// SPDX-License-Identifier: GPL-3.0-or-later
// ledgeshot-edit's level document: slots, the history, and saving exactly
// what ledgeshot-level build writes for the same content.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <sys/stat.h>

#include <gtest/gtest.h>

#include "level_commands.h"
#include "editor.h"
#include "gameplay/enemy_kinds.h"
#include "gameplay/platform_index.h"
#include "graphics/images.h"
#include "level_document.h"
#include "name_field.h"
#include "run_folder.h"
#include "safe_file.h"
#include "support/game_test.h"
#include "support/scratch_files.h"
#include "support/sdl_events.h"
#include "world/level_file.h"
#include "world/world.h"

namespace {

namespace fs = std::filesystem;

// Builds the text form into a level file with ledgeshot-level.
std::string build(const ScratchDir& dir, const std::string& name, const std::string& text)
{
    const std::string text_path = dir.write(name + ".txt", text);
    const std::string map_path = (dir.path() / (name + ".map")).string();
    std::FILE* quiet = std::tmpfile();
    EXPECT_EQ(run_ledgeshot_level({"build", text_path, map_path}, quiet, quiet), exit_ok);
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
    std::optional<Thing> enemy = document.place(Kind::enemy, frog_type, 400, 190);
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

// A level maker's text is never lost: it opens as the level it describes,
// is saved as text, and its first save keeps it as it was.
TEST_F(LevelEditorTest, ALevelsTextIsEditedAsTextAndKeptAsItWas)
{
    const std::string original = std::string("# my first level: keep this comment\n") + start_level;
    const std::string path = dir.write("mine.txt", original);
    ASSERT_EQ(document.open(path), "");
    EXPECT_EQ(document.form(), LevelForm::text);
    EXPECT_EQ(platforms[2].x, 300);
    EXPECT_EQ(enemies[1].reserved2, 77);
    const std::vector<std::string> notices = document.notices();
    EXPECT_TRUE(std::any_of(notices.begin(), notices.end(),
                            [](const std::string& notice) { return notice.find("mine.txt.bak") != std::string::npos; }));

    // Opened and closed without a save: not a byte changes.
    EXPECT_EQ(read_whole_file(path), original);

    document.place(Kind::platform, 4, 200, 186);
    ASSERT_EQ(document.save(), "");
    EXPECT_EQ(document.kept_original(), path + ".bak");
    EXPECT_EQ(read_whole_file(path + ".bak"), original);
    // What was saved is the text, which builds to what the tables hold.
    const std::string saved = read_whole_file(path);
    ASSERT_EQ(saved.rfind("# my first level: keep this comment\n", 0), 0u) << saved;
    EXPECT_NE(saved.find("platform 3 x=200 y=186 image=4"), std::string::npos) << saved;
    const std::string rebuilt = build(dir, "rebuilt", saved);
    const std::string from_tables = (dir.path() / "tables.map").string();
    LevelDocument copy;
    ASSERT_EQ(copy.open((dir.path() / "mine.txt").string()), "");
    ASSERT_EQ(copy.save_as(from_tables), "");
    EXPECT_TRUE(read_whole_file(rebuilt) == read_whole_file(from_tables));

    // Later saves, and later sessions on the editor's own text, keep no more copies.
    document.place(Kind::mask, 2, 0, 0);
    ASSERT_EQ(document.save(), "");
    EXPECT_EQ(document.kept_original(), "");
    LevelDocument again;
    ASSERT_EQ(again.open(path), "");
    again.place(Kind::mask, 1, 8, 8);
    ASSERT_EQ(again.save(), "");
    EXPECT_EQ(again.kept_original(), "");
    EXPECT_EQ(read_whole_file(path + ".bak"), original);
    // A text changed by hand again is kept beside the first copy, never over it.
    dir.write("mine.txt", read_whole_file(path) + "platform 9   x=5 y=5 image=1\n");
    ASSERT_EQ(again.open(path), "");
    again.place(Kind::mask, 1, 16, 16);
    ASSERT_EQ(again.save(), "");
    EXPECT_EQ(again.kept_original(), path + ".bak2");
    EXPECT_EQ(read_whole_file(path + ".bak"), original);
}

// The level maker's words survive a save: the header, every comment before
// a record or at its line's end, where it stood; the heading of a record that
// is gone goes on before the next one.
TEST_F(LevelEditorTest, SavingATextKeepsItsHeaderAndCommentsInTheirPlaces)
{
    const std::string path = dir.write("mine.txt",
                                       "# SPDX-License-Identifier: GPL-3.0-or-later\n"
                                       "# name: Mine\n"
                                       "# about: Two ledges and a bat.\n"
                                       "# walls: 1\n"
                                       "\n"
                                       "# --- the start ---\n"
                                       "platform x=100 y=150 image=2   # first step\n"
                                       "enemy x=120 y=0 type=2\n"
                                       "\n"
                                       "# --- the wall ---\n"
                                       "platform x=840 y=42 image=5\n"
                                       "platform x=620 y=100 image=1  # the way over\n"
                                       "# the end\n");
    ASSERT_EQ(document.open(path), "");
    document.remove({Kind::platform, 2});
    document.place(Kind::mask, 1, 0, 202);
    ASSERT_EQ(document.save(), "");
    const std::string saved = "# SPDX-License-Identifier: GPL-3.0-or-later\n"
                              "# name: Mine\n"
                              "# about: Two ledges and a bat.\n"
                              "# walls: 1\n"
                              "\n"
                              "# --- the start ---\n"
                              "platform 1 x=100 y=150 image=2  # first step\n"
                              "enemy 1 x=120 type=2\n"
                              "\n"
                              "# --- the wall ---\n"
                              "platform 3 x=620 y=100 image=1  # the way over\n"
                              "mask 1 y=202 image=1\n"
                              "# the end\n";
    EXPECT_EQ(read_whole_file(path), saved);

    // The editor's own text reads back as it was written, and Save As keeps it too.
    LevelDocument again;
    ASSERT_EQ(again.open(path), "");
    EXPECT_TRUE(again.notices().empty());
    const std::string copy = (dir.path() / "copy.txt").string();
    ASSERT_EQ(again.save_as(copy), "");
    EXPECT_EQ(read_whole_file(copy), saved);

    // A comment goes with its thing: not onto a new one in its slot, back with an undo.
    again.remove({Kind::platform, 3});
    again.place(Kind::platform, 1, 500, 100);  // into slot 2, empty since the first save
    again.place(Kind::platform, 1, 700, 100);
    ASSERT_EQ(again.save(), "");
    EXPECT_NE(read_whole_file(copy).find("platform 3 x=700 y=100 image=1\n"), std::string::npos) << read_whole_file(copy);
    for (int step = 0; step < 3; ++step)
        again.undo();
    ASSERT_EQ(again.save(), "");
    EXPECT_EQ(read_whole_file(copy), saved);
    again.redo();
    ASSERT_EQ(again.save(), "");
    EXPECT_EQ(read_whole_file(copy).find("the way over"), std::string::npos) << read_whole_file(copy);
}

TEST_F(LevelEditorTest, TextMistakesAndNoiseAreRefusedWithWhereTheyStand)
{
    const std::string bad = dir.write("bad.txt", "platform x=1 y=2 image=1\nplatform x=one\n");
    EXPECT_NE(document.open(bad), "");
    ASSERT_EQ(document.text_mistakes().size(), 1u);
    EXPECT_EQ(document.text_mistakes()[0].rfind(bad + ":2: ", 0), 0u) << document.text_mistakes()[0];
    EXPECT_EQ(read_whole_file(bad), "platform x=1 y=2 image=1\nplatform x=one\n");

    const std::string noise = dir.write("noise.map", std::string(300, '\x01'));
    const std::string error = document.open(noise);
    EXPECT_NE(error.find("neither a level file nor a level's text form"), std::string::npos) << error;
}

TEST_F(LevelEditorTest, SaveAsWritesANewFileInTheFormItsNameAsksForAndNeverReplacesOne)
{
    const std::string path = open_start_level();
    const std::string level_bytes = read_whole_file(path);
    document.place(Kind::platform, 1, 0, 0);
    EXPECT_NE(document.save_as(path).find("is there already"), std::string::npos);
    EXPECT_TRUE(document.unsaved());
    EXPECT_TRUE(read_whole_file(path) == level_bytes);

    const std::string as_text = (dir.path() / "shared.txt").string();
    ASSERT_EQ(document.save_as(as_text), "");
    EXPECT_FALSE(document.unsaved());
    EXPECT_EQ(document.path(), as_text);
    EXPECT_EQ(document.form(), LevelForm::text);
    EXPECT_TRUE(read_whole_file(path) == level_bytes);  // the level it was stays as it was
    ASSERT_EQ(read_whole_file(as_text).rfind("# Ledgeshot level", 0), 0u);

    const std::string as_map = (dir.path() / "other.map").string();
    ASSERT_EQ(document.save_as(as_map), "");
    EXPECT_EQ(fs::file_size(as_map), level_file_bytes);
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
    const std::string huge = dir.write("huge.txt", "platform 1 x=1 image=1\n" + std::string(5000, ' '));
    fs::resize_file(huge, uint64_t{1} << 30);
    EXPECT_NE(document.open(huge).find("a level's text may be: not read"), std::string::npos);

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
    EXPECT_EQ(notices[0], "1 enemy past slot 1000: the game does not draw it");
    document.remove({Kind::enemy, 4999});
    EXPECT_TRUE(document.notices().empty());

    const std::string short_path = dir.write("short.map", std::string(80, '\0'));
    ASSERT_EQ(document.open(short_path), "");
    notices = document.notices();
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_NE(notices[0].find("80 bytes"), std::string::npos) << notices[0];
}

// The game's platform searches see each edit, its undo and its redo.
TEST_F(LevelEditorTest, EditsReachThePlatformIndex)
{
    platform_images[2] = make_surface(20, 10);
    note_pictures_changed();
    open_start_level();
    auto found_near = [](int64_t x) {
        refresh_platform_index();
        std::span<const int32_t> found = platforms_reaching(x, x + 1);
        return std::vector<int32_t>(found.begin(), found.end());
    };
    EXPECT_EQ(found_near(105), std::vector<int32_t>{1});
    Fields moved = fields_of({Kind::platform, 1});
    moved[field_x] = 2000;
    document.change({Kind::platform, 1}, moved);
    EXPECT_TRUE(found_near(105).empty());
    EXPECT_EQ(found_near(2005), std::vector<int32_t>{1});
    ASSERT_TRUE(document.undo());
    EXPECT_EQ(found_near(105), std::vector<int32_t>{1});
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

    fs::create_directories(dir.path() / "pictures" / "sounds");
    RunSource source;
    source.pictures = dir.path() / "pictures";
    source.settings = {config};
    const TryOutcome outcome = try_level(game, source);
    EXPECT_EQ(outcome.error, "");
    EXPECT_EQ(outcome.exit_code, 3);
    const std::string seen = read_whole_file(report);
    EXPECT_NE(seen.find("/ledgeshot-run-"), std::string::npos) << seen;
    EXPECT_NE(seen.find("config.cfg\nimages\nmap1.map\nsounds\nxres,800\npicture\n412000"), std::string::npos) << seen;
    // The folder is gone; the pictures it linked to are not.
    for (const auto& entry : fs::directory_iterator(dir.path()))
        EXPECT_EQ(entry.path().filename().string().find("ledgeshot-run-"), std::string::npos);
    EXPECT_TRUE(fs::exists(dir.path() / "pictures" / "images" / "plat1.bmp"));
    EXPECT_TRUE(document.unsaved());

    source.settings.clear();
    const TryOutcome missing = try_level((dir.path() / "no-game").string(), source);
    EXPECT_NE(missing.error, "");
    unsetenv("TMPDIR");
}

} // namespace

namespace {

// The editor's window driven by SDL events as a level maker makes them, on
// pictures of known sizes. At Home, window (x, y) shows world (x - 320, y - 93).
class EditorInputTest : public LevelEditorTest {
protected:
    static constexpr int home_x = 320;
    static constexpr int home_y = 93;
    std::optional<Editor> editor;

    void SetUp() override
    {
        LevelEditorTest::SetUp();
        for (int i = 1; i <= 5; ++i)
            platform_images[i] = make_surface(64, 16);
        for (int t = 1; t <= 5; ++t)
            for (int f = 1; f <= 4; ++f)
                enemy_images[t][f] = make_surface(32, 24);
        for (int i = 1; i <= 3; ++i)
            mask_images[i] = make_surface(24, 24);
        for (int i = 1; i <= 16; ++i)
            player_images[i] = make_surface(32, 48);
        ASSERT_EQ(document.open((dir.path() / "level.map").string()), "");
        editor.emplace(document, 640, 480, TrySetup{});
    }

    void key(SDLKey sym, SDLMod mod = KMOD_NONE)
    {
        editor->handle(key_event(sym, true, mod));
    }

    // A key as SDL gives it with SDL_EnableUNICODE on: the letter in the unicode field.
    void letters(const std::u16string& typed)
    {
        for (const char16_t letter : typed) {
            SDL_Event event = key_event(letter < 0x80 ? static_cast<SDLKey>(letter) : SDLK_WORLD_81);
            event.key.keysym.unicode = letter;
            editor->handle(event);
        }
    }

    void button(Uint8 type, Uint8 which, int x, int y)
    {
        editor->handle(mouse_button_event(which, type == SDL_MOUSEBUTTONDOWN, x, y));
    }

    void move_to(int x, int y, int xrel = 0, int yrel = 0)
    {
        editor->handle(mouse_motion_event(x, y, xrel, yrel));
    }

    // A left click at world (x, y); with shift it places even over a thing.
    void click_world(int32_t x, int32_t y, bool shift = false)
    {
        SDL_SetModState(shift ? KMOD_LSHIFT : KMOD_NONE);
        move_to(x + home_x, y + home_y);
        button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, x + home_x, y + home_y);
        button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, x + home_x, y + home_y);
        SDL_SetModState(KMOD_NONE);
    }
};

TEST_F(EditorInputTest, PlacingSnapsClickingSelectsAndADragIsOneStep)
{
    key(SDLK_2);
    click_world(5, 7);
    EXPECT_EQ(fields_of({Kind::platform, 1}), (Fields{0, 0, 2}));
    EXPECT_EQ(editor->title(), "*level.map - ledgeshot-edit");

    key(SDLK_g);  // snap off
    click_world(85, 57);
    EXPECT_EQ(fields_of({Kind::platform, 2}), (Fields{85, 57, 2}));

    // Grabbed 10 pixels in, dragged by (16, 21) in two moves.
    move_to(home_x + 10, home_y + 4);
    button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, home_x + 10, home_y + 4);
    move_to(home_x + 20, home_y + 14);
    move_to(home_x + 26, home_y + 25);
    button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, home_x + 26, home_y + 25);
    EXPECT_EQ(fields_of({Kind::platform, 1}), (Fields{16, 21, 2}));
    key(SDLK_z, KMOD_LCTRL);
    EXPECT_EQ(fields_of({Kind::platform, 1}), (Fields{0, 0, 2}));
    key(SDLK_y, KMOD_LCTRL);
    EXPECT_EQ(fields_of({Kind::platform, 1}), (Fields{16, 21, 2}));

    // Saved, the title loses its mark.
    key(SDLK_s, KMOD_LCTRL);
    EXPECT_EQ(editor->title(), "level.map - ledgeshot-edit");
    EXPECT_TRUE(fs::exists(dir.path() / "level.map"));
}

TEST_F(EditorInputTest, TabCyclesThroughTheThingsUnderTheMouseFromTheTop)
{
    key(SDLK_1);
    click_world(0, 0);
    key(SDLK_6);
    click_world(8, 0, true);
    key(SDLK_m);
    click_world(16, 0, true);
    // Under world (20, 4): the mask on top, then the enemy, then the platform.
    click_world(20, 4);
    key(SDLK_TAB);
    key(SDLK_TAB);
    key(SDLK_DELETE);
    EXPECT_FALSE(holds_something({Kind::platform, 1}));
    EXPECT_TRUE(holds_something({Kind::enemy, 1}));
    EXPECT_TRUE(holds_something({Kind::mask, 1}));

    key(SDLK_z, KMOD_LCTRL);
    click_world(20, 4);   // the mask again
    key(SDLK_TAB);        // the enemy
    key(SDLK_DELETE);
    EXPECT_FALSE(holds_something({Kind::enemy, 1}));
    EXPECT_TRUE(holds_something({Kind::platform, 1}));
}

TEST_F(EditorInputTest, EnemyKeysChangeTheSelectedEnemysFields)
{
    key(SDLK_6);  // a beetle
    click_world(40, 40);
    const auto after = [&](SDLKey sym) {
        key(sym);
        return enemies[1];
    };
    EXPECT_EQ(after(SDLK_EQUALS).hit_points, 1);
    EXPECT_EQ(after(SDLK_KP_PLUS).hit_points, 2);
    EXPECT_EQ(after(SDLK_MINUS).hit_points, 1);
    after(SDLK_MINUS);
    EXPECT_EQ(after(SDLK_MINUS).hit_points, 0);  // never below 0
    EXPECT_EQ(after(SDLK_f).facing, 1);
    EXPECT_EQ(after(SDLK_d).moving_right, 1);

    // A beetle's patrol: stored bounds around where it stands, set-up skipped.
    after(SDLK_RIGHTBRACKET);
    Enemy beetle = after(SDLK_RIGHTBRACKET);
    EXPECT_EQ(beetle.started, 1);
    EXPECT_EQ(beetle.offset, 0);
    EXPECT_EQ(beetle.min_offset, -16);
    EXPECT_EQ(beetle.max_offset, 16);
    EXPECT_EQ(after(SDLK_LEFTBRACKET).max_offset, 8);
    beetle = after(SDLK_BACKSLASH);
    EXPECT_EQ(beetle.started, 0);
    EXPECT_EQ(beetle.min_offset, 0);
    EXPECT_EQ(beetle.max_offset, 0);
    EXPECT_EQ(beetle.x, 40);

    // Every key was a step of its own: undo walks back to the new beetle.
    while (document.undo() && enemies[1].type != 0) {
    }
    EXPECT_EQ(enemies[1].type, 0);

    key(SDLK_7);  // a frog has the game's own patrol
    click_world(200, 40);
    const Enemy frog = enemies[1];
    key(SDLK_RIGHTBRACKET);
    EXPECT_EQ(fields_of(enemies[1]), fields_of(frog));
}

// Save As starts with the level's name selected: typing replaces it, Right
// keeps it to add to, Backspace takes a whole letter; letters of any script
// go into the name as UTF-8, and a name no file can have is refused.
TEST_F(EditorInputTest, SaveAsReplacesTheSelectedNameAndTakesLettersOfAnyScript)
{
    key(SDLK_s, static_cast<SDLMod>(KMOD_CTRL | KMOD_SHIFT));
    letters(u"pe\u00f1a.txt");
    key(SDLK_RETURN);
    EXPECT_EQ(document.path(), (dir.path() / "pe\xC3\xB1" "a.txt").string());
    EXPECT_TRUE(fs::exists(dir.path() / "pe\xC3\xB1" "a.txt"));

    key(SDLK_s, static_cast<SDLMod>(KMOD_CTRL | KMOD_SHIFT));
    key(SDLK_RIGHT);
    for (int i = 0; i < 6; ++i)
        key(SDLK_BACKSPACE);  // "a.txt", then the two bytes of the n with a tilde
    letters(u"s\u0142.map");
    key(SDLK_RETURN);
    EXPECT_EQ(document.path(), (dir.path() / "pes\xC5\x82.map").string());
    EXPECT_EQ(fs::file_size(dir.path() / "pes\xC5\x82.map"), level_file_bytes);

    const std::set<fs::path> before{fs::directory_iterator(dir.path()), fs::directory_iterator()};
    key(SDLK_s, static_cast<SDLMod>(KMOD_CTRL | KMOD_SHIFT));
    letters(std::u16string(300, u'a'));
    key(SDLK_RETURN);
    letters(u"..");  // still asking: the letters go into the name
    key(SDLK_ESCAPE);
    EXPECT_EQ(document.path(), (dir.path() / "pes\xC5\x82.map").string());
    EXPECT_EQ(before, (std::set<fs::path>{fs::directory_iterator(dir.path()), fs::directory_iterator()}));
}

TEST(FileNameProblem, SaysPlainlyWhyTheFileSystemWouldRefuseAName)
{
    const std::string longest(longest_file_name, 'a');
    for (const std::string& good : std::vector<std::string>{"a.txt", "sub/a.map", "/tmp/x.txt", longest,
                                                           longest + "/" + longest, "\xC3\xB1.txt"})
        EXPECT_EQ(file_name_problem(good), "") << good;
    const std::pair<std::string, const char*> bad[] = {
        {"", "type a name"},
        {"levels/", "names a folder"},
        {"..", "names a folder"},
        {"a/.", "names a folder"},
        {longest + "a", "too long for a file"},
        {"sub/" + longest + "a/b.txt", "too long for a file"},
    };
    for (const auto& [name, says] : bad)
        EXPECT_NE(file_name_problem(name).find(says), std::string::npos) << name << ": " << file_name_problem(name);
}

TEST_F(EditorInputTest, CopyPaletteClickScrollingAndHome)
{
    key(SDLK_3);
    click_world(0, 0);
    move_to(home_x + 101, home_y + 51);
    key(SDLK_c);
    EXPECT_EQ(fields_of({Kind::platform, 2}), (Fields{96, 48, 3}));

    // The palette's eighth cell is the bat; the palette row lies below the view and status lines.
    const Layout layout = layout_for(640, 480);
    button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, layout.palette.x + 7 * palette_cell_width + 5,
           layout.palette.y + 5);
    // A right drag by (40, 8) moves the view with the mouse.
    move_to(100, 100);
    button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 100, 100);
    move_to(140, 108, 40, 8);
    button(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 140, 108);
    click_world(200, 200);
    EXPECT_EQ(fields_of({Kind::enemy, 1}), (Fields{160, 192, 0, bat_type}));

    key(SDLK_HOME);
    click_world(304, 0);
    EXPECT_EQ(fields_of({Kind::enemy, 2}), (Fields{304, 0, 0, bat_type}));
}

TEST_F(EditorInputTest, QuittingWithUnsavedChangesAsksFirst)
{
    key(SDLK_ESCAPE);
    EXPECT_TRUE(editor->finished());  // nothing to lose

    editor.emplace(document, 640, 480, TrySetup{});
    click_world(0, 0);
    key(SDLK_ESCAPE);
    EXPECT_FALSE(editor->finished());
    key(SDLK_ESCAPE);  // stay
    key(SDLK_n);       // a plain key while editing again: nothing happens
    EXPECT_FALSE(editor->finished());
    SDL_Event quit{};
    quit.type = SDL_QUIT;  // closing the window asks the same
    editor->handle(quit);
    key(SDLK_y);
    EXPECT_TRUE(editor->finished());
    EXPECT_FALSE(document.unsaved());
    EXPECT_EQ(fs::file_size(dir.path() / "level.map"), level_file_bytes);
}

// The overview and the reach overlay play the game's rules on the tables;
// drawing must leave the level and the player exactly as they were.
TEST_F(EditorInputTest, DrawingLeavesTheLevelAsItWas)
{
    key(SDLK_1);
    click_world(0, 120);
    key(SDLK_6);  // a beetle over the platform, not yet set up
    click_world(16, 64, true);
    key(SDLK_7);
    click_world(200, 40);
    key(SDLK_r);
    const auto saved_platforms = platforms;
    const auto saved_enemies = enemies;
    const auto saved_masks = masks;
    const auto saved_players = players;
    const uint64_t version = document.version();

    editor->draw(make_surface(640, 480));
    EXPECT_EQ(std::memcmp(&platforms, &saved_platforms, sizeof platforms), 0);
    EXPECT_EQ(std::memcmp(&enemies, &saved_enemies, sizeof enemies), 0);
    EXPECT_EQ(std::memcmp(&masks, &saved_masks, sizeof masks), 0);
    EXPECT_EQ(std::memcmp(&players, &saved_players, sizeof players), 0);
    EXPECT_EQ(document.version(), version);
}

} // namespace
