// SPDX-License-Identifier: GPL-3.0-or-later
// Our own picture set, as the game loads it from the built game folder, and
// the art generator's answer to broken sprite sources.
#include <gtest/gtest.h>

#include <SDL.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "gameplay/bullets.h"
#include "gameplay/enemies.h"
#include "gameplay/player.h"
#include "gameplay/tick.h"
#include "graphics/draw.h"
#include "graphics/images.h"
#include "support/built_game.h"
#include "support/case_names.h"
#include "support/pixel_reader.h"
#include "graphics/scene.h"
#include "graphics/view.h"
#include "input/key_bindings.h"
#include "input/keyboard.h"
#include "world/world.h"

// Records are written with designated initialisers naming only the fields in
// play; the rest are zero, as in a level file.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace fs = std::filesystem;

namespace {

constexpr int screen_w = 640;
constexpr int screen_h = 480;
constexpr int deepest_standing_y = 174;  // a landing step can leave the player this far down
constexpr int game_over_x = 100;
constexpr int game_over_y = 100;
constexpr int digit_advance = 57;

struct Colour {
    Uint8 r, g, b;
    bool operator==(const Colour&) const = default;
};
constexpr Colour magenta{255, 0, 255};

Colour colour_of(Uint32 value, const SDL_PixelFormat* format) {
    Colour colour{};
    SDL_GetRGB(value, format, &colour.r, &colour.g, &colour.b);
    return colour;
}

Colour pixel(const SDL_Surface* image, int x, int y) { return colour_of(raw_pixel(image, x, y), image->format); }

bool holds(const SDL_Surface* image, Colour colour) {
    for (int y = 0; y < image->h; ++y)
        for (int x = 0; x < image->w; ++x)
            if (pixel(image, x, y) == colour) return true;
    return false;
}

class GameArt : public ::testing::Test {
protected:
    static void SetUpTestSuite() { load_built_pictures(); }
    static void TearDownTestSuite() {
        auto free_all = [](auto& table) {
            for (SDL_Surface*& image : table) {
                SDL_FreeSurface(image);
                image = nullptr;
            }
        };
        free_all(player_images);
        free_all(bullet_images);
        free_all(mask_images);
        free_all(platform_images);
        for (auto& frames : enemy_images) free_all(frames);
        free_all(particle_images);
        free_all(digit_images);
        for (SDL_Surface** single : {&title_image, &game_over_image, &background_image}) {
            SDL_FreeSurface(*single);
            *single = nullptr;
        }
    }
};

TEST_F(GameArt, EveryPictureLoads) {
    for (int n = 1; n <= 16; ++n) EXPECT_NE(player_images[n], nullptr) << "vantu" << n;
    for (int t = 1; t <= 5; ++t)
        for (int f = 1; f <= 4; ++f) EXPECT_NE(enemy_images[t][f], nullptr) << "enemy" << t << "-" << f;
    for (int d = 0; d <= 9; ++d) EXPECT_NE(digit_images[d], nullptr) << "digit " << d;
    EXPECT_NE(title_image, nullptr);
    EXPECT_NE(game_over_image, nullptr);
    EXPECT_NE(background_image, nullptr);
}

TEST_F(GameArt, PlayerFramesKeepOneBoxPerFacing) {
    for (int facing = 0; facing < 2; ++facing) {
        const SDL_Surface* walk = player_images[facing * 8 + 1];
        for (int kind = 1; kind <= 8; ++kind) {
            const SDL_Surface* image = player_images[facing * 8 + kind];
            EXPECT_EQ(image->h, walk->h) << "vantu" << facing * 8 + kind;
            if (kind <= 4) {
                EXPECT_EQ(image->w, walk->w) << "vantu" << facing * 8 + kind;
            }
        }
    }
}

TEST_F(GameArt, EnemyFramesShareTheirKindsSize) {
    for (int t = 1; t <= 5; ++t)
        for (int f = 2; f <= 4; ++f) {
            EXPECT_EQ(enemy_images[t][f]->w, enemy_images[t][1]->w) << "enemy" << t << "-" << f;
            EXPECT_EQ(enemy_images[t][f]->h, enemy_images[t][1]->h) << "enemy" << t << "-" << f;
        }
}

// Keyed pictures have transparent corners; the two opaque ones must show no magenta.
TEST_F(GameArt, MagentaOnlyWhereItIsKeyedOut) {
    for (int n = 1; n <= 16; ++n) EXPECT_EQ(pixel(player_images[n], 0, 0), magenta) << "vantu" << n;
    for (int t = 1; t <= 5; ++t)
        for (int f = 1; f <= 4; ++f) EXPECT_TRUE(holds(enemy_images[t][f], magenta)) << "enemy" << t << "-" << f;
    for (int n = 1; n <= 8; ++n) EXPECT_TRUE(holds(bullet_images[n], magenta)) << "bullet" << n;
    for (int d = 0; d <= 9; ++d) EXPECT_TRUE(holds(digit_images[d], magenta)) << "digit " << d;
    EXPECT_EQ(pixel(game_over_image, 0, 0), magenta);
    EXPECT_FALSE(holds(title_image, magenta));
    EXPECT_FALSE(holds(background_image, magenta));
}

TEST_F(GameArt, BigPicturesFitTheScreen) {
    EXPECT_EQ(title_image->w, screen_w);
    EXPECT_EQ(title_image->h, screen_h);
    EXPECT_LE(game_over_x + game_over_image->w, screen_w);
    EXPECT_LE(game_over_y + game_over_image->h, screen_h);
    for (int d = 0; d <= 9; ++d) EXPECT_LE(digit_images[d]->w, digit_advance) << "digit " << d;
}

// One copy at the threshold offset must reach the right edge, and the lowest
// camera of a player on the floor must still find background at the bottom.
TEST_F(GameArt, BackgroundCoversTheScreenAtEveryCameraPosition) {
    EXPECT_GE(background_image->w, screen_w + background_right_gap);
    const int lowest_camera_y = screen_h / 2 - deepest_standing_y / 2;
    EXPECT_GE(background_image->h, screen_h - (lowest_camera_y - background_lift));
}

TEST_F(GameArt, GroundLineLiesUnderTheFeetOnTheFloor) {
    const int ground = floor_y + player_images[1]->h + background_lift;
    const Colour grass = pixel(background_image, 0, ground);
    for (int x = 0; x < background_image->w; ++x) {
        EXPECT_EQ(pixel(background_image, x, ground), grass) << "column " << x;
        EXPECT_NE(pixel(background_image, x, ground - 1), grass) << "column " << x;
    }
}

// The background tiles: its first and last columns meet without a step in the hills.
TEST_F(GameArt, BackgroundTilesWithoutASeam) {
    const int last = background_image->w - 1;
    int differing_rows = 0;
    for (int y = 0; y < background_image->h; ++y)
        if (!(pixel(background_image, 0, y) == pixel(background_image, last, y))) ++differing_rows;
    EXPECT_LT(differing_rows, background_image->h / 20);
}

// Every picture that load_images gives a colour key, with its file name.
std::vector<std::pair<std::string, SDL_Surface**>> keyed_pictures() {
    std::vector<std::pair<std::string, SDL_Surface**>> all{{"nolives", &game_over_image}};
    auto add = [&all](const std::string& prefix, auto& table, int first, int last) {
        for (int n = first; n <= last; ++n) all.emplace_back(prefix + std::to_string(n), &table[n]);
    };
    add("", digit_images, 0, 9);
    add("vantu", player_images, 1, 16);
    add("bullet", bullet_images, 1, 8);
    add("mask", mask_images, 1, 3);
    add("plat", platform_images, 1, 5);
    for (int t = 1; t <= 5; ++t) add("enemy" + std::to_string(t) + "-", enemy_images[t], 1, 4);
    add("particle", particle_images, 1, 4);
    return all;
}

// In whatever format its file has, a keyed picture's key is exactly magenta,
// and a pixel is keyed out exactly when it is magenta.
TEST_F(GameArt, KeyIsExactlyMagentaInEveryKeyedPicture) {
    for (const auto& [name, slot] : keyed_pictures()) {
        const SDL_Surface* image = *slot;
        ASSERT_TRUE(image->flags & SDL_SRCCOLORKEY) << name;
        const Uint32 key = image->format->colorkey;
        EXPECT_EQ(colour_of(key, image->format), magenta) << name;
        int wrong = 0;
        for (int y = 0; y < image->h; ++y)
            for (int x = 0; x < image->w; ++x)
                if ((raw_pixel(image, x, y) == key) != (pixel(image, x, y) == magenta)) ++wrong;
        EXPECT_EQ(wrong, 0) << name;
    }
}

// A world that shows every platform, enemy, mask, bullet and particle
// picture, each overlapping the background and others, and a score of all
// ten digits; then every player picture and the game-over panel over it.
SDL_Surface* draw_every_picture() {
    SDL_Surface* frame = SDL_CreateRGBSurface(SDL_SWSURFACE, screen_w, screen_h, 32, 0xff0000, 0x00ff00, 0x0000ff, 0);
    screen = frame;
    camera_x = 37;
    camera_y = 150;
    reset_world();
    Player& player = the_player();
    player = {.x = 200, .y = 60, .facing = 1, .frame = 2, .health = 9, .score = 1234567890};
    for (int n = 1; n <= 5; ++n) platforms[n] = {n * 90 - 60, n * 30 - 100, n};
    for (int slot = 1; slot <= 20; ++slot) {
        const int t = (slot - 1) / 4 + 1, f = (slot - 1) % 4;
        enemies[slot] = {.x = slot * 28 - 40, .y = t * 40 - 120, .facing = f / 2, .type = t, .anim = f % 2};
    }
    for (int n = 1; n <= 3; ++n) masks[n] = {n * 150 - 20, 30, n};
    for (int n = 1; n <= 8; ++n) {
        const bool impact = n > 6;
        bullets[n] = {.state = impact ? -1 : 1, .x = n * 60, .y = 100 + n * 5, .direction = impact ? n - 7 : (n - 1) / 3,
                      .frame = (n - 1) % 3 + 1};
    }
    for (int n = 1; n <= 4; ++n) particles[n] = {.x = n * 70.5, .y = 120.0, .life = 9, .image = n};
    draw_scene();
    for (int n = 1; n <= 16; ++n) draw_image(n * 36 - 30, 300 + n % 2 * 20, player_images[n]);
    draw_image(game_over_x, game_over_y, game_over_image);
    screen = nullptr;
    return frame;
}

// By colour: the screen's unused fourth byte is not shown, and the blitters
// leave different things in it.
int differing_pixels(const SDL_Surface* a, const SDL_Surface* b) {
    int differing = 0;
    for (int y = 0; y < a->h; ++y)
        for (int x = 0; x < a->w; ++x)
            if (!(pixel(a, x, y) == pixel(b, x, y))) ++differing;
    return differing;
}

// Our art was once written as 24-bit files: the frame drawn from 24-bit copies
// of every picture, keyed and half transparent as loaded, must be the same
// pixel for pixel on a 32-bit screen; and so must the title.
TEST_F(GameArt, FrameIsTheSameAsFromTwentyFourBitPictures) {
    SDL_Surface* now = draw_every_picture();

    SDL_Surface* layout = SDL_CreateRGBSurface(SDL_SWSURFACE, 1, 1, 24, 0xff0000, 0x00ff00, 0x0000ff, 0);
    std::vector<std::pair<std::string, SDL_Surface**>> all = keyed_pictures();
    all.emplace_back("image1", &background_image);
    all.emplace_back("image2", &title_image);
    std::vector<SDL_Surface*> built;
    for (const auto& [name, slot] : all) {
        built.push_back(*slot);
        // Carries the key colour and the surface alpha over to the copy.
        *slot = SDL_ConvertSurface(*slot, layout->format, SDL_SWSURFACE);
        ASSERT_NE(*slot, nullptr) << name;
    }
    SDL_Surface* before = draw_every_picture();
    SDL_Surface* title_before = SDL_ConvertSurface(title_image, layout->format, SDL_SWSURFACE);

    for (size_t i = 0; i < all.size(); ++i) {
        SDL_FreeSurface(*all[i].second);
        *all[i].second = built[i];
    }
    EXPECT_EQ(differing_pixels(now, before), 0);
    SDL_Surface* title_now = SDL_ConvertSurface(title_image, layout->format, SDL_SWSURFACE);
    EXPECT_EQ(differing_pixels(title_now, title_before), 0);
    for (SDL_Surface* surface : {now, before, layout, title_before, title_now}) SDL_FreeSurface(surface);
    reset_world();
}

// The score over the scene, as a frame of the game draws it: the digits' ink
// leaves the health bar's columns free between the first two digits, and
// their strokes stay far brighter than their outline, drawn half transparent
// over sky, hills and ground alike.
TEST_F(GameArt, ScoreDigitsStayCrispAndLeaveTheHealthBarAGap) {
    constexpr int score_top = 10;
    SDL_Surface* frame = SDL_CreateRGBSurface(SDL_SWSURFACE, screen_w, screen_h, 32, 0xff0000, 0x00ff00, 0x0000ff, 0);
    SDL_Surface* without = SDL_CreateRGBSurface(SDL_SWSURFACE, screen_w, screen_h, 32, 0xff0000, 0x00ff00, 0x0000ff, 0);
    SDL_Surface* eight = digit_images[8];
    SDL_Surface* blank = SDL_ConvertSurface(eight, eight->format, SDL_SWSURFACE);  // key and alpha come along
    SDL_FillRect(blank, nullptr, SDL_MapRGB(blank->format, 255, 0, 255));
    reset_world();
    the_player() = {.x = -5000, .y = floor_y, .frame = start_frame, .health = start_health, .score = 88};
    auto luma = [](Colour c) { return (299 * c.r + 587 * c.g + 114 * c.b) / 1000; };

    const int ground = floor_y + player_images[1]->h + background_lift;  // the feet's row in the background
    for (int row : {40, ground - 70, ground + 20}) {
        SCOPED_TRACE(row);
        camera_x = 0;
        camera_y = background_lift - row + score_top;  // that background row behind the digits' top
        screen = without;
        digit_images[8] = blank;
        draw_scene();
        digit_images[8] = eight;
        screen = frame;
        draw_scene();

        int bar_left = screen_w, bar_right = -1;
        for (int x = 0; x < 200; ++x)
            if (pixel(frame, x, score_top + eight->h + 20) == Colour{0, 0, 255}) {
                bar_left = std::min(bar_left, x);
                bar_right = std::max(bar_right, x);
            }
        ASSERT_LE(bar_left, bar_right) << "no health bar";
        int first_right = -1, second_left = screen_w;
        long fill = 0, outline = 0, fills = 0, outlines = 0;
        for (int y = score_top; y < score_top + eight->h; ++y)
            for (int x = 0; x < 200; ++x) {
                if (pixel(frame, x, y) == pixel(without, x, y)) continue;
                if (x < bar_left) first_right = std::max(first_right, x);
                else second_left = std::min(second_left, x);
                const int px = x - (x < bar_left ? 20 : 20 + digit_advance);
                if (px < 0 || px >= eight->w) continue;
                const int shade = luma(pixel(eight, px, y - score_top));
                (shade > 128 ? fill : outline) += luma(pixel(frame, x, y));
                ++(shade > 128 ? fills : outlines);
            }
        EXPECT_LT(first_right, bar_left);
        EXPECT_GT(second_left, bar_right);
        ASSERT_GT(fills, 0);
        ASSERT_GT(outlines, 0);
        EXPECT_GE(fill / fills - outline / outlines, 80) << "stroke " << fill / fills << ", outline " << outline / outlines;
    }
    screen = nullptr;
    for (SDL_Surface* surface : {frame, without, blank}) SDL_FreeSurface(surface);
    reset_world();
}

// The game's own input, physics and bullets with our pictures: the character
// fires at an enemy, and a hit point goes.
class ArtInPlay : public GameArt {
protected:
    static constexpr int32_t jump_code = 1;
    static constexpr int32_t fire_code = 2;
    static constexpr int32_t stored_hit_points = 5;
    SDL_Surface* play_screen = nullptr;

