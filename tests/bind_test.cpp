// ledgeshot-bind's names for input codes and its input.cfg writer.
#include <gtest/gtest.h>

#include <SDL.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "bindings_file.h"
#include "input/keyboard.h"
#include "input_names.h"
#include "support/dummy_video.h"

namespace fs = std::filesystem;

namespace {

class BindTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        use_dummy_video();
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();  // SDL's key names need it
    }
    static void TearDownTestSuite() { SDL_Quit(); }

    void SetUp() override {
        folder = fs::temp_directory_path() / ("bind_test." + std::to_string(getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }

    static std::string contents(const fs::path& file) {
        std::ifstream in(file);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    std::vector<std::string> entries() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename());
        return names;
    }

    fs::path folder;
};

TEST_F(BindTest, EveryNamedCodeIsFoundAgainByItsName) {
    int named = 0;
    for (int32_t code = 0; code < key_state_size; ++code) {
        const std::string name = input_name(code);
        if (name.starts_with("code ")) continue;
        ++named;
        EXPECT_EQ(input_code_named(name), code) << name;
    }
    EXPECT_GT(named, 200);
}

TEST_F(BindTest, NamesAreSdlsForKeysAndOursForTheMouse) {
    const std::pair<const char*, int32_t> table[] = {
        {"space", 32},        {"Space", 32},        {"d", 100},          {"right", 275},
        {"left shift", 304},  {"LEFT SHIFT", 304},  {"[1]", 257},        {"escape", key_escape},
        {"left button", 321}, {"wheel down", 325},  {"mouse left", 326}, {"mouse down", 329},
        {"euro", 321},  // SDL's name of the key that shares the left button's code
    };
    for (const auto& [name, code] : table) EXPECT_EQ(input_code_named(name), code) << name;
    for (const char* nobody : {"", "blaster", "unknown key", "code 32", "32", "space "})
        EXPECT_EQ(input_code_named(nobody), std::nullopt) << nobody;
    EXPECT_EQ(input_name(321), "left button");
    EXPECT_EQ(input_name(0), "code 0");
    EXPECT_EQ(input_name(-1), "code -1");
    EXPECT_EQ(input_name(key_state_size), "code 1025");
}

TEST_F(BindTest, WrittenBindingsAreWhatTheGameReadsBackAndNothingIsLeftBeside) {
    const fs::path file = folder / "input.cfg";
    std::ofstream(file) << "1, 2 3\n4 and more\n";
    const Bindings keys{100, 323, 326, 32};
    ASSERT_EQ(write_bindings(file, keys), "");
    EXPECT_EQ(contents(file), "100\n323\n326\n32\n");
    Bindings read{};
    ASSERT_EQ(read_bindings(file, read), "");
    EXPECT_EQ(read, keys);
    EXPECT_EQ(entries(), std::vector<std::string>{"input.cfg"});
    EXPECT_EQ(fs::status(file).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read);
}

TEST_F(BindTest, CodesTheGameCannotReadAndOddFilesAreRefusedWithTheOldFileKept) {
    const fs::path file = folder / "input.cfg";
    std::ofstream(file) << "275\n276\n122\n120\n";
    for (const int32_t bad : {-1, key_state_size}) {
        EXPECT_NE(write_bindings(file, {100, bad, 119, 32}), "") << bad;
        EXPECT_EQ(contents(file), "275\n276\n122\n120\n");
    }

    const fs::path pipe = folder / "pipe";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    const fs::path inner = folder / "inner";
    fs::create_directory(inner);
    for (const fs::path& odd : {pipe, inner}) {
        Bindings read{};
        EXPECT_NE(read_bindings(odd, read), "") << odd;
        EXPECT_NE(write_bindings(odd, {100, 97, 119, 32}), "") << odd;
    }
    EXPECT_TRUE(fs::is_fifo(pipe));
    EXPECT_TRUE(fs::is_directory(inner));

    // A folder that cannot take the temporary file: the old file stays.
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
    if (access(folder.c_str(), W_OK) != 0) {  // root may write anyway
        EXPECT_NE(write_bindings(file, {100, 97, 119, 32}), "");
        EXPECT_EQ(contents(file), "275\n276\n122\n120\n");
    }
    fs::permissions(folder, fs::perms::owner_all);
    EXPECT_EQ(entries().size(), 3u);
}

}  // namespace
