// SPDX-License-Identifier: GPL-3.0-or-later
// ledgeshot-level reach: what it lists, the picture it outlines, and its limits.
#include "support/level_command_test.h"

namespace {

class LevelReachCommandTest : public LevelPictureTest {};

// With the game folder's own pictures: a crate on the floor line is reached,
// a ledge far above is not, and the picture outlines each in its colour.
TEST_F(LevelReachCommandTest, ReachListsWhatCannotBeReachedAndOutlinesIt)
{
    player_images = {};  // the command loads the game folder's own pictures
    platform_images = {};
    enemy_images = {};
    mask_images = {};
    platforms[1] = {100, 186, 4};
    platforms[2] = {100, -1500, 1};
    tables_as_file(at("level.map"));
    ToolRun found = run({"reach", at("level.map"), "--render", at("reach.bmp"), "--game", built_game_folder()});
    EXPECT_EQ(found.code, exit_failed);
    EXPECT_NE(found.out.find(": reachable: 1 of 2 platforms\n"), std::string::npos) << found.out;
    EXPECT_NE(found.out.find(": unreachable: platform 2 at x 100, y -1500 (image 1)\n"), std::string::npos);
    EXPECT_NE(found.out.find(": 0 walls"), std::string::npos);
    EXPECT_NE(found.err.find("1 platform "), std::string::npos) << found.err;

    SDL_Surface* loaded = SDL_LoadBMP(at("reach.bmp").c_str());
    ASSERT_NE(loaded, nullptr);
    SDL_Surface* picture = SDL_ConvertSurface(loaded, screen->format, SDL_SWSURFACE);  // 32 bits a pixel
    SDL_FreeSurface(loaded);
    ASSERT_NE(picture, nullptr);
    // The picture starts render_margin left of the start and above the high ledge.
    auto world = [&](int x, int y) { return raw_pixel(picture, x + render_margin, y + 1500 + render_margin); };
    EXPECT_EQ(world(99, 185), 0x28e63cu);   // green, (40, 230, 60)
    EXPECT_EQ(world(99, -1501), 0xf01e1eu);  // red, (240, 30, 30)
    SDL_FreeSurface(picture);
    free_loaded_pictures();

    platforms[2] = {};
    tables_as_file(at("level.map"));
    EXPECT_EQ(run({"reach", at("level.map"), "--game", built_game_folder()}).code, exit_ok);
    free_loaded_pictures();
    ToolRun few_walls = run({"reach", at("level.map"), "--min-walls", "1", "--game", built_game_folder()});
    EXPECT_EQ(few_walls.code, exit_failed);
    EXPECT_NE(few_walls.err.find("fewer than 1"), std::string::npos) << few_walls.err;
    free_loaded_pictures();
    // --walls header takes the count from a text's header, which a level file has none of.
    ToolRun no_header = run({"reach", at("level.map"), "--walls", "header", "--game", built_game_folder()});
    EXPECT_EQ(no_header.code, exit_failed);
    EXPECT_NE(no_header.err.find("no '# walls: N' line"), std::string::npos) << no_header.err;
    free_loaded_pictures();
    write_file(at("level.txt"), "# walls: 0\nplatform x=100 y=186 image=4\n");
    ToolRun open_ends = run({"reach", at("level.txt"), "--walls", "header", "--game", built_game_folder()});
    EXPECT_EQ(open_ends.code, exit_failed);  // no wall closes either end
    EXPECT_NE(open_ends.err.find("not a closed level with 0 walls"), std::string::npos) << open_ends.err;
    free_loaded_pictures();
    EXPECT_EQ(run({"reach", at("level.map"), "--min-walls", "x"}).code, exit_usage);
    EXPECT_EQ(run({"reach"}).code, exit_usage);
}

}  // namespace
