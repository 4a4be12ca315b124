// SPDX-License-Identifier: GPL-3.0-or-later
// ledgeshot-bind's names for input codes, its input.cfg and pad.cfg writers,
// and its window answered by pushed key and pad events.
#include <gtest/gtest.h>

#include <SDL.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <utility>
#include <vector>

#include "bind_window.h"
#include "bindings_file.h"
#include "input/keyboard.h"
#include "input_names.h"
#include "pad_answers.h"
#include "pad_file.h"
#include "support/dummy_video.h"
#include "support/sdl_events.h"

namespace fs = std::filesystem;

namespace {

// Runs the binding tool's parts against real files and a real SDL event queue. SDL starts once for
// the whole suite, while each test gets an empty scratch folder that is removed again afterwards.
// Codes are looked up in both directions, and files are written, compared byte for byte and read
// back through the matching reader. The window is driven by queueing every event before it is
// asked, so the queue is the one state it shares with the test and must be drained by the end of a
// round.
class BindTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // SDL settles on its video driver inside SDL_Init, so a choice made after that call would
        // come too late.
        use_dummy_video();
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();  // SDL's key names need it
    }
    static void TearDownTestSuite() { SDL_Quit(); }

    void SetUp() override {
        // The process id keeps test processes running side by side out of each other's folder. An
        // id can come round again, so leftovers of a killed run are cleared first.
        folder = fs::temp_directory_path() / ("bind_test." + std::to_string(getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }

    // A file that is missing or cannot be opened reads as an empty string, so comparing it with
    // expected text fails instead of crashing.
    static std::string contents(const fs::path& file) {
        std::ifstream in(file);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // Directory iteration has no fixed order, so callers should compare a single name or a count,
    // or sort first.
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
        // "code N" is what a code without a name is called, and the lookup does not take that form
        // back, so such codes have no round trip to check.
        if (name.starts_with("code ")) continue;
        ++named;
        EXPECT_EQ(input_code_named(name), code) << name;
    }
    // Without a floor the loop would pass even if every code fell back to "code N" and nothing had
    // been compared.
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
    // Lookup ignores case but wants the whole name: a bare number, the "code 32" fallback and a
    // trailing blank all find nothing.
    for (const char* nobody : {"", "blaster", "unknown key", "code 32", "32", "space "})
        EXPECT_EQ(input_code_named(nobody), std::nullopt) << nobody;
    // Two names lead to 321, but the way back has to pick one, and the mouse's wins over "euro".
    EXPECT_EQ(input_name(321), "left button");
    EXPECT_EQ(input_name(0), "code 0");
    EXPECT_EQ(input_name(-1), "code -1");
    EXPECT_EQ(input_name(key_state_size), "code 1025");
}

TEST_F(BindTest, WrittenBindingsAreWhatTheGameReadsBackAndNothingIsLeftBeside) {
    const fs::path file = folder / "input.cfg";
    // The old text is 18 bytes and the new one 15, so writing over it without cutting the file
    // would leave three stray bytes for the comparison to catch.
    std::ofstream(file) << "1, 2 3\n4 and more\n";
    const Bindings keys{100, 323, 326, 32};
    ASSERT_EQ(write_bindings(file, keys), "");
    EXPECT_EQ(contents(file), "100\n323\n326\n32\n");
    Bindings read{};
    ASSERT_EQ(read_bindings(file, read), "");
    EXPECT_EQ(read, keys);
    EXPECT_EQ(entries(), std::vector<std::string>{"input.cfg"});
    // The mode must be 0644. A temporary file made by mkstemp starts as 0600 and would fail here
    // if moved into place unchanged.
    EXPECT_EQ(fs::status(file).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read);
}

TEST_F(BindTest, CodesTheGameCannotReadAndOddFilesAreRefusedWithTheOldFileKept) {
    const fs::path file = folder / "input.cfg";
    std::ofstream(file) << "275\n276\n122\n120\n";
    // These are the nearest values outside the valid codes 0 to 1024, one on each side.
    for (const int32_t bad : {-1, key_state_size}) {
        EXPECT_NE(write_bindings(file, {100, bad, 119, 32}), "") << bad;
        EXPECT_EQ(contents(file), "275\n276\n122\n120\n");
    }

    // Opening a pipe for reading normally blocks until a writer turns up, so a reader that did not
    // refuse it could hang the test.
    const fs::path pipe = folder / "pipe";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    const fs::path inner = folder / "inner";
    fs::create_directory(inner);
    for (const fs::path& odd : {pipe, inner}) {
        Bindings read{};
        EXPECT_NE(read_bindings(odd, read), "") << odd;
        EXPECT_NE(write_bindings(odd, {100, 97, 119, 32}), "") << odd;
    }
    // Renaming a finished file over the pipe would succeed and silently turn it into a regular
    // file, so its type is checked as well as the error.
    EXPECT_TRUE(fs::is_fifo(pipe));
    EXPECT_TRUE(fs::is_directory(inner));

    // A folder that cannot take the temporary file: the old file stays.
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
    if (access(folder.c_str(), W_OK) != 0) {  // root may write anyway
        EXPECT_NE(write_bindings(file, {100, 97, 119, 32}), "");
        EXPECT_EQ(contents(file), "275\n276\n122\n120\n");
    }
    // Write permission has to come back before TearDown, which could not empty the folder
    // otherwise. The three entries are input.cfg, pipe and inner, so no refused write left a file
    // behind.
    fs::permissions(folder, fs::perms::owner_all);
    EXPECT_EQ(entries().size(), 3u);
}


TEST_F(BindTest, PadInputsAnswerTheWindowOnceEachAndKeysStillAnswerForTheKeyboard) {
    using K = PadInput::Kind;
    using Answers = std::array<std::optional<PadInput>, actions.size()>;
    struct Round {
        std::vector<SDL_Event> events;
        Bindings keys;
        Answers pad;
    };
    const Bindings current{275, 276, 122, 120};
    // In the first round -20000 answers the first question, d the second, 9000 the third and
    // button 3 the fourth; -9000 is axis 0 minus again and is passed over. A pad answer leaves
    // that action's key as it was in current, and a key answer leaves its pad entry empty.
    const Round rounds[] = {
        // Inside the dead zone, a stick held on past it, and a diagonal answer nothing;
        // a stick let go and pushed again answers again, but not with an input given already.
        {{pad_axis_event(0, 3000), pad_axis_event(0, -20000), pad_axis_event(0, -30000), pad_axis_event(0, 0), pad_hat_event(0, SDL_HAT_RIGHTUP),
          key_event(SDLK_d), pad_axis_event(0, -9000), pad_axis_event(0, 0), pad_axis_event(0, 9000), pad_button_event(3)},
         {275, 100, 122, 120},
         {PadInput{K::axis, 0, -1}, std::nullopt, PadInput{K::axis, 0, 1}, PadInput{K::button, 3}}},
        {{pad_hat_event(1, SDL_HAT_LEFT), pad_hat_event(1, SDL_HAT_CENTERED), pad_axis_event(4, 32767), pad_button_event(0),
          key_event(SDLK_SPACE)},
         {275, 276, 122, 32},
         {PadInput{K::hat, 1, 1, SDL_HAT_LEFT}, PadInput{K::axis, 4, 1}, PadInput{K::button, 0}, std::nullopt}},
    };
    for (const Round& round : rounds) {
        // A request to quit after them: left over once the four are answered, else an answer missed.
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        PadListener pads(default_dead_zone);  // first: turning pad events on drops those queued
        for (SDL_Event event : round.events) ASSERT_EQ(SDL_PushEvent(&event), 0);
        ASSERT_EQ(SDL_PushEvent(&quit), 0);
        EXPECT_EQ(ask_bindings(current, &pads).bindings, round.keys);
        EXPECT_EQ(pads.answered, round.pad);
        SDL_Event left{};
        // The order matters: the first poll must yield the quit request and the second must find
        // nothing, or a stray event would leak into the next round.
        EXPECT_TRUE(SDL_PollEvent(&left) && left.type == SDL_QUIT && !SDL_PollEvent(&left));
    }

    // Each answer replaces its action's ways; the others keep theirs.
    PadListener pads(default_dead_zone);
    pads.answered[2] = PadInput{K::button, 5};
    const PadSettings defaults = default_pad_settings(), over = pads.answered_over(defaults);
    EXPECT_EQ(over.inputs[2], (std::vector<PadInput>{{K::button, 5}}));
    for (const int kept : {0, 1, 3, 4, 5}) EXPECT_EQ(over.inputs[kept], defaults.inputs[kept]);
}

TEST_F(BindTest, PadSettingsFromTheCommandLineAreWrittenAsTheGameReadsThemBack) {
    const fs::path file = folder / "pad.cfg";
    PadSettings settings;
    ASSERT_EQ(read_pad_file(file, settings), "");  // missing: the defaults
    EXPECT_EQ(settings.inputs, default_pad_settings().inputs);

    // The first word for an action drops its default inputs and further words add to it, so right
    // ends with exactly the hat and axis 3. Left is not mentioned and keeps its default.
    ASSERT_EQ(parse_pad_settings({"jump=button 1", "right=hat 0 right", "right=AXIS 3 +", "fire=none",
                                  "dead_zone=12000"}, settings), "");
    ASSERT_EQ(write_pad_file(file, settings), "");
    const std::string written = contents(file);
    EXPECT_NE(written.find("right, hat 0 right\nright, axis 3 +\nleft, axis 0 -\n"), std::string::npos) << written;
    EXPECT_NE(written.find("fire, none\n"), std::string::npos) << written;
    PadSettings read;
    ASSERT_EQ(read_pad_file(file, read), "");
    EXPECT_EQ(read.inputs, settings.inputs);
    EXPECT_EQ(read.dead_zone, 12000);
    // Values containing spaces are quoted so the line works as shell arguments; none has no space
    // and stays bare.
    EXPECT_TRUE(pad_settings_words(read).starts_with("right=\"hat 0 right\" right=\"axis 3 +\" left=")) << pad_settings_words(read);
    EXPECT_NE(pad_settings_words(read).find("fire=none start="), std::string::npos);

    // 40000 is more than 32767, the furthest an axis can report; "8k" and "button 1 2" start well
    // but have something left over.
    for (const char* bad : {"jump", "jump=", "jump=button", "jump=key 3", "walk=button 1", "dead_zone=-1",
                            "dead_zone=40000", "dead_zone=8k", "right=button 1 2"}) {
        PadSettings any = default_pad_settings();
        EXPECT_NE(parse_pad_settings({bad}, any), "") << bad;
    }
    // One input for two actions is refused, naming the action that has it, as --set does for keys.
    for (const auto& [words, said] :
         std::vector<std::pair<std::vector<std::string_view>, std::string>>{
             {{"jump=button 0", "fire=button 0"}, "button 0 is jump's already; fire needs another"},
             {{"fire=button 0"}, "button 0 is jump's already; fire needs another"},
             {{"start=hat 0 right"}, "hat 0 right is right's already; start needs another"},
             {{"jump=button 4", "jump=button 4"}, "jump is given button 4 twice"}}) {
        // Fresh defaults each time matter here: fire=button 0 alone clashes only because jump
        // still holds button 0 by default.
        PadSettings any = default_pad_settings();
        EXPECT_EQ(parse_pad_settings(words, any), said);
    }
    PadSettings moved = default_pad_settings();
    // Clashes are judged on the outcome of all the words together. Checked word by word,
    // fire=button 0 would be refused while jump still had that button.
    EXPECT_EQ(parse_pad_settings({"fire=button 0", "jump=button 1"}, moved), "");  // a swap in one go is fine
    PadSettings crowded = default_pad_settings();
    EXPECT_NE(parse_pad_settings(std::vector<std::string_view>(most_inputs_per_action + 1, "fire=button 1"), crowded), "");
    EXPECT_EQ(contents(file), written);

    const fs::path pipe = folder / "pipe";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    EXPECT_NE(read_pad_file(pipe, read), "");
    EXPECT_NE(write_pad_file(pipe, settings), "");
    EXPECT_TRUE(fs::is_fifo(pipe));
}

}  // namespace
