// SPDX-License-Identifier: GPL-3.0-or-later
// sound.cfg, our reading of sound files and their conversion to the mixer's
// format, and the sounds' start-up: nothing without sounds/, silence and one
// line for every bad file, every game sound played.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "audio/mixer_sound.h"
#include "audio/sound_settings.h"
#include "audio/sounds.h"
#include "audio/wave_file.h"
#include "support/scratch_files.h"
#include "world/cues.h"

namespace fs = std::filesystem;

namespace {

// Builds small WAV files byte by byte in memory and feeds them to the sound code one stage at a
// time: settings, decoding, conversion to the mixer's format, then the whole start-up. The byte
// helpers nest, with numbers going into chunks and chunks into a RIFF, so a case can lie about one
// length while the rest stays consistent. Decoding and conversion are tested purely on bytes. The
// start-up tests write real files into a scratch folder, call start_sounds and then count busy
// mixer channels to learn what was loaded.
std::string le32(uint32_t v) { return {char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; }
std::string le16(uint16_t v) { return {char(v), char(v >> 8)}; }

// A format chunk's fields: format, channels, rate, block align, bits.
std::string fmt(uint16_t format, uint16_t channels, uint32_t rate, uint16_t align, uint16_t bits)
{
    // Makes 24 bytes: the tag, a length of 16 and the 16 bytes of fields. The byte rate is worked
    // out from rate and align, so a case with either at 0 also gets a byte rate of 0.
    return "fmt " + le32(16) + le16(format) + le16(channels) + le32(rate) + le32(rate * align) + le16(align)
         + le16(bits);
}

// Adds no pad byte after an odd body; a case that needs one appends nul itself.
std::string chunk(const char* tag, const std::string& body) { return tag + le32(uint32_t(body.size())) + body; }

// The length counts "WAVE" and the chunks but not the 8 bytes before them, so anything appended to
// the result lies outside the RIFF.
std::string riff(const std::string& chunks) { return "RIFF" + le32(uint32_t(4 + chunks.size())) + "WAVE" + chunks; }

const std::string mono16 = fmt(1, 1, 22050, 2, 16);
const std::string nul(1, '\0');

// A WAV of mono 16-bit samples with the stated lengths, which may lie.
std::string wave(uint32_t data_length, std::size_t data_bytes, uint16_t format = 1, uint32_t rate = 22050)
{
    // Only the data chunk's length can lie: riff() measures the bytes really there. With
    // data_length 0x7fffffff and 8 data bytes, the RIFF length is still right and the data chunk
    // alone runs past the end.
    return riff(fmt(format, 1, rate, 2, 16) + "data" + le32(data_length) + std::string(data_bytes, '\x10'));
}

// A good format and sound first, then after an odd chunk without its pad byte
// another format and sound: a reader that forgot the pad would take those.
std::string hidden_after_odd_chunk(const std::string& hidden_format)
{
    // A reader that skips the pad takes the second LIST's "L" for it, then sees a chunk "IST)" of
    // length 0 and lands on mono16 with its 8 bytes of sound. One that forgets the pad sees a LIST
    // of 41 bytes, which is the 1 nul, 24 of mono16 and 16 of the data chunk, and lands on
    // hidden_format instead.
    return riff("LIST" + le32(1) + "x" + "LIST" + le32(41) + std::string(1, '\0') + mono16
                + chunk("data", std::string(8, '\x10')) + hidden_format + chunk("data", std::string(64, '\x20')));
}

std::string read(const std::string& bytes, Wave& wave)
{
    // Passes a view into the string, so bytes must outlive the call. An empty result means the
    // wave was read; otherwise it is the problem in words.
    return read_wave({reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()}, wave);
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
        {"effects,ten\nmusic,-\n", 10, 10},  // a word is no number
        {"volume,3\n", 10, 10},
        {"", 10, 10},
        {std::string(5000, ','), 10, 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // A new folder for each case, so no case sees the sound.cfg of the one before.
        ScratchDir dir;
        const SoundVolumes v = load_sound_settings(dir.write("sound.cfg", c.text).c_str());
        EXPECT_EQ(v.effects, c.effects);
        EXPECT_EQ(v.music, c.music);
    }
    ScratchDir dir;
    // A folder in the file's place must give full volume, just as a missing file does.
    fs::create_directory(dir.path() / "sound.cfg");
    EXPECT_EQ(load_sound_settings((dir.path() / "sound.cfg").c_str()).effects, loudest_volume);
    EXPECT_EQ(load_sound_settings((dir.path() / "missing.cfg").c_str()).music, loudest_volume);
    const std::string huge = dir.write("huge.cfg", "effects,0\nmusic,0\n");
    // The text at the front still says effects,0, so getting the loudest volume below shows that
    // the content was ignored for its size, not read and cut off.
    fs::resize_file(huge, uint64_t{1} << 30);  // not read, so never walked byte by byte
    testing::internal::CaptureStderr();
    EXPECT_EQ(load_sound_settings(huge.c_str()).effects, loudest_volume);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("huge.cfg: 1073741824 bytes"), std::string::npos);
}

TEST(WaveFile, PlainPcmIsDecodedWhereverItsChunksLie)
{
    const struct {
        const char* name;
        std::string bytes;
        int32_t rate;
        int32_t channels;
        // Samples are 16-bit whatever the file holds. An 8-bit byte is centred on 0x80 and scaled
        // by 256, so 0xff gives 127 * 256 = 32512 and 0x00 gives -32768. A part frame at the end
        // is dropped: 5 bytes at 4 to a frame leave the one frame {5, 6}.
        std::vector<int16_t> samples;
    } cases[] = {
        {"16-bit mono", riff(mono16 + chunk("data", le16(1) + le16(0x8000) + le16(0x7fff))), 22050, 1, {1, -32768, 32767}},
        {"8-bit stereo", riff(fmt(1, 2, 8000, 2, 8) + chunk("data", {char(0x80), char(0xff), char(0x00), char(0x81)})), 8000, 2,
         {0, 32512, -32768, 256}},
        {"48000 Hz, an odd chunk and its pad before, a part frame and more after",
         riff(chunk("LIST", "abc") + nul + fmt(1, 2, 48000, 4, 16) + chunk("data", le16(5) + le16(6) + "\x01")
              + nul + chunk("junk", "")), 48000, 2, {5, 6}},
        {"a format chunk longer than plain PCM's, bytes after the RIFF",
         riff("fmt " + le32(18) + mono16.substr(8) + le16(0) + chunk("data", le16(9))) + "trailing", 22050, 1, {9}},
        {"a hostile format hidden in the sound is sound", riff(mono16 + chunk("data", fmt(2, 0, 0, 0, 4))), 22050, 1,
         {}},
        {"a hostile format after an odd chunk's pad byte", hidden_after_odd_chunk(fmt(1, 0, 0, 0, 16)), 22050, 1,
         std::vector<int16_t>(4, 0x1010)},
    };
    for (const auto& c : cases) {
        Wave wave;
        ASSERT_EQ(read(c.bytes, wave), "") << c.name;
        EXPECT_EQ(wave.rate, c.rate) << c.name;
        EXPECT_EQ(wave.channels, c.channels) << c.name;
        // An empty list marks the one case whose samples are the bytes of a format chunk; it is
        // checked by count alone, 24 bytes making 12 samples.
        if (!c.samples.empty())
            EXPECT_EQ(wave.samples, c.samples) << c.name;
        else
            EXPECT_EQ(wave.samples.size(), 12u) << c.name;  // the 24 bytes of the hidden chunk
    }
}

TEST(WaveFile, EveryOtherFileIsRefusedInOneLine)
{
    const std::string data = chunk("data", std::string(8, '\x10'));
    const struct {
        const char* name;
        std::string bytes;
        // A part of the message, enough to show that the file was refused for the intended reason
        // and not for some other fault. The "too large" case comes to 44 bytes over the limit, the
        // headers being 12, 24 and 8 bytes.
        const char* says;
    } cases[] = {
        {"empty", "", "not a WAV"},
        {"garbage", std::string(100, 'x'), "not a WAV"},
        {"cut short", wave(8, 8).substr(0, 30), "cut short"},
        {"RIFF longer than the file", "RIFF" + le32(0xffffffff) + "WAVE" + mono16 + data, "cut short"},
        {"data longer than the file", wave(0x7fffffff, 8), "cut short"},
        {"a chunk far past the end", riff(chunk("LIST", "") + "LIST" + le32(0xfffffff0)), "cut short"},
        {"too large", wave(largest_sound_file, largest_sound_file), "larger"},
        {"0 channels", riff(fmt(1, 0, 22050, 2, 16) + data), "0 channels"},
        {"3 channels", riff(fmt(1, 3, 22050, 6, 16) + data), "3 channels"},
        {"0 Hz", riff(fmt(1, 1, 0, 2, 16) + data), "0 Hz"},
        {"1 Hz", riff(fmt(1, 1, 1, 2, 16) + data), "1 Hz"},
        {"a million Hz", riff(fmt(1, 1, 1000000, 2, 16) + data), "1000000 Hz"},
        {"ADPCM with a block align of 0", riff(fmt(2, 1, 22050, 0, 4) + data), "not plain PCM (format 2)"},
        {"block align 0", riff(fmt(1, 1, 22050, 0, 16) + data), "block align of 0"},
        {"24 bits", riff(fmt(1, 1, 22050, 3, 24) + data), "24 bits"},
        {"format chunk too short", riff(chunk("fmt ", mono16.substr(8, 14)) + data), "too short"},
        {"two formats", riff(mono16 + mono16 + data), "two format"},
        {"sound before its format", riff(data + mono16), "before its format"},
        {"no format", riff(chunk("LIST", "ab")), "no format"},
        {"no sound chunk", riff(mono16), "no sound"},
        {"empty sound", riff(mono16 + chunk("data", "")), "no sound"},
        {"less than a frame", riff(mono16 + chunk("data", "x")) + nul, "no sound"},
    };
    for (const auto& c : cases) {
        // Recognisable contents, so that a refused read which touched the wave would show in the
        // rate below.
        Wave wave{7, 1, {3}};
        const std::string problem = read(c.bytes, wave);
        EXPECT_NE(problem.find(c.says), std::string::npos) << c.name << ": " << problem;
        EXPECT_EQ(problem.find('\n'), std::string::npos) << c.name;
        EXPECT_EQ(wave.rate, 7) << c.name << ": the wave is kept";
    }
}

TEST(MixerSamples, EachWaveInTheMixersRateFormatAndChannels)
{
    const Wave mono{11025, 1, {0, 100, -200}};
    const Wave stereo{22050, 2, {100, 300, -1, -2}};
    const struct {
        const char* name;
        // A reference may bind to a temporary Wave in the rows below, since brace initialisation
        // keeps such a temporary alive as long as the array.
        const Wave& wave;
        int32_t rate;
        uint16_t format;
        int32_t channels;
        // The exact bytes expected, byte order included. Doubling the rate puts -50 between 100
        // and -200 and repeats the last frame, which has no next one. The mean of -1 and -2 comes
        // out as -2, or 0xfffe. A format the conversion does not handle gives no bytes.
        std::string bytes;
    } cases[] = {
        {"as it is", stereo, 22050, AUDIO_S16LSB, 2, le16(100) + le16(300) + le16(0xffff) + le16(0xfffe)},
        {"doubled rate: every other frame between two", mono, 22050, AUDIO_S16LSB, 1,
         le16(0) + le16(50) + le16(100) + le16(uint16_t(-50)) + le16(uint16_t(-200)) + le16(uint16_t(-200))},
        {"halved rate", stereo, 11025, AUDIO_S16LSB, 2, le16(100) + le16(300)},
        {"stereo into mono: the mean", stereo, 22050, AUDIO_S16MSB, 1, {char(0x00), char(0xc8), char(0xff), char(0xfe)}},
        {"mono into stereo, unsigned 8-bit", Wave{8000, 1, {-32768, 32767}}, 8000, AUDIO_U8, 2, {char(0x00), char(0x00), char(0xff), char(0xff)}},
        {"signed 8-bit", Wave{8000, 1, {256, -256}}, 8000, AUDIO_S8, 1, {char(0x01), char(0xff)}},
        {"unsigned 16-bit", Wave{8000, 1, {0}}, 8000, AUDIO_U16LSB, 1, le16(0x8000)},
        {"a format of 32 bits", stereo, 22050, 0x8020, 2, ""},
    };
    for (const auto& c : cases) {
        const std::vector<uint8_t> out = mixer_samples(c.wave, c.rate, c.format, c.channels);
        EXPECT_EQ(std::string(out.begin(), out.end()), c.bytes) << c.name;
    }
}

// Runs in its own folder; the mixer goes to SDL's dummy audio driver.
class SoundsStart : public ::testing::Test {
protected:
    void SetUp() override
    {
        before_ = fs::current_path();
        // The sounds folder and sound.cfg are found relative to the current folder, so this must
        // come before start_sounds.
        fs::current_path(dir_.path());
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
    void TearDown() override
    {
        // Sounds are shut down first, and the scratch folder is left before dir_ is destroyed with
        // the fixture.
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
    // A false return is not enough: SDL's audio must not even have been initialised.
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
    note_cue(Cue::fired);
    play_cues();  // nothing to play it on, and no crash
    reset_cues();
}

// Every cue at once: the busy channels tell how many sounds were loaded.
// The device is paused, so that no sound ends before it is counted.
int playing_after_every_cue()
{
    SDL_PauseAudio(1);
    for (int32_t kind = 0; kind < cue_kinds; ++kind)
        note_cue(static_cast<Cue>(kind));
    play_cues();
    reset_cues();
    return Mix_Playing(-1);
}

TEST_F(SoundsStart, BadSoundFilesAreSilentEachSaysWhyAndTheGameGoesOn)
{
    fs::create_directory("sounds");
    dir_.write("sounds/fire.wav", std::string(3000, 'x'));
    dir_.write("sounds/strike.wav", wave(0x7fffffff, 64));
    dir_.write("sounds/thud.wav", "");
    fs::create_directory("sounds/burst.wav");
    ASSERT_EQ(mkfifo("sounds/hurt.wav", 0600), 0);  // would hang a reader that waited on it
    dir_.write("sounds/land.wav", riff(fmt(1, 1, 1, 2, 16) + chunk("data", std::string(64, 'x'))));
    // The capture must begin before start_sounds, which prints the complaints while loading.
    testing::internal::CaptureStderr();
    ASSERT_TRUE(start_sounds());
    const std::string said = testing::internal::GetCapturedStderr();
    for (const char* name : {"fire", "strike", "thud", "burst", "hurt", "land"})
        EXPECT_NE(said.find("sounds/" + std::string(name) + ".wav: left out: "), std::string::npos) << name << said;
    // Exactly one line for each of the six bad files; a sound that is simply absent here, such as
    // jump.wav, adds none.
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 6) << said;
    EXPECT_EQ(playing_after_every_cue(), 0);
}

// Files that once reached SDL's own reader with a format our look had never
// seen: 0 Hz, 1 Hz, 0 channels, ADPCM with a block align of 0.
TEST_F(SoundsStart, FormatsHiddenBehindAnOddChunkAreNeverRead)
{
    fs::create_directory("sounds");
    dir_.write("sounds/fire.wav", hidden_after_odd_chunk(fmt(1, 1, 0, 2, 16)));
    dir_.write("sounds/strike.wav", hidden_after_odd_chunk(fmt(1, 1, 1, 2, 16)));
    dir_.write("sounds/jump.wav", hidden_after_odd_chunk(fmt(1, 0, 22050, 2, 16)));
    dir_.write("sounds/game-over-music.wav", hidden_after_odd_chunk(fmt(2, 1, 22050, 0, 4)));
    ASSERT_TRUE(start_sounds());
    // Had a hidden format been taken, its file would have been left out and fewer channels would
    // be busy.
    EXPECT_EQ(playing_after_every_cue(), 4);  // each plays the format it holds first
}

TEST_F(SoundsStart, EveryGameSoundLoadsAndPlays)
{
    fs::copy(fs::path(LEDGESHOT_GAME_DIR) / "sounds", "sounds");
    testing::internal::CaptureStderr();
    ASSERT_TRUE(start_sounds());
    // Silence on stderr means that no file of the game's own was left out.
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(playing_after_every_cue(), 4);
}

} // namespace
