// SPDX-License-Identifier: GPL-3.0-or-later
// config.cfg: keys in any case and spacing, values in every number form,
// flags ORed, and files that are missing, odd or endless.
#include "driver/video_settings.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/numbers.h"
#include "support/scratch_files.h"

namespace {

struct Settings {
    int32_t width;
    int32_t height;
    int32_t depth;
    uint32_t flags;
    bool operator==(const Settings&) const = default;
};

void PrintTo(const Settings& s, std::ostream* out)
{
    *out << s.width << "x" << s.height << "x" << s.depth << " flags 0x" << std::hex << s.flags;
}

class VideoSettingsTest : public ::testing::Test {
protected:
    void SetUp() override { set({0, 0, 0, 0}); }

    static void set(const Settings& s)
    {
        video_width = s.width;
        video_height = s.height;
        video_depth = s.depth;
        video_flags = s.flags;
    }

    static Settings current() { return {video_width, video_height, video_depth, video_flags}; }

    Settings load(const std::string& text)
    {
        set({0, 0, 0, 0});
        load_video_settings(dir_.write("config.cfg", text).c_str());
        return current();
    }

    ScratchDir dir_;
};

} // namespace

TEST_F(VideoSettingsTest, ReadsKeysAndValuesInEveryLayout)
{
    constexpr uint32_t hw_double = 0x40000001u;
    struct Case {
        std::string text;
        Settings settings;
    };
    for (const Case& c : std::vector<Case>{
             {"xres,800\nyres,600\nDepth, 32\nsdl_hwsurface\nsdl_doublebuf\n", {800, 600, 32, hw_double}},
             {"xres\n800\nyres\n600\ndepth\n32\nsdl_hwsurface\nsdl_doublebuf", {800, 600, 32, hw_double}},
             {"xres,800,yres,600,depth,32,sdl_hwsurface,sdl_doublebuf", {800, 600, 32, hw_double}},
             {"\r\nXRES,800\r\n\r\nyReS,600\r\n", {800, 600, 0, 0}},
             {" XRes , 640", {640, 0, 0, 0}},
             {"xres 640\nyres=480", {0, 0, 0, 0}},     // a blank or '=' is no separator
             {"xres\t,640\nyres,480", {0, 480, 0, 0}},  // a tab spoils the key; 640 is then a key
             {"xres,sdl_fullscreen", {0, 0, 0, 0}},     // the flag is the value, not a flag
             {"\"xres\",640", {0, 0, 0, 0}},            // the comma ends an empty value
             {"\"xres\" , 640", {0, 0, 0, 0}},
             {"\"xres\"\n640", {640, 0, 0, 0}},
             {"xres,\"640\"", {640, 0, 0, 0}},
             {"xres,\" 640 \"", {640, 0, 0, 0}},
             {"xres,1,xres,2", {2, 0, 0, 0}},
             {"xres,5,xres", {0, 0, 0, 0}},             // the last key gets an empty value
             {"xres,640.5,yres,641.5,depth,1e3", {640, 642, 1000, 0}},
             {"xres,&H280,yres,&b101,depth,&o17", {640, 5, 15, 0}},
             {"xres,&x,yres,1e12,depth,abc", {int32_indefinite, int32_indefinite, 0, 0}},
             {std::string(1024, 'q') + "xres,640", {640, 0, 0, 0}},  // the rest of a long token is a key
             {"", {0, 0, 0, 0}},
         })
        EXPECT_EQ(load(c.text), c.settings) << "\"" << c.text << "\"";
}

TEST_F(VideoSettingsTest, FlagsAccumulateInTheirOwnBits)
{
    struct Case {
        const char* text;
        uint32_t flags;
    };
    for (Case c : {Case{"sdl_hwsurface", 0x00000001u}, Case{"sdl_swsurface", 0u},
                   Case{"sdl_doublebuf", 0x40000000u}, Case{"SDL_FULLSCREEN", 0x80000000u},
                   Case{"sdl_hwaccel", 0x00000100u}, Case{"sdl_hwpalette", 0x20000000u},
                   Case{"sdl_hwsurface,sdl_swsurface,sdl_doublebuf,sdl_fullscreen,sdl_hwaccel,"
                        "sdl_hwpalette,sdl_hwsurface",
                        0xE0000101u},
                   Case{"sdl_hwsurface\t", 0u}, Case{"sdl_hw", 0u}})
        EXPECT_EQ(load(c.text).flags, c.flags) << c.text;
}

TEST_F(VideoSettingsTest, MissingFileOrFolderLeavesEveryValueAsItWas)
{
    const Settings before{1, 2, 3, 4};
    set(before);
    load_video_settings((dir_.path() / "config.cfg").c_str());
    EXPECT_EQ(current(), before);
    load_video_settings(dir_.path().c_str());  // opens, but every read fails
    EXPECT_EQ(current(), before);
}

TEST_F(VideoSettingsTest, GarbageEndsAtTheEndOfTheFile)
{
    std::string garbage;
    for (uint32_t i = 0; i < 300000; ++i)
        garbage.push_back(static_cast<char>((i * 40503) >> 3));
    garbage += "\nxres,320";
    EXPECT_EQ(load(garbage).width, 320);
}

TEST_F(VideoSettingsTest, DefaultNameIsConfigCfgInTheWorkingDirectory)
{
    dir_.write("config.cfg", "xres,640\nyres,480\ndepth,32\n");
    std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(dir_.path());
    load_video_settings();
    std::filesystem::current_path(previous);
    EXPECT_EQ(current(), (Settings{640, 480, 32, 0}));
}

// SDL 1.2 keeps a row's length in 16 bits and works out a frame's bytes in an
// int; past either it overflows its own buffer.
TEST(VideoModeFits, RowsAndFramesSdlCanHold)
{
    struct Case { int32_t w, h, depth; bool fits; };
    const Case cases[] = {
        {640, 480, 32, true},
        {16383, 100, 32, true},     // a row of 65532 bytes
        {16384, 100, 32, false},    // 65536: the pitch wraps to 0
        {65535, 1, 8, true},
        {65536, 16384, 32, false},  // 4 GiB
        {32767, 65535, 16, false},  // a row that fits, a frame that does not
        {16383, 32771, 32, false},  // just past 2^31 - 1 bytes
        {16383, 32770, 32, true},
        {16384, 100, 0, false},     // depth 0: the display's, up to 4 bytes
        {16384, 100, 24, true},
        {0, 0, 0, true},            // SDL refuses these itself
        {-5, 100, 32, true},
        {100, -2147483647 - 1, 32, true},
        {2147483647, 2147483647, 2147483647, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(video_mode_fits(c.w, c.h, c.depth), c.fits) << c.w << "x" << c.h << "x" << c.depth;
}
