// SPDX-License-Identifier: GPL-3.0-or-later
// sound.cfg, the look at sound files before SDL sees them, and the sounds'
// start-up: nothing without sounds/, silence for every bad file.
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <SDL.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "audio/sound_settings.h"
#include "audio/sounds.h"
#include "audio/wave_check.h"
#include "support/scratch_files.h"
#include "world/cues.h"

namespace fs = std::filesystem;

namespace {

std::string le32(uint32_t v) { return {char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; }
std::string le16(uint16_t v) { return {char(v), char(v >> 8)}; }

// A WAV of mono 16-bit samples with the stated lengths, which may lie.
std::string wave(uint32_t data_length, std::size_t data_bytes, uint16_t format = 1, uint32_t rate = 22050)
{
    std::string fmt = le16(format) + le16(1) + le32(rate) + le32(rate * 2) + le16(2) + le16(16);
    return "RIFF" + le32(36 + data_length) + "WAVE" + "fmt " + le32(16) + fmt + "data" + le32(data_length)
         + std::string(data_bytes, '\x10');
}

bool plausible(const std::string& bytes)
{
    return plausible_wave({reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()});
}

TEST(SoundSettings, VolumesFromTheFileAndFullWithoutOne)
{
    const struct {
        std::string text;
        int32_t effects;
        int32_t music;
    } cases[] = {
        {"effects,4\nmusic,2\n", 4, 2},
        {" MUSIC ,0,Effects,7", 7, 0},
        {"effects,99\nmusic,-5\n", 10, 0},   // brought inside 0..10
        {"effects,&hA\nmusic,3.6\n", 10, 4},
        {"effects,&z\nmusic\n", 10, 0},      // no number keeps the volume; a missing value is 0
        {"volume,3\n", 10, 10},
        {"", 10, 10},
        {std::string(5000, ','), 10, 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        ScratchDir dir;
        const SoundVolumes v = load_sound_settings(dir.write("sound.cfg", c.text).c_str());
        EXPECT_EQ(v.effects, c.effects);
        EXPECT_EQ(v.music, c.music);
    }
    ScratchDir dir;
    fs::create_directory(dir.path() / "sound.cfg");
    EXPECT_EQ(load_sound_settings((dir.path() / "sound.cfg").c_str()).effects, loudest_volume);
    EXPECT_EQ(load_sound_settings((dir.path() / "missing.cfg").c_str()).music, loudest_volume);
}

TEST(WaveCheck, OnlyPlainPcmWhoseChunksLieInsideTheBytes)
{
    EXPECT_TRUE(plausible(wave(8, 8)));
    EXPECT_TRUE(plausible(wave(8, 8) + "trailing bytes"));
    const std::string good = wave(8, 8);
    const struct {
        const char* why;
        std::string bytes;
    } bad[] = {
        {"empty", ""},
        {"short", good.substr(0, 30)},
        {"garbage", std::string(100, 'x')},
        {"data longer than the file", wave(0x7fffffff, 8)},
        {"data cut short", wave(100, 8)},
        {"no sound", wave(0, 0)},
        {"compressed", wave(8, 8, 2)},
        {"absurd rate", wave(8, 8, 1, 1000000)},
        {"no format before data", "RIFF" + le32(20) + "WAVE" + "data" + le32(8) + std::string(8, '\0')},
        {"a chunk past the end", "RIFF" + le32(20) + "WAVE" + "LIST" + le32(0xfffffff0) + std::string(8, '\0')},
        {"too large", wave(largest_sound_file, largest_sound_file)},
    };
    for (const auto& c : bad)
        EXPECT_FALSE(plausible(c.bytes)) << c.why;
}

// Runs in its own folder; the mixer goes to SDL's dummy audio driver.
class SoundsStart : public ::testing::Test {
protected:
    void SetUp() override
    {
        before_ = fs::current_path();
        fs::current_path(dir_.path());
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
    void TearDown() override
    {
        reset_sounds();
        fs::current_path(before_);
    }
    ScratchDir dir_;
    fs::path before_;
};

TEST_F(SoundsStart, WithoutSoundsFolderNoAudioAtAll)
{
    dir_.write("sounds", "a file, not a folder");
    dir_.write("sound.cfg", "effects,10\n");
    EXPECT_FALSE(start_sounds());
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
    note_cue(Cue::fired);
    play_cues();  // nothing to play it on, and no crash
    reset_cues();
}

TEST_F(SoundsStart, BadSoundFilesAreSilentAndTheGameGoesOn)
{
    fs::create_directory("sounds");
    dir_.write("sounds/fire.wav", std::string(3000, 'x'));
    dir_.write("sounds/strike.wav", wave(0x7fffffff, 64));
    dir_.write("sounds/thud.wav", "");
    fs::create_directory("sounds/burst.wav");
    ASSERT_EQ(mkfifo("sounds/hurt.wav", 0600), 0);  // would hang a reader that waited on it
    dir_.write("sounds/jump.wav", wave(64, 64));
    ASSERT_TRUE(start_sounds());
    for (int32_t kind = 0; kind < cue_kinds; ++kind)
        note_cue(static_cast<Cue>(kind));
    play_cues();
    reset_cues();
}

} // namespace
