// SPDX-License-Identifier: GPL-3.0-or-later
// The player's game folder: where it lives, filling it from the defaults
// without replacing anything, and putting one default back on request.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "game_folder.h"

namespace fs = std::filesystem;

namespace {

// Tries the player's game folder against a small set of defaults, both built as real files below
// one temporary root. The fixture writes the defaults and leaves the player's folder unmade, so a
// test first fills it with add_missing_defaults, then changes files on either side and checks what
// a second fill, a reset or a comparison does. Two helpers read and write files, and listing()
// shows stray or missing entries. The test of player_folder stands apart from the fixture, since
// it changes environment variables instead of files.
std::string contents(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Makes the parent folders as needed and replaces what the file held. The stream is a temporary
// that closes at the end of its statement, so the bytes are on disk before the caller goes on.
void write(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

class GameFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test programs running at the same time out of each other's folders.
        // A crashed run may have left one under the same id, so it is cleared before use.
        root = fs::temp_directory_path() / ("game_folder_test." + std::to_string(getpid()));
        fs::remove_all(root);
        defaults = root / "share/ledgeshot";
        folder = root / "data/ledgeshot";
        write(defaults / "config.cfg", "xres,640\n");
        write(defaults / "input.cfg", "275\n276\n122\n120\n");
        write(defaults / "map1.map", "default level");
        write(defaults / "images/plat1.bmp", "ledge");
    }
    void TearDown() override { fs::remove_all(root); }

    // Folders are listed as well as files, so "images" counts as an entry of its own. Directory
    // iteration has no fixed order, hence the sort before names are compared.
    std::vector<std::string> listing() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::recursive_directory_iterator(folder))
            names.push_back(entry.path().lexically_relative(folder).string());
        std::sort(names.begin(), names.end());
        return names;
    }

    fs::path root, defaults, folder;
};

TEST(PlayerFolder, ComesFromXdgDataHomeElseHome) {
    // Copied into strings because a later setenv may overwrite or move what getenv pointed to. The
    // bare xdg pointer is afterwards used just to tell set from unset.
    const std::string home = getenv("HOME") ? getenv("HOME") : "";
    const char* xdg = getenv("XDG_DATA_HOME");
    const std::string saved_xdg = xdg ? xdg : "";
    setenv("HOME", "/home/player", 1);
    const std::pair<const char*, const char*> table[] = {
        {"/data", "/data/ledgeshot"},
        {"", "/home/player/.local/share/ledgeshot"},
        {"relative/data", "/home/player/.local/share/ledgeshot"},  // only absolute paths count
    };
    for (const auto& [value, expected] : table) {
        setenv("XDG_DATA_HOME", value, 1);
        EXPECT_EQ(player_folder(), expected) << value;
    }
    unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(player_folder(), "/home/player/.local/share/ledgeshot");
    // Both variables go back to what they were, since later tests in this process share the
    // environment.
    home.empty() ? unsetenv("HOME") : setenv("HOME", home.c_str(), 1);
    xdg ? setenv("XDG_DATA_HOME", saved_xdg.c_str(), 1) : unsetenv("XDG_DATA_HOME");
}

TEST_F(GameFolderTest, AFreshFolderGetsEveryDefault) {
    const auto added = add_missing_defaults(defaults, folder);
    // Four files are reported but listing() has five entries: the images folder is made on the way
    // and not counted as added.
    EXPECT_EQ(added.size(), 4u);
    EXPECT_EQ(listing(), (std::vector<std::string>{"config.cfg", "images", "images/plat1.bmp", "input.cfg", "map1.map"}));
    EXPECT_EQ(contents(folder / "images/plat1.bmp"), "ledge");
    EXPECT_TRUE(add_missing_defaults(defaults, folder).empty());
}

TEST_F(GameFolderTest, ThePlayersFilesAreKeptAndOnlyNewDefaultsAreAdded) {
    add_missing_defaults(defaults, folder);
    write(folder / "input.cfg", "100\n97\n119\n32\n");
    fs::remove(folder / "map1.map");
    fs::create_directory(folder / "map1.map");  // even a folder in a file's place is the player's
    write(folder / "mine.txt", "notes");
    fs::remove(folder / "config.cfg");
    // An upgrade: a new picture, and every default changed.
    write(defaults / "images/plat2.bmp", "block");
    write(defaults / "input.cfg", "1\n2\n3\n4\n");
    write(defaults / "images/plat1.bmp", "new ledge");

    auto added = add_missing_defaults(defaults, folder);
    std::sort(added.begin(), added.end());
    // The changed input.cfg and plat1.bmp are not reported, because a default is copied only where
    // nothing of that name exists. Removing config.cfg therefore brings it back, while the folder
    // named map1.map blocks its default.
    EXPECT_EQ(added, (std::vector<fs::path>{"config.cfg", "images/plat2.bmp"}));
    EXPECT_EQ(contents(folder / "input.cfg"), "100\n97\n119\n32\n");
    EXPECT_TRUE(fs::is_directory(folder / "map1.map"));
    EXPECT_EQ(contents(folder / "images/plat1.bmp"), "ledge");
    EXPECT_EQ(contents(folder / "mine.txt"), "notes");
    // The seven are config.cfg, images with its two pictures, input.cfg, map1.map and mine.txt.
    EXPECT_EQ(listing().size(), 7u);  // nothing temporary left behind
}

