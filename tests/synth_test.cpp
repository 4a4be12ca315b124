// SPDX-License-Identifier: GPL-3.0-or-later
// The sound synthesizer: the same bytes from the same source, the peaks the
// mixer counts on, the lengths asked for, a music loop that joins cleanly,
// waves without aliases and effects whose energy sits where they say.
#include <cmath>
#include <complex>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <numbers>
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

// The power spectrum of the samples under a Hann window, zero-padded to a
// power of two: bin i is i * rate / size Hz.
std::vector<double> power_spectrum(const std::vector<int16_t>& samples, std::size_t& size)
{
    size = 1;
    while (size < samples.size())
        size *= 2;
    std::vector<std::complex<double>> x(size);
    for (std::size_t i = 0; i < samples.size(); ++i)
        x[i] = samples[i] * (0.5 - 0.5 * std::cos(2 * std::numbers::pi * i / (samples.size() - 1)));
    for (std::size_t i = 1, j = 0; i < size; ++i) {
        std::size_t bit = size >> 1;
        for (; j & bit; bit >>= 1)
            j ^= bit;
        j ^= bit;
        if (i < j)
            std::swap(x[i], x[j]);
    }
    for (std::size_t len = 2; len <= size; len *= 2) {
        const std::complex<double> step = std::polar(1.0, -2 * std::numbers::pi / len);
        for (std::size_t i = 0; i < size; i += len) {
            std::complex<double> w = 1;
            for (std::size_t k = 0; k < len / 2; ++k, w *= step) {
                const std::complex<double> odd = w * x[i + k + len / 2];
                x[i + k + len / 2] = x[i + k] - odd;
                x[i + k] += odd;
            }
        }
    }
    std::vector<double> power(size / 2);
    for (std::size_t i = 0; i < size / 2; ++i)
        power[i] = std::norm(x[i]);
    return power;
}

struct Case {
    const char* stem;
    double limit_db;
    double seconds;
};

// Every source of the game, with its kind's peak limit and its length.
const Case game_sounds[] = {
    {"fire", effect_peak_limit_db, 0.055},
    {"strike", effect_peak_limit_db, 0.07},
    {"thud", effect_peak_limit_db, 0.09},
    {"burst", effect_peak_limit_db, 0.4},
    {"hurt", effect_peak_limit_db, 0.12},
    {"jump", effect_peak_limit_db, 0.12},
    {"land", effect_peak_limit_db, 0.06},
    {"game-over", effect_peak_limit_db, 0.8},
    {"start", effect_peak_limit_db, 0.25},
    {"game-over-music", music_peak_limit_db, 12 * 60.0 / 96 / 2},
};

// The tunes that loop: each plays this long before it repeats.
const Case tunes[] = {
    {"level-music", music_peak_limit_db, 24 * 8 * 60.0 / 120 / 2},
    {"music-cliffs", music_peak_limit_db, 20 * 8 * 60.0 / 100 / 2},
    {"music-night", music_peak_limit_db, 20 * 8 * 60.0 / 84 / 2},
    {"music-iron", music_peak_limit_db, 32 * 8 * 60.0 / 144 / 2},
    {"menu-music", music_peak_limit_db, 16 * 8 * 60.0 / 100 / 2},
};

