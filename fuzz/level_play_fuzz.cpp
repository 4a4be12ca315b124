// SPDX-License-Identifier: GPL-3.0-or-later
// A level from any bytes, played for 30 frames of the game's own frame with
// input from the same bytes: the player, bullets, enemies, particles, the
// scene and, once health is gone, the game-over mode, with the real pictures.
// A short play: every frame walks all the tables, so many short plays find
// more than a few long ones, and a low health reaches game over in them.
//
// Bytes: 16 platform and enemy slots as in map1.map, then 10 masks, then one
// byte of keys a frame (bits: right, left, jump, fire), repeated as needed;
// the first key byte's high four bits are the health to start with (0: full).
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include <SDL.h>

#include "driver/game_loop.h"
#include "fuzz_files.h"
#include "gameplay/random.h"
#include "gameplay/tick.h"
#include "graphics/images.h"
#include "graphics/view.h"
#include "input/key_bindings.h"
#include "input/keyboard.h"
#include "world/level_file.h"
#include "world/world.h"

namespace {

constexpr std::size_t pair_bytes = 16 * (platform_record_bytes + enemy_record_bytes);
constexpr std::size_t mask_bytes = 10 * mask_record_bytes;
constexpr std::size_t masks_offset = platform_slots * (platform_record_bytes + enemy_record_bytes);
constexpr int frames = 30;

// The game folder's pictures, once: LEDGESHOT_GAME_DIR, else this build's.
bool set_up()
{
    const char* folder = std::getenv("LEDGESHOT_GAME_DIR");
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(folder != nullptr ? folder : LEDGESHOT_BUILD_GAME_DIR);
    const bool loaded = !load_images().has_value();
    std::filesystem::current_path(previous);
    screen = SDL_CreateRGBSurface(SDL_SWSURFACE, 640, 480, 32, 0xff0000, 0xff00, 0xff, 0);
    if (!loaded || screen == nullptr) {
        std::fputs("level_play_fuzz: no game folder with pictures (set LEDGESHOT_GAME_DIR)\n", stderr);
        std::abort();
    }
    return true;
}

void load_level_from(const uint8_t* data, size_t size)
{
    std::FILE* file = stream_of(data, std::min(size, pair_bytes));
    std::fseek(file, 0, SEEK_END);
    if (size > pair_bytes) {
        std::fseek(file, static_cast<long>(masks_offset), SEEK_SET);
        std::fwrite(data + pair_bytes, 1, std::min(size - pair_bytes, mask_bytes), file);
    }
    std::rewind(file);
    reset_world();
    read_level(file);
    std::fclose(file);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool ready = set_up();
    (void)ready;
    load_level_from(data, size);
    reset_ticks();
    reset_random();
    reset_key_state();
    key_right = 275;
    key_left = 276;
    key_jump = 122;
    key_fire = 120;
    const std::size_t keys_at = pair_bytes + mask_bytes;
    const std::size_t key_bytes = size > keys_at ? size - keys_at : 0;
    const int32_t health = key_bytes == 0 ? 0 : data[keys_at] >> 4;
    the_player().health = health == 0 ? start_health : health;
    the_player().frame = start_frame;
    for (int frame = 0; frame < frames; ++frame) {
        const uint8_t keys = key_bytes == 0 ? 0 : data[keys_at + static_cast<std::size_t>(frame) % key_bytes];
        key_state[key_right] = (keys & 1) ? -1 : 0;
        key_state[key_left] = (keys & 2) ? -1 : 0;
        key_state[key_jump] = (keys & 4) ? -1 : 0;
        key_state[key_fire] = (keys & 8) ? -1 : 0;
        run_frame();
    }
    return 0;
}