TEST_F(GameFolderTest, ResetPutsTheDefaultBackAndKeepsEveryEarlierFile) {
    add_missing_defaults(defaults, folder);
    write(folder / "input.cfg", "mine 1");
    EXPECT_EQ(reset_default(defaults, folder, "input.cfg"), folder / "input.cfg.bak");
    write(folder / "input.cfg", "mine 2");
    // The name is tidied before use, so ./input.cfg gives the same backup names as input.cfg. The
    // .bak from the first reset is taken, and the next free name is chosen rather than overwriting
    // it.
    EXPECT_EQ(reset_default(defaults, folder, "./input.cfg"), folder / "input.cfg.bak2");
    EXPECT_EQ(contents(folder / "input.cfg"), "275\n276\n122\n120\n");
    EXPECT_EQ(contents(folder / "input.cfg.bak"), "mine 1");
    EXPECT_EQ(contents(folder / "input.cfg.bak2"), "mine 2");

    fs::remove(folder / "images/plat1.bmp");
    EXPECT_EQ(reset_default(defaults, folder, "images/plat1.bmp"), fs::path{});  // nothing to keep
    EXPECT_EQ(contents(folder / "images/plat1.bmp"), "ledge");

    // A whole subfolder, as after an upgrade that repainted the pictures.
    write(folder / "images/plat1.bmp", "old ledge");
    write(folder / "images/mine.bmp", "my picture");
    write(defaults / "images/plat1.bmp", "new ledge");
    // The folder is set aside as one piece and a new one is filled from the defaults. That is why
    // mine.bmp, which has no default, ends up in images.bak and no longer in images.
    EXPECT_EQ(reset_default(defaults, folder, "images"), folder / "images.bak");
    EXPECT_EQ(contents(folder / "images/plat1.bmp"), "new ledge");
    EXPECT_FALSE(fs::exists(folder / "images/mine.bmp"));
    EXPECT_EQ(contents(folder / "images.bak/mine.bmp"), "my picture");
    EXPECT_EQ(contents(folder / "images.bak/plat1.bmp"), "old ledge");
}

// A file or folder that holds only the defaults' own bytes has nothing to keep.
TEST_F(GameFolderTest, ResetKeepsNoBackupOfWhatIsAlreadyTheDefault) {
    add_missing_defaults(defaults, folder);
    fs::remove(folder / "images/plat1.bmp");  // a folder with a default missing is still all defaults
    for (const char* file : {"input.cfg", "images/plat1.bmp", "images"})
        EXPECT_EQ(reset_default(defaults, folder, file), fs::path{}) << file;
    EXPECT_EQ(contents(folder / "images/plat1.bmp"), "ledge");
    // Still the five entries of a fresh folder, so none of the three resets left a backup behind.
    EXPECT_EQ(listing().size(), 5u);

    write(folder / "images/mine.bmp", "my picture");  // one file of the player's makes the folder theirs
    EXPECT_EQ(reset_default(defaults, folder, "images"), folder / "images.bak");
}

// Filling reports the system's reason, so the launcher can say it in plain words.
TEST_F(GameFolderTest, AFolderThatCannotBeFilledGivesTheReason) {
    // This puts a plain file at the parent of the player's folder, so no folder can be made below
    // it.
    write(root / "data", "a file where the folder should be");
    try {
        add_missing_defaults(defaults, folder);
        FAIL() << "filled a folder below a file";
    } catch (const fs::filesystem_error& error) {
        EXPECT_EQ(error.code(), std::errc::not_a_directory);
    }
}

TEST_F(GameFolderTest, ResetRefusesWhatIsNotADefaultFile) {
    add_missing_defaults(defaults, folder);
    write(root / "data/outside.cfg", "x");
    // Refusal goes by where the path leads once tidied: images/.. is the game folder itself, and
    // images/../../outside.cfg climbs out of it. An absolute path is refused even when it names a
    // real default.
    const fs::path refused[] = {"", ".", "images/..", "nothing.cfg", "../outside.cfg", "images/../../outside.cfg",
                                "/etc/passwd", defaults / "input.cfg"};
    for (const fs::path& file : refused)
        EXPECT_THROW(reset_default(defaults, folder, file), std::invalid_argument) << file;
    EXPECT_EQ(listing().size(), 5u);
    // The file beside the game folder is what ../outside.cfg reaches from there, so it shows that
    // a refused call changed nothing.
    EXPECT_EQ(contents(root / "data/outside.cfg"), "x");
}

}  // namespace

namespace {

// After a crash: the player's own files, those SDL reads first.
TEST_F(GameFolderTest, FilesUnlikeTheDefaultsPutPicturesAndSoundsFirst) {
    // These join the defaults before the fill, so the player's folder starts with copies of them
    // and differs only by the edits below.
    write(defaults / "sounds/fire.wav", "bang");
    write(defaults / "images/plat2.bmp", "block");
    add_missing_defaults(defaults, folder);
    write(folder / "config.cfg", "xres,800\n");       // other bytes
    write(folder / "sounds/fire.wav", "bonk");        // other bytes, same size
    write(folder / "images/mine.bmp", "not a default");
    fs::remove(folder / "map1.map");                   // missing: the game makes its own
    fs::remove(folder / "images/plat2.bmp");
    fs::create_directory(folder / "images/plat2.bmp"); // no file at all
    // The result is compared unsorted because its order matters: images, then sounds, then the
    // rest. mine.bmp is left out for having no default to differ from, and fire.wav shows that
    // equal sizes do not pass for equal contents.
    EXPECT_EQ(files_unlike_defaults(defaults, folder),
              (std::vector<fs::path>{"images/plat2.bmp", "sounds/fire.wav", "config.cfg"}));
}

}  // namespace
