// SPDX-License-Identifier: GPL-3.0-or-later
// config.cfg, input.cfg and map1.map replaced by what is not a regular file:
// a pipe with no writer, a folder, a device behind a link. Each reads as a
// missing file, at once, and is left as it was.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "driver/video_settings.h"
#include "input/key_bindings.h"
#include "support/game_test.h"
#include "support/scratch_files.h"
#include "world/level_file.h"
#include "world/world.h"

namespace {

namespace fs = std::filesystem;

// A reader that waited on a pipe or read a device for ever ends the test
// program through SIGALRM instead of hanging the suite.
constexpr unsigned reader_time_limit_s = 5;

struct Reader {
    const char* file;
    std::function<void(const std::string&)> read;
    std::function<bool()> found_nothing;
};

std::vector<Reader> readers()
{
    return {
        {"config.cfg", [](const std::string& name) { load_video_settings(name.c_str()); },
         [] { return video_width == 0 && video_height == 0 && video_depth == 0 && video_flags == 0; }},
        {"input.cfg", [](const std::string& name) { load_key_bindings(name.c_str()); },
         [] { return key_right == 0 && key_left == 0 && key_jump == 0 && key_fire == 0; }},
        {"map1.map", [](const std::string& name) { load_level(name.c_str()); },
         [] { return platforms[1].image == 0 && enemies[1].type == 0 && masks[1].image == 0; }},
    };
}

class FileKindsTest : public GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        video_width = video_height = video_depth = 0;
        video_flags = 0;
        key_right = key_left = 7;  // a reader that finds nothing sets them to 0
    }
    ScratchDir dir_;
};

TEST_F(FileKindsTest, AnythingButARegularFileReadsAsMissingAndStaysAsItWas)
{
    struct Kind {
        const char* name;
        std::function<void(const fs::path&)> make;
        fs::file_type type;
    };
    const std::vector<Kind> kinds = {
        {"pipe", [](const fs::path& at) { ASSERT_EQ(mkfifo(at.c_str(), 0600), 0); }, fs::file_type::fifo},
        {"folder", [](const fs::path& at) { fs::create_directory(at); }, fs::file_type::directory},
        {"endless device", [](const fs::path& at) { fs::create_symlink("/dev/zero", at); }, fs::file_type::symlink},
        {"link to a pipe", [](const fs::path& at) {
             ASSERT_EQ(mkfifo((at.string() + ".pipe").c_str(), 0600), 0);
             fs::create_symlink(at.string() + ".pipe", at);
         }, fs::file_type::symlink},
    };
    for (const Reader& reader : readers()) {
        for (const Kind& kind : kinds) {
            SCOPED_TRACE(std::string(reader.file) + " as a " + kind.name);
            const fs::path at = dir_.path() / (std::string(kind.name) + "-" + reader.file);
            kind.make(at);
            if (reader.file == std::string("input.cfg"))
                key_right = key_left = 7;
            alarm(reader_time_limit_s);
            reader.read(at.string());
            alarm(0);
            EXPECT_TRUE(reader.found_nothing());
            EXPECT_EQ(fs::symlink_status(at).type(), kind.type) << "replaced or removed";
        }
    }
}

} // namespace
