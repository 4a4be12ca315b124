// SPDX-License-Identifier: GPL-3.0-or-later
// What the tests of ledgeshot-level's commands share: running a command
// in-process, files in a scratch folder, and small pictures for render and reach.
#pragma once

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "gameplay/enemies.h"
#include "gameplay/enemy_kinds.h"
#include "graphics/images.h"
#include "graphics/view.h"
#include "level_commands.h"
#include "level_render.h"
#include "support/built_game.h"
#include "support/game_test.h"
#include "support/int32_limits.h"
#include "support/pixel_reader.h"
#include "world/level_file.h"
#include "world/world.h"

namespace fs = std::filesystem;

// The kinds as the level tool words them, counted from the kind table: a
// type no kind has, the range its messages give, and a summary's counts
// ("type 1: 0, type 2: 3, ...") for the types given, every other one 0.
inline const int32_t unknown_type = static_cast<int32_t>(enemy_kinds().size()) + 1;
inline std::string kinds_range()
{
    return "(1 to " + std::to_string(enemy_kinds().size()) + ", 0 = empty)";
}
inline std::string type_counts(std::initializer_list<std::pair<int32_t, int>> counted)
{
    std::string text;
    for (const EnemyKind& kind : enemy_kinds()) {
        int count = 0;
        for (const auto& [type, n] : counted)
            count += type == kind.type ? n : 0;
        text += (text.empty() ? "type " : ", type ") + std::to_string(kind.type) + ": " + std::to_string(count);
    }
    return text;
}

struct ToolRun {
    int code;
    std::string out;
    std::string err;
};

inline std::string read_stream(std::FILE* file)
{
    std::rewind(file);
    std::string text;
    for (int c = std::fgetc(file); c != EOF; c = std::fgetc(file))
        text += static_cast<char>(c);
    std::fclose(file);
    return text;
}

// The built game folder, for the commands that draw: a test program sits
// nowhere near one, as an installed ledgeshot-level does.
inline std::string built_game_folder()
{
    return (build_dir() / "game").string();
}

inline ToolRun run(const std::vector<std::string>& args)
{
    std::FILE* out = std::tmpfile();
    std::FILE* err = std::tmpfile();
    int code = run_ledgeshot_level(args, out, err);
    return {code, read_stream(out), read_stream(err)};
}

inline std::string read_file(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void write_file(const fs::path& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

// An enemy with the named fields set and every other field 0.
inline Enemy enemy_with(std::initializer_list<std::pair<int32_t Enemy::*, int32_t>> fields)
{
    Enemy enemy{};
    for (auto [member, value] : fields)
        enemy.*member = value;
    return enemy;
}

// Every field of every used slot of the three level tables set to any int32
// at all, from a fixed seed: the level no hand would make.
inline void fill_level_randomly(unsigned seed)
{
    std::mt19937 random(seed);
    std::uniform_int_distribution<int32_t> any(int32_min, int32_max);
    for (Platform& p : platforms)
        p = {any(random), any(random), any(random)};
    for (Enemy& e : enemies) {
        int32_t fields[sizeof(Enemy) / sizeof(int32_t)];
        for (int32_t& field : fields)
            field = any(random);
        std::memcpy(&e, fields, sizeof e);
    }
    for (Mask& m : masks)
        m = {any(random), any(random), any(random)};
    platforms[0] = {};
    enemies[0] = {};
    masks[0] = {};
}

// The level tables as a level file's bytes, through the game's own writer.
inline std::string tables_as_file(const fs::path& path)
{
    std::FILE* file = std::fopen(path.c_str(), "wb");
    EXPECT_TRUE(write_level(file));
    std::fclose(file);
    return read_file(path);
}

class LevelCommandTest : public GameTest {
protected:
    fs::path folder;

    void SetUp() override
    {
        GameTest::SetUp();
        std::string name = (fs::temp_directory_path() / "level_command_XXXXXX").string();
        ASSERT_NE(mkdtemp(name.data()), nullptr);
        folder = name;
    }

    void TearDown() override
    {
        fs::remove_all(folder);
        GameTest::TearDown();
    }

    std::string at(const char* name) const { return (folder / name).string(); }

    // Writes the current tables as a file, dumps it, builds the dump and
    // expects the rebuilt bytes to be the original's.
    void expect_round_trip()
    {
        const std::string original = tables_as_file(at("original.map"));
        ToolRun dumped = run({"dump", at("original.map")});
        ASSERT_EQ(dumped.code, exit_ok) << dumped.err;
        write_file(at("dumped.txt"), dumped.out);
        ToolRun built = run({"build", at("dumped.txt"), at("rebuilt.map")});
        ASSERT_EQ(built.code, exit_ok) << built.err;
        EXPECT_TRUE(read_file(at("rebuilt.map")) == original) << dumped.out.substr(0, 2000);
    }

    std::vector<std::string> folder_entries() const
    {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
};

class LevelPictureTest : public LevelCommandTest {
protected:
    static constexpr Uint32 player_colour = 0x0000ff;
    static constexpr Uint32 platform_colour = 0xff0000;
    static constexpr Uint32 block_colour = 0x00ff00;
    static constexpr Uint32 enemy_colour = 0xff00ff;
    static constexpr Uint32 mask_colour = 0xffffff;
    static constexpr Uint32 blank = 0x282828;

    SDL_Surface* solid(int w, int h, Uint32 colour)
    {
        SDL_Surface* surface = make_surface(w, h);
        SDL_FillRect(surface, nullptr, colour);
        return surface;
    }

    void SetUp() override
    {
        LevelCommandTest::SetUp();
        for (int i = 1; i <= 16; ++i)
            player_images[i] = solid(32, 48, player_colour);
        platform_images[1] = solid(40, 10, platform_colour);
        platform_images[2] = solid(20, 20, block_colour);
        for (int f = 1; f <= 4; ++f)
            enemy_images[wisp_type][f] = solid(10, 10, enemy_colour);
        mask_images[1] = solid(8, 8, mask_colour);
    }

    Rendered rendered{};
    void TearDown() override
    {
        if (rendered.picture != nullptr)
            SDL_FreeSurface(rendered.picture);
        LevelCommandTest::TearDown();
    }

    Uint32 at_world(int x, int y) { return raw_pixel(rendered.picture, x - rendered.world_left, y - rendered.world_top); }
};

// The command loads the whole picture set into the tables, as the game does
// once; a test that runs it twice frees each set before the next.
template <typename Table>
void free_pictures(Table& table)
{
    for (SDL_Surface*& picture : table) {
        if (picture != nullptr)
            SDL_FreeSurface(picture);
        picture = nullptr;
    }
}

inline void free_loaded_pictures()
{
    free_pictures(player_images);
    free_pictures(bullet_images);
    free_pictures(mask_images);
    free_pictures(platform_images);
    for (auto& frames : enemy_images)
        free_pictures(frames);
    free_pictures(particle_images);
    free_pictures(digit_images);
    for (SDL_Surface** single : {&title_image, &game_over_image, &background_image}) {
        if (*single != nullptr)
            SDL_FreeSurface(*single);
        *single = nullptr;
    }
}
