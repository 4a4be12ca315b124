// SPDX-License-Identifier: GPL-3.0-or-later
// A scenery's files for a run's folder: its pictures, its tune when it has
// one, nothing for a scenery that is not there or a name that leaves the folder.
#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>

#include "scenery_files.h"

namespace fs = std::filesystem;

namespace {

class SceneryFilesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        defaults = fs::temp_directory_path() / ("scenery_files_test." + std::to_string(getpid()));
        fs::remove_all(defaults);
        for (const char* file : {"sceneries/night/image1.bmp", "sceneries/night/mask1.bmp",
                                 "sceneries/night/notes.txt", "sceneries/iron/image1.bmp",
                                 "sounds/music-night.wav", "sounds/level-music.wav", "images/image1.bmp"}) {
            fs::create_directories((defaults / file).parent_path());
            std::ofstream(defaults / file) << file;
        }
        fs::create_directories(defaults / "sceneries/night/odd.bmp");  // a folder, not a picture
    }
    void TearDown() override { fs::remove_all(defaults); }
    fs::path defaults;
};

TEST_F(SceneryFilesTest, PicturesGoOverImagesAndTheTuneBecomesTheLevelMusic)
{
    const std::vector<SceneryFile> night = scenery_files(defaults, "night");
    ASSERT_EQ(night.size(), 3u);
    EXPECT_EQ(night[0].from, "sceneries/night/image1.bmp");
    EXPECT_EQ(night[0].to, "images/image1.bmp");
    EXPECT_EQ(night[1].to, "images/mask1.bmp");
    EXPECT_EQ(night[2].from, "sounds/music-night.wav");
    EXPECT_EQ(night[2].to, "sounds/level-music.wav");

    // No tune of its own: the level keeps the default music.
    const std::vector<SceneryFile> iron = scenery_files(defaults, "iron");
    ASSERT_EQ(iron.size(), 1u);
    EXPECT_EQ(iron[0].to, "images/image1.bmp");
}

TEST_F(SceneryFilesTest, NoFilesForAMissingSceneryOrANameThatLeavesTheFolder)
{
    for (const char* name : {"", "desert", "../sceneries/night", "night/", "Night", ".", ".."})
        EXPECT_TRUE(scenery_files(defaults, name).empty()) << name;
    fs::remove_all(defaults / "sceneries");
    EXPECT_TRUE(scenery_files(defaults, "night").empty());  // a tune without pictures is no scenery
}

}  // namespace
