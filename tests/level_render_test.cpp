// SPDX-License-Identifier: GPL-3.0-or-later
// ledgeshot-level render: the level drawn in the game's order at its places, cut
// where it is too large, and written as BMP or PNG.
#include "support/level_command_test.h"
#include "support/picture_entries.h"

namespace {

class LevelRenderTest : public LevelPictureTest {};

TEST_F(LevelRenderTest, PicturesWithNamesOfNoFormatAreRefusedBeforeReadingAnything)
{
    for (const char* name : {"level.jpg", "level", "level.bmp.old", "png", "level.pn"}) {
        SCOPED_TRACE(name);
        const std::string says = "ledgeshot-level: cannot write '" + at(name) + "': the picture's name ends in .bmp or .png";
        ToolRun refused = run({"render", at("missing.map"), at(name), "--game", at("nowhere")});
        EXPECT_EQ(refused.code, exit_usage);
        EXPECT_EQ(refused.err.rfind(says, 0), 0u) << refused.err;
        ToolRun reach = run({"reach", at("missing.map"), "--render", at(name), "--game", at("nowhere")});
        EXPECT_EQ(reach.code, exit_usage);
        EXPECT_EQ(reach.err.rfind(says, 0), 0u) << reach.err;
    }
    EXPECT_TRUE(folder_entries().empty());
}

TEST_F(LevelRenderTest, DrawsTheLevelInTheGamesOrderAtItsPlaces)
{
    platforms[1] = {100, 50, 1};
    enemies[1] = enemy_with({{&Enemy::x, 110}, {&Enemy::y, 45}, {&Enemy::type, wisp_type}});   // its first update takes it 2 to the left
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
    EXPECT_EQ(at_world(108, 53), enemy_colour);   // enemy over platform 1
    EXPECT_EQ(at_world(107, 53), platform_colour);
    EXPECT_EQ(at_world(113, 46), block_colour);   // platform 2 over the enemy
    EXPECT_EQ(at_world(131, 53), mask_colour);    // mask over platform 2
    EXPECT_EQ(at_world(55, 105), blank);          // slot 1001
    EXPECT_EQ(at_world(61, 61), blank);
    EXPECT_EQ(at_world(71, 71), blank);
    EXPECT_EQ(at_world(1, 171), player_colour);   // at rest on the floor line
    EXPECT_EQ(at_world(33, 171), blank);
    EXPECT_EQ(at_world(60, 218), 0xffff00u);      // the floor line under its feet
    EXPECT_EQ(at_world(60, 217), blank);
}

TEST_F(LevelRenderTest, PlayerRestsOnAPlatformAndABeetleOnItsPlatform)
{
    platform_images[3] = solid(100, 10, platform_colour);
    for (int f = 1; f <= 4; ++f)
        enemy_images[beetle_type][f] = solid(16, 8, enemy_colour);
    platforms[1] = {-20, 120, 3};
    enemies[1] = enemy_with({{&Enemy::x, 40}, {&Enemy::y, 0}, {&Enemy::type, beetle_type}});
    rendered = render_level();
    ASSERT_NE(rendered.picture, nullptr);
    EXPECT_EQ(at_world(0, 120 - 2), player_colour);  // feet one pixel above the platform
    EXPECT_EQ(at_world(0, 120 - 1), blank);
    EXPECT_EQ(at_world(40 - 3, 112), enemy_colour);  // stood on the platform, one step taken
}

TEST_F(LevelRenderTest, AFarFlungLevelIsCutAroundTheStart)
{
    platforms[1] = {int32_max - 10, int32_min, 1};
    masks[1] = {int32_min, int32_max, 1};
    rendered = render_level();
    ASSERT_NE(rendered.picture, nullptr);
    EXPECT_TRUE(rendered.cut);
    EXPECT_LE(rendered.picture->w, render_width_limit);
    EXPECT_LE(rendered.picture->h, render_height_limit);
    EXPECT_EQ(at_world(1, 171), player_colour);
}

TEST_F(LevelRenderTest, WritesBmpAndPngFromTheCommandLine)
{
    // A complete picture set of our own, so load_images has what it needs.
    fs::create_directory(folder / "game");
    fs::create_directory(folder / "game" / "images");
    SDL_Surface* tiny = solid(8, 8, platform_colour);
    for (const PictureEntry& entry : picture_entries())
        if (entry.required) {
            ASSERT_EQ(SDL_SaveBMP(tiny, (folder / "game" / "images" / (entry.file + ".bmp")).c_str()), 0);
        }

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
    free_loaded_pictures();

    ToolRun png = run({"render", at("level.map"), at("level.PNG"), "--game", game});
    ASSERT_EQ(png.code, exit_ok) << png.err;
    const std::string bytes = read_file(at("level.PNG"));
    ASSERT_GE(bytes.size(), 24u);
    EXPECT_EQ(bytes.substr(1, 3), "PNG");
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
    free_loaded_pictures();
    EXPECT_EQ(broken.code, exit_failed);
    EXPECT_EQ(broken.err,
              "ledgeshot-level: " + game + "/images/mask2.bmp: missing, or not a picture the game can load\n");
    EXPECT_EQ(fs::current_path(), here);
    EXPECT_FALSE(fs::exists(at("x.bmp")));
}

}  // namespace