    void SetUp() override {
        play_screen = SDL_CreateRGBSurface(SDL_SWSURFACE, screen_w, screen_h, 32, 0xff0000, 0xff00, 0xff, 0);
        screen = play_screen;
        key_right = key_left = 0;
        key_jump = jump_code;
        key_fire = fire_code;
    }

    // A new game for each case: empty tables, counters at their start, no key down.
    static void fresh() {
        reset_world();
        reset_ticks();
        key_state = {};
    }
    void TearDown() override {
        screen = nullptr;
        SDL_FreeSurface(play_screen);
    }

    // The character drops from high above x and comes to rest, facing right.
    void stand_player(int32_t x) {
        Player& player = the_player();
        player = Player{};
        player.x = x;
        player.y = -400;
        player.facing = 1;
        player.frame = start_frame;
        for (int step = 0; step < 200 && player.grounded == 0; ++step) apply_player_physics();
        ASSERT_EQ(player.grounded, 1);
    }

    Enemy& enemy(int32_t type, int32_t x, int32_t y) {
        enemies[1] = Enemy{.x = x, .y = y, .type = type, .hit_points = stored_hit_points};
        return enemies[1];
    }

    // Holds fire (and jump, when asked) for a while; the enemy itself stays put.
    bool struck(const std::vector<int32_t>& held) {
        for (int32_t code : held) key_state[code] = -1;
        for (int pass = 0; pass < 400 && enemies[1].hit_points == stored_hit_points; ++pass) {
            handle_player_input();
            apply_player_physics();
            update_bullets();
        }
        return enemies[1].hit_points < stored_hit_points;
    }
};

TEST_F(ArtInPlay, ABulletStrikesEveryGroundEnemyOnTheCharactersOwnSurface) {
    constexpr int32_t ledge_x = 0, ledge_y = 60;
    const int32_t ground = floor_y + player_images[1]->h;  // the feet on the floor line
    struct Case {
        const char* name;
        int32_t type;
        bool on_ledge;
    };
    for (Case c : {Case{"beetle on a ledge", beetle_type, true}, Case{"frog on a ledge", frog_type, true},
                   Case{"frog on the floor line", frog_type, false}}) {
        SCOPED_TRACE(c.name);
        fresh();
        platforms[1] = {ledge_x, ledge_y, 1};  // a grassy ledge
        const int32_t surface = c.on_ledge ? ledge_y : ground;
        const int32_t player_x = c.on_ledge ? ledge_x + 4 : -200;
        stand_player(player_x);
        Enemy& target = enemy(c.type, player_x + 70, surface - enemy_images[c.type][1]->h);
        if (c.type == 1) {
            target.y = 0;
            update_enemies();  // its set-up stands it on the ledge, as in the game
            ASSERT_EQ(target.y, ledge_y - enemy_images[1][1]->h);
        }
        EXPECT_TRUE(struck({fire_code}));
    }
}

// A flier at a height the level gives it: a character jumping from the floor
// line and firing all the while strikes it on the way up or down.
TEST_F(ArtInPlay, AJumpingCharacterStrikesEveryFlier) {
    for (int32_t type : {bat_type, bird_type, wisp_type}) {
        SCOPED_TRACE(type);
        fresh();
        stand_player(0);
        enemy(type, 90, floor_y - 60);
        EXPECT_TRUE(struck({jump_code, fire_code}));
    }
}

// Each case is a sources file on its own (the palette included); the generator
// must refuse it with the file and line, exit 1, and write no picture.
struct BrokenSource {
    const char* what;
    std::string text;
    const char* message;
};

void PrintTo(const BrokenSource& source, std::ostream* out) { *out << source.what; }

class ArtGenerator : public ::testing::TestWithParam<BrokenSource> {};

TEST_P(ArtGenerator, RefusesBrokenSources) {
    const fs::path dir = fs::temp_directory_path() / ("ledgeshot-art-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "out");
    const fs::path source = dir / "broken.sprites";
    std::ofstream(source, std::ios::binary) << GetParam().text;

    const std::string command = (build_dir() / "ledgeshot-art").string() + " " + (dir / "out").string() + " " +
                                source.string() + " 2>" + (dir / "err").string();
    const int status = std::system(command.c_str());
    std::ifstream err(dir / "err");
    const std::string message((std::istreambuf_iterator<char>(err)), std::istreambuf_iterator<char>());

    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << message;
    EXPECT_NE(message.find(GetParam().message), std::string::npos) << message;
    EXPECT_TRUE(fs::is_empty(dir / "out"));
    fs::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ArtGenerator,
    ::testing::Values(
        BrokenSource{"empty", "", "no picture vantu1"},
        BrokenSource{"garbage", std::string("\x7f\x45\x4c\x46\x00\x01\xff\xfe", 8), "broken.sprites:1: cannot read"},
        BrokenSource{"uneven", "colour k 000000\nsprite a 1\nkk\nk\nend\n", "broken.sprites:4: row is 1 wide"},
        BrokenSource{"unclosed", "colour k 000000\nsprite a 1\nkk\n", "broken.sprites:2: grid 'a' has no end"},
        BrokenSource{"unknown colour", "sprite a 1\nkx\nend\n", "uses 'k', not in the palette"},
        BrokenSource{"bad hex", "colour k 12345g\n", "broken.sprites:1: colour must be six hex digits"},
        BrokenSource{"huge scale", "colour k 000000\nsprite a 99999999999\nk\nend\n", "scale must be a whole number"},
        BrokenSource{"mirror of nothing", "mirror a b\n", "no picture 'b' to mirror"},
        BrokenSource{"twice", "colour k 000000\nsprite a\nk\nend\nsprite a\nk\nend\n", "defined twice"},
        BrokenSource{"short walk frame",
                     [] {
                         std::string text = "colour k 000000\n";
                         for (int n = 1; n <= 16; ++n)
                             text += "sprite vantu" + std::to_string(n) + "\n" + (n == 3 ? "k\n" : "k\nk\n") + "end\n";
                         return text;
                     }(),
                     "vantu3 does not match"}),
    [](const auto& info) { return case_name(info.param.what); });

}  // namespace
