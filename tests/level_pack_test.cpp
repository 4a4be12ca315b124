// SPDX-License-Identifier: GPL-3.0-or-later
// The levels we ship, the default one and the pack, played with our own
// pictures: every flier can be shot from wherever it can hurt the character.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "gameplay/bullets.h"
#include "gameplay/enemies.h"
#include "gameplay/player.h"
#include "gameplay/tick.h"
#include "graphics/images.h"
#include "support/built_game.h"
#include "graphics/pictures.h"
#include "graphics/view.h"
#include "input/key_bindings.h"
#include "input/keyboard.h"
#include "level_reach.h"
#include "level_text.h"
#include "world/level_file.h"
#include "world/world.h"

namespace fs = std::filesystem;

namespace {

constexpr int32_t jump_code = 1;
constexpr int32_t fire_code = 2;
constexpr int32_t stored_hit_points = 5;
constexpr int screen_w = 640;
constexpr int screen_h = 480;
// Long enough for a bat's whole lap, the longest of the fliers.
constexpr int flight_calls = 800;
// Every so many calls of the flight, a place to shoot the flier from.
constexpr int sample_every = 12;
// The character stands this far from the flier's middle, facing it.
constexpr int32_t shooting_distance = 150;

std::vector<fs::path> shipped_levels() {
    std::vector<fs::path> levels{build_dir() / "game" / "map1.map"};
    std::vector<fs::path> pack;
    for (const auto& entry : fs::directory_iterator(build_dir() / "levels"))
        if (entry.path().extension() == ".map") pack.push_back(entry.path());
    std::sort(pack.begin(), pack.end());
    levels.insert(levels.end(), pack.begin(), pack.end());
    return levels;
}

// Where the character stands: its top edge there and the x values it stands at.
struct Surface {
    std::string name;
    int32_t player_y;
    int32_t left;
    int32_t right;
};

struct Place {
    int32_t x, y;
};

class LevelPack : public ::testing::Test {
protected:
    static void SetUpTestSuite() { load_built_pictures(); }

    void SetUp() override {
        screen = SDL_CreateRGBSurface(SDL_SWSURFACE, screen_w, screen_h, 32, 0xff0000, 0xff00, 0xff, 0);
        key_right = key_left = 0;
        key_jump = jump_code;
        key_fire = fire_code;
    }
    void TearDown() override {
        SDL_FreeSurface(screen);
        screen = nullptr;
    }

    static void fresh(const fs::path& level) {
        reset_world();
        reset_ticks();
        key_state = {};
        load_level(level.c_str());
    }

    // The floor spans and every platform the character can stand on.
    static std::vector<Surface> surfaces() {
        const int32_t height = player_images[1]->h;
        const int32_t width = player_images[1]->w;
        const LevelReach reach = find_level_reach();
        std::vector<Surface> found;
        for (const FloorSpan& span : reach.floor)
            found.push_back({"the floor line at x " + std::to_string(span.left), floor_y, span.left, span.right});
        for (int32_t slot : reach.reachable) {
            const Platform& p = platforms[slot];
            const int32_t w = platform_images[p.image]->w;
            found.push_back({"platform " + std::to_string(slot), p.y - height - 1, p.x, p.x + std::max(0, w - width)});
        }
        return found;
    }

    // The flier's places over a whole lap, moved by the game's own rules.
    static std::vector<Place> flight(const Enemy& flier) {
        reset_ticks();
        enemies = {};
        enemies[1] = flier;
        the_player().x = flier.x + 100000;  // far from every contact
        std::vector<Place> places;
        for (int call = 0; call < flight_calls; ++call) {
            update_enemies();
            places.push_back({enemies[1].x, enemies[1].y});
        }
        return places;
    }

