// SPDX-License-Identifier: GPL-3.0-or-later
// reset_game_state: every piece of global state the index lists, back to how a
// new process finds it.
#include "driver/game_state.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "driver/video_settings.h"
#include "gameplay/platform_index.h"
#include "gameplay/random.h"
#include "gameplay/tick.h"
#include "graphics/images.h"
#include "graphics/view.h"
#include "input/key_bindings.h"
#include "input/keyboard.h"
#include "world/world.h"

namespace {

// Dirties global state belonging to the world, input, graphics, video settings and random numbers,
// then checks that one reset_game_state call restores all that it touched. The starting random
// number is drawn before anything else, as the reset must bring the sequence back to that point.
TEST(GameState, OneResetPutsEveryOwnersStateBack)
{
    const double first_random = random_unit();
    SDL_Surface* picture = SDL_CreateRGBSurface(SDL_SWSURFACE, 1, 1, 32, 0, 0, 0, 0);
    ASSERT_NE(picture, nullptr);

    the_player().health = 3;
    masks[mask_slots].image = 2;
    particles[1].image = 1;
    enemy_tick.calls = 7;
    key_state[key_space] = -1;
    key_fire = 32;
    // One surface stands in all these places. The reset clears the pointers without freeing what
    // they point to, so the test still owns the picture and frees it once at the end.
    enemy_images[5][4] = digit_images[9] = background_image = picture;
    screen = picture;
    camera_x = camera_y = -5;
    video_width = 640;
    video_flags = 1;
    platform_images[1] = picture;
    platforms[1] = {0, 0, 1};
    // The index is rebuilt from the platforms only after it is told they changed; the query below
    // proves it was filled before the reset.
    note_platforms_written();
    note_pictures_changed();
    refresh_platform_index();
    ASSERT_EQ(platforms_reaching(-1, 1).size(), 1u);

    reset_game_state();
    EXPECT_TRUE(platforms_reaching(-1, 1).empty());
    EXPECT_EQ(random_unit(), first_random);
    EXPECT_EQ(the_player().health, 0);
    EXPECT_EQ(masks[mask_slots].image, 0);
    EXPECT_EQ(particles[1].image, 0);
    EXPECT_EQ(enemy_tick.calls, 0);
    EXPECT_EQ(key_state[key_space], 0);
    EXPECT_EQ(key_fire, 0);
    EXPECT_EQ(enemy_images[5][4], nullptr);
    EXPECT_EQ(digit_images[9], nullptr);
    EXPECT_EQ(background_image, nullptr);
    EXPECT_EQ(screen, nullptr);
    EXPECT_EQ(camera_x, 0);
    EXPECT_EQ(camera_y, 0);
    EXPECT_EQ(video_width, 0);
    EXPECT_EQ(video_flags, 0u);
    SDL_FreeSurface(picture);
}

} // namespace