TEST(Synth, GameSoundsAreRepeatableWithinTheirPeaksAndLengthsAndPlausibleToTheGame)
{
    std::vector<Case> every(std::begin(game_sounds), std::end(game_sounds));
    every.insert(every.end(), std::begin(tunes), std::end(tunes));
    for (const Case& c : every) {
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

// A loop's last sample and its first meet without a jump, and neither is far
// from silence; in between the tune holds: no stretch of silence longer than
// a note's own release, unless the score rests (none of ours does).
TEST(Synth, TunesLoopWithoutAClickAndHoldWithoutHoles)
{
    constexpr int largest_jump = 64;  // of 32767
    constexpr double window_seconds = 0.01;
    constexpr double silent_below_db = -40;  // of the tune's peak
    constexpr double longest_hole_seconds = 0.05;
    for (const Case& c : tunes) {
        SCOPED_TRACE(c.stem);
        std::string error;
        const Rendered loop = render_sound(source_file(c.stem), error);
        ASSERT_FALSE(loop.samples.empty());
        EXPECT_LE(std::abs(loop.samples.back() - loop.samples.front()), largest_jump);
        EXPECT_LE(std::abs(int{loop.samples.front()}), largest_jump);
        const double silent = 32767 * std::pow(10.0, (peak_db(loop) + silent_below_db) / 20);
        const std::size_t window = static_cast<std::size_t>(window_seconds * loop.rate);
        double hole = 0, longest = 0;
        for (std::size_t at = 0; at + window <= loop.samples.size(); at += window) {
            double sum = 0;
            for (std::size_t i = at; i < at + window; ++i)
                sum += static_cast<double>(loop.samples[i]) * loop.samples[i];
            hole = std::sqrt(sum / window) < silent ? hole + window_seconds : 0;
            longest = std::max(longest, hole);
        }
        EXPECT_LT(longest, longest_hole_seconds);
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
        {"music\nsection A\nvoice sine 1\nnotes C4\nform A B\n", "line 5"},  // no section B
        {"music\nsection A\nsection B\nvoice sine 1\nnotes C4\n", "section A"},
        {"music\ntempo 20\nsteps 1\nvoice sine 1\nnotes C4 - - - - - - - - - - - - - - - - - - - - - - - - - - - - - "
         "- - - - - - - - - - - -\n",
         "longer"},
        {"music\ntempo 20\nsteps 1\nsection A\nvoice sine 1\nnotes C4 - - - - - - - - - - - - - - - - - - - - - - - - - - "
         "- - - - - - - - - - - - - - - -\nsection B\nvoice sine 1\nnotes C4\nform B\n",
         "longer"},                                               // as written, though not as played
        {"band 900 200\n", "line 1"},                            // a band upside down
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.source);
        std::string error;
        EXPECT_TRUE(render_sound(c.source, error).samples.empty());
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
}

// Aliases of a naive wave fold back from above half the rate onto
// frequencies off the wave's harmonic series; a high note shows them most.
TEST(Synth, HighTonesHaveNoPartialsOffTheirHarmonicSeries)
{
    const struct {
        const char* source;
        double pitch;
    } cases[] = {
        {"wave square\nlength 1\nattack 0.05\nrelease 0.05\npitch 3229 3229\n", 3229},
        {"wave saw\nlength 1\nattack 0.05\nrelease 0.05\npitch 2731 2731\n", 2731},
        {"wave triangle\nlength 1\nattack 0.05\nrelease 0.05\npitch 2857 2857\n", 2857},
        {"music\ntempo 60\nsteps 1\nvoice square 1\nnotes C7 -\n", 2093.0045},
    };
    constexpr double off_series_limit_db = -40;
    constexpr double near_hz = 40;  // the window spreads each partial over a few bins
    for (const auto& c : cases) {
        SCOPED_TRACE(c.source);
        std::string error;
        const Rendered sound = render_sound(c.source, error);
        ASSERT_EQ(error, "");
        std::size_t size = 0;
        const std::vector<double> power = power_spectrum(sound.samples, size);
        const double hz_per_bin = static_cast<double>(sound.rate) / size;
        const double fundamental = power[static_cast<std::size_t>(std::lround(c.pitch / hz_per_bin))];
        double worst_db = -300, worst_hz = 0;
        for (std::size_t i = 1; i < power.size(); ++i) {
            const double hz = i * hz_per_bin;
            const double harmonic = std::max(1.0, std::round(hz / c.pitch)) * c.pitch;
            if (std::fabs(hz - harmonic) < near_hz || hz < near_hz)
                continue;
            const double db = 10 * std::log10(power[i] / fundamental + 1e-30);
            if (db > worst_db) {
                worst_db = db;
                worst_hz = hz;
            }
        }
        EXPECT_LT(worst_db, off_series_limit_db) << "at " << worst_hz << " Hz";
    }
}

// Each effect names the band its centre of energy lies in: a burst with body,
// a thud low enough to knock, a shot that does not hiss.
TEST(Synth, EffectsCentreOfEnergyLiesInTheBandTheirSourceNames)
{
    for (const Case& c : game_sounds) {
        if (c.limit_db != effect_peak_limit_db)
            continue;
        SCOPED_TRACE(c.stem);
        std::string error;
        const Rendered sound = render_sound(source_file(c.stem), error);
        ASSERT_GT(sound.band.high, 0) << "the source names no band";
        std::size_t size = 0;
        const std::vector<double> power = power_spectrum(sound.samples, size);
        double energy = 0, moment = 0;
        for (std::size_t i = 0; i < power.size(); ++i) {
            energy += power[i];
            moment += power[i] * i * sound.rate / size;
        }
        const double centre = moment / energy;
        EXPECT_GE(centre, sound.band.low);
        EXPECT_LE(centre, sound.band.high);
    }
}

} // namespace