    // The character rests on the surface facing the flier at `at` and holds
    // fire; when jump_after is given it also jumps, from that pass on, so that
    // its shots leave at other heights. The flier stays put.
    static bool struck(const fs::path& level, const Enemy& flier, Place at, const Surface& surface,
                       std::optional<int> jump_after) {
        fresh(level);
        enemies = {};
        Enemy& target = enemies[1];
        target = flier;
        target.x = at.x;
        target.y = at.y;
        target.hit_points = stored_hit_points;
        const int32_t middle = at.x + enemy_images[flier.type][1]->w / 2;
        const bool from_left = middle - surface.left >= surface.right - middle;  // the side with more room
        Player& player = the_player();
        player = Player{};
        player.x = std::clamp(from_left ? middle - shooting_distance : middle + shooting_distance, surface.left,
                              surface.right);
        player.y = surface.player_y - 8;
        player.facing = from_left ? 1 : 0;
        player.frame = start_frame;
        for (int step = 0; step < 50 && player.grounded == 0; ++step) apply_player_physics();
        if (player.y != surface.player_y) return false;  // not where it was meant to stand
        key_state[fire_code] = -1;
        for (int pass = 0; pass < 300 && target.hit_points == stored_hit_points; ++pass) {
            if (jump_after && pass == *jump_after) key_state[jump_code] = -1;
            handle_player_input();
            apply_player_physics();
            update_bullets();
        }
        return target.hit_points < stored_hit_points;
    }
};

bool threatens(Place at, int32_t w, int32_t h, const Surface& surface) {
    const int32_t player_w = player_images[1]->w;
    const int32_t player_h = player_images[1]->h;
    return at.x < surface.right + player_w && at.x + w > surface.left && at.y < surface.player_y + player_h &&
           at.y + h > surface.player_y;
}

// The front end names and describes each level from its header, and the
// reach test counts its walls against it; each pack level is played in a
// scenery the build painted.
TEST(LevelHeaders, EveryShippedLevelIsNamedAndDescribedAndCountsItsWalls) {
    const fs::path levels = fs::path(LEDGESHOT_SOURCE_DIR) / "data" / "levels";
    std::vector<fs::path> texts{levels / "map1.txt"};
    for (const auto& entry : fs::directory_iterator(levels / "pack"))
        if (entry.path().extension() == ".txt") texts.push_back(entry.path());
    ASSERT_GT(texts.size(), 1u);
    for (const fs::path& text : texts) {
        SCOPED_TRACE(text.string());
        std::FILE* in = std::fopen(text.c_str(), "r");
        ASSERT_NE(in, nullptr);
        const LevelHeader header = read_level_header(in);
        std::fclose(in);
        EXPECT_NE(header.name, "");
        EXPECT_NE(header.about, "");
        EXPECT_NE(header.walls, "");
        if (text.parent_path().filename() == "pack") {
            EXPECT_TRUE(fs::is_regular_file(build_dir() / "game" / "sceneries" / header.scenery / "image1.bmp"))
                << "no scenery '" << header.scenery << "'";
        }
    }
}

TEST_F(LevelPack, EveryFlierCanBeShotFromWhereverItCanHurtTheCharacter) {
    for (const fs::path& level : shipped_levels()) {
        SCOPED_TRACE(level.filename().string());
        fresh(level);
        const std::vector<Surface> stands = surfaces();
        const std::vector<Enemy> table(enemies.begin(), enemies.end());
        int fliers = 0;
        for (int32_t slot = 1; slot <= enemy_slots; ++slot) {
            const Enemy& flier = table[slot];
            if (flier.type < 3) continue;  // beetles and frogs keep to the ground
            ++fliers;
            const int32_t w = enemy_images[flier.type][1]->w;
            const int32_t h = enemy_images[flier.type][1]->h;
            const std::vector<Place> path = flight(flier);
            for (const Surface& surface : stands) {
                int seen = 0;
                for (Place at : path) {
                    if (!threatens(at, w, h, surface) || seen++ % sample_every != 0) continue;
                    bool hit = struck(level, flier, at, surface, std::nullopt);
                    // Shots leave on the input's ticks: a jump begun on each pass between
                    // two of them sends its shots out at every height it rises through.
                    for (int delay = 0; !hit && delay < tick_period; ++delay)
                        hit = struck(level, flier, at, surface, delay);
                    EXPECT_TRUE(hit)
                        << "enemy " << slot << " (type " << flier.type << ") at " << at.x << ", " << at.y
                        << " over " << surface.name;
                }
            }
        }
        EXPECT_GT(fliers, 0);
    }
}

}  // namespace
