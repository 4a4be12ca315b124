// SPDX-License-Identifier: GPL-3.0-or-later
// The sound synthesizer: the same bytes from the same source, the peaks the
// mixer counts on, the lengths asked for, and a music loop that joins cleanly.
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "audio/sound_levels.h"
#include "audio/wave_file.h"
#include "synth.h"

namespace {

std::string source_file(const std::string& stem)
{
    std::ifstream in(std::string(LEDGESHOT_SOUND_SOURCES) + "/" + stem + ".sound", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

double peak_db(const Rendered& sound)
{
    int loudest = 0;
    for (int16_t s : sound.samples)
        loudest = std::max(loudest, std::abs(int{s}));
    return 20 * std::log10(loudest / 32768.0);
}

struct Case {
    const char* stem;
    double limit_db;
    double seconds;
};

// Every source of the game, with its kind's peak limit and its length.
const Case game_sounds[] = {
    {"fire", effect_peak_limit_db, 0.09},      {"strike", effect_peak_limit_db, 0.07},
    {"thud", effect_peak_limit_db, 0.08},      {"burst", effect_peak_limit_db, 0.35},
    {"hurt", effect_peak_limit_db, 0.12},      {"jump", effect_peak_limit_db, 0.12},
    {"land", effect_peak_limit_db, 0.06},      {"game-over", effect_peak_limit_db, 0.8},
    {"start", effect_peak_limit_db, 0.25},     {"level-music", music_peak_limit_db, 128 * 60.0 / 132 / 4},
    {"game-over-music", music_peak_limit_db, 12 * 60.0 / 96 / 2},
};

TEST(Synth, GameSoundsAreRepeatableWithinTheirPeaksAndLengthsAndPlausibleToTheGame)
{
    for (const Case& c : game_sounds) {
        SCOPED_TRACE(c.stem);
        std::string error;
        const Rendered sound = render_sound(source_file(c.stem), error);
        ASSERT_EQ(error, "");
        EXPECT_EQ(wave_file(sound), wave_file(render_sound(source_file(c.stem), error)));
        EXPECT_LE(peak_db(sound), c.limit_db + 1e-9);
        EXPECT_GT(peak_db(sound), c.limit_db - 12);
        EXPECT_NEAR(static_cast<double>(sound.samples.size()) / sound.rate, c.seconds, 0.01);  // music steps are whole samples
        Wave read;
        EXPECT_EQ(read_wave(wave_file(sound), read), "");
        EXPECT_EQ(read.rate, sound.rate);
        EXPECT_TRUE(read.samples == sound.samples);
    }
}

// A loop's last sample and its first meet without a jump, and neither is far from silence.
TEST(Synth, MusicLoopJoinsWithoutAClick)
{
    constexpr int largest_jump = 64;  // of 32767
    std::string error;
    const Rendered loop = render_sound(source_file("level-music"), error);
    ASSERT_FALSE(loop.samples.empty());
    EXPECT_LE(std::abs(loop.samples.back() - loop.samples.front()), largest_jump);
    EXPECT_LE(std::abs(int{loop.samples.front()}), largest_jump);
}

TEST(Synth, MusicIsQuieterThanEveryEffect)
{
    EXPECT_LT(music_peak_limit_db, effect_peak_limit_db);
    std::string error;
    const double music = peak_db(render_sound(source_file("level-music"), error));
    for (const Case& c : game_sounds) {
        if (c.limit_db != effect_peak_limit_db)
            continue;
        EXPECT_GT(peak_db(render_sound(source_file(c.stem), error)), music) << c.stem;
    }
}

TEST(Synth, FaultySourcesNameTheirLine)
{
    const struct {
        const char* source;
        const char* message;
    } cases[] = {
        {"wave square\npeak 0\n", "line 2"},                      // louder than an effect may be
        {"wave hum\n", "line 1"},                                 // no such wave
        {"length -1\n", "line 1"},
        {"pitch 440\n", "line 1"},                                // one frequency of two
        {"colour red\n", "line 1"},
        {"music\npeak -3\nvoice sine 1\nnotes C4\n", "line 2"},   // music louder than its limit
        {"music\nvoice sine 1\nnotes C4 H4\n", "line 3"},
        {"music\nnotes C4\n", "line 2"},                          // notes before any voice
        {"music\nvoice sine 1\nnotes C4 D4\nvoice sine 1\nnotes C4\n", "as many steps"},
        {"music\n", "without notes"},
        {"music\ntempo 20\nsteps 1\nvoice sine 1\nnotes C4 - - - - - - - - - - -\n", "longer"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.source);
        std::string error;
        EXPECT_TRUE(render_sound(c.source, error).samples.empty());
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
}

} // namespace
