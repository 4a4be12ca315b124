// SPDX-License-Identifier: GPL-3.0-or-later
// pad.cfg, and the pad's events through the game's own poll: what holds the
// four actions, Start and Back, and what a pulled pad lets go of.
#include <filesystem>
#include <string>

#include <SDL.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "input/actions.h"
#include "input/key_bindings.h"
#include "input/keyboard.h"
#include "input/pad.h"
#include "input/tokens.h"
#include "support/dummy_video.h"
#include "support/scratch_files.h"
#include "support/sdl_events.h"

namespace fs = std::filesystem;

namespace {

using K = PadInput::Kind;
const PadInput button_3{K::button, 3};

// The action's enum value is the index into inputs. The reference points into s, so s must outlive
// it.
const std::vector<PadInput>& inputs_of(const PadSettings& s, PadAction a)
{
    return s.inputs[static_cast<int>(a)];
}

// Each text is loaded from a file of its own and compared with the default settings, so a row
// states only what its lines change. The first good line for an action replaces the default list
// and later ones append, while a line that cannot be parsed leaves the list as it was.
TEST(PadSettings, EachFileOverTheDefaults)
{
    const PadSettings defaults = default_pad_settings();
    const struct {
        const char* why;
        std::string text;
        std::vector<PadInput> jump;
        std::vector<PadInput> fire;
        int32_t dead_zone;
    } cases[] = {
        {"empty: the default pad", "", inputs_of(defaults, PadAction::jump), inputs_of(defaults, PadAction::fire), 8000},
        {"garbage is skipped", "\x01\xff,zz,,jump\n", inputs_of(defaults, PadAction::jump), inputs_of(defaults, PadAction::fire), 8000},
        {"first line replaces, later ones add", "JUMP , Button 3\njump,hat 1 up\n",
         {button_3, {K::hat, 1, 1, 1}}, inputs_of(defaults, PadAction::fire), 8000},
        {"none unbinds", "fire,none\n", inputs_of(defaults, PadAction::jump), {}, 8000},
        {"a bad value changes nothing", "jump,button 256\njump,axis 1\nfire,knob 2\n",
         inputs_of(defaults, PadAction::jump), inputs_of(defaults, PadAction::fire), 8000},
        {"dead zone brought inside", "dead_zone,99999\n", inputs_of(defaults, PadAction::jump),
         inputs_of(defaults, PadAction::fire), largest_dead_zone},
        {"no number keeps the dead zone", "dead_zone,&x\ndead_zone,-4\ndead_zone,&zz", inputs_of(defaults, PadAction::jump),
         inputs_of(defaults, PadAction::fire), 0},
        {"a word keeps the dead zone", "dead_zone,ten\n", inputs_of(defaults, PadAction::jump),
         inputs_of(defaults, PadAction::fire), 8000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        ScratchDir dir;
        const std::optional<PadSettings> s = load_pad_settings(dir.write("pad.cfg", c.text).c_str());
        // Even an empty file yields settings. The assertion also guards the dereferences that
        // follow.
        ASSERT_TRUE(s.has_value());
        EXPECT_EQ(inputs_of(*s, PadAction::jump), c.jump);
        EXPECT_EQ(inputs_of(*s, PadAction::fire), c.fire);
        // No row names the right action, so its list must stay at the defaults whatever happens to
        // the others.
        EXPECT_EQ(inputs_of(*s, PadAction::right), inputs_of(defaults, PadAction::right));
        EXPECT_EQ(s->dead_zone, c.dead_zone);
    }
}

TEST(PadSettings, NoFileOrAnOversizedOneMeansNoPadAndAFullOneEnds)
{
    ScratchDir dir;
    EXPECT_FALSE(load_pad_settings((dir.path() / "missing.cfg").c_str()));
    // A path that exists is not enough: a folder and a FIFO must both count as having no settings
    // file.
    fs::create_directory(dir.path() / "folder.cfg");
    EXPECT_FALSE(load_pad_settings((dir.path() / "folder.cfg").c_str()));
    ASSERT_EQ(mkfifo((dir.path() / "fifo.cfg").c_str(), 0600), 0);  // would hang a reader that waited on it
    EXPECT_FALSE(load_pad_settings((dir.path() / "fifo.cfg").c_str()));

    std::string full;
    // The longest line, "fire,button 199" with its newline, is 16 characters. The loop stops
    // within 20 of the limit, so the last line added cannot carry the file past it. The remainder
    // keeps button numbers below 256, which the parser refuses.
    for (int i = 0; full.size() < optional_settings_limit - 20; ++i)
        full += "fire,button " + std::to_string(i % 200) + "\n";
    const std::optional<PadSettings> s = load_pad_settings(dir.write("full.cfg", full).c_str());
    ASSERT_TRUE(s.has_value());
    // The file offers 200 different buttons over and over, yet the list stops at
    // most_inputs_per_action instead of growing with the file.
    EXPECT_EQ(inputs_of(*s, PadAction::fire).size(), most_inputs_per_action);

    const std::string huge = dir.write("huge.cfg", full);
    // Resizing grows the file to 2^30 = 1073741824 bytes, the size the message must quote, without
    // the test having to write them.
    fs::resize_file(huge, uint64_t{1} << 30);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(load_pad_settings(huge.c_str()));
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(said, huge + ": 1073741824 bytes, more than the 65536 a settings file may hold: not read\n");
}

TEST(PadSettings, InputTextsReadBack)
{
    // The inputs cover the highest button, both axis directions and two hat directions, so a value
    // lost in either the text or the parse shows as a difference.
    for (const PadInput& input : {PadInput{K::button, 255}, PadInput{K::axis, 0, 1}, PadInput{K::axis, 7, -1},
                                  PadInput{K::hat, 2, 1, 8}, PadInput{K::hat, 0, 1, 4}}) {
        SCOPED_TRACE(pad_input_text(input));
        EXPECT_EQ(parse_pad_input(pad_input_text(input)), input);
    }
    // These lack a number or a direction, carry something extra, name an unknown kind or position,
    // or have a number that is negative, hexadecimal or too large. Each must give no input rather
    // than a partly read one.
    for (const char* bad : {"", "button", "button -1", "button 1 2", "axis 0", "axis 0 *", "hat 0 middle",
                            "button 0x1", "stick 0 +", "button 1000"})
        EXPECT_FALSE(parse_pad_input(bad)) << bad;
}

// The game's poll on SDL's dummy video, with pushed events and the pads the
// system lists counted by the test.
class PadEvents : public ::testing::Test {
protected:
    // This is handed over as a plain function pointer, so it can read only static state. That is
    // why pads is static, and why SetUp() has to put it back to 1 for each test.
    static int listed() { return pads; }
    static inline int pads = 1;

    void SetUp() override
    {
        // This comes before SDL_Init(), which is where SDL chooses its video driver.
        use_dummy_video();
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0);
        ASSERT_NE(SDL_SetVideoMode(16, 16, 32, 0), nullptr);
        // 275 and 276 are SDL's codes for the right and left arrows, 122 and 120 the letters z and
        // x. The tests use these numbers as the codes expected to read down.
        key_right = 275;
        key_left = 276;
        key_jump = 122;
        key_fire = 120;
        pads = 1;
        // The counter goes in before start_pad(), so a count taken while starting already comes
        // from the test.
        set_pad_counter(listed);
        start_pad(default_pad_settings());
    }
    void TearDown() override
    {
        // The pad is let go while SDL is still running, since SDL_Quit() shuts the joystick
        // subsystem down as well.
        reset_pad();
        reset_key_state();
        reset_key_bindings();
        SDL_Quit();
    }
    // The event is taken by value because SDL_PushEvent() wants a pointer to a non-const event. A
    // failed assertion here returns from push() only, not from the test that called it.
    static void push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 0); }
    static void axis(int index, int value) { push(pad_axis_event(index, value)); }
    static void hat(Uint8 value) { push(pad_hat_event(0, value)); }
    static void button(int index, bool down) { push(pad_button_event(index, down)); }
    static bool down(int32_t code) { return poll_action_key(code) != 0; }
};

// The dead zone includes its edge: at the default 8000 an axis value of 8000 holds nothing and
// 8001 holds right. Each row checks the four codes together, so an input that holds a second
// action as well also fails.
TEST_F(PadEvents, StickDpadAndButtonsHoldTheGamesActions)
{
    const struct {
        const char* why;
        void (*send)();
        int32_t held;  // the one key code among the four that reads down, 0 for none
    } cases[] = {
        {"inside the dead zone", [] { axis(0, 8000); }, 0},
        {"stick right", [] { axis(0, 8001); }, 275},
        {"stick left", [] { axis(0, -20000); }, 276},
        {"d-pad right", [] { hat(SDL_HAT_RIGHT); }, 275},
        {"d-pad down-left", [] { hat(SDL_HAT_LEFTDOWN); }, 276},
        {"d-pad as axis 6", [] { axis(6, -32768); }, 276},
        {"A", [] { button(0, true); }, 122},
        {"X", [] { button(2, true); }, 120},
        {"another button", [] { button(5, true); }, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        c.send();
        for (int32_t code : {275, 276, 122, 120})
            EXPECT_EQ(down(code), code == c.held) << code;
        // Whatever the row sent, each input the table uses is centred or released, so nothing
        // stays held into the next row.
        axis(0, 0), axis(6, 0), hat(SDL_HAT_CENTERED);
        for (int b : {0, 2, 5})
            button(b, false);
        for (int32_t code : {275, 276, 122, 120})
            EXPECT_FALSE(down(code)) << "let go: " << code;
    }
}

TEST_F(PadEvents, KeyboardWorksBesideThePadWhateverInputCfgBinds)
{
    push(key_event(SDLK_RIGHT));
    EXPECT_TRUE(down(275));
    push(key_event(SDLK_RIGHT, false));
    // With the arrow let go and only the jump button held, right must read up: a held button
    // answers for its own action, not for any code asked about.
    button(0, true);
    EXPECT_FALSE(down(275));
    // Button 0 is still held from above. poll_action_key() matches the code against the current
    // binding, so -1 now means jump, while poll_key() reports the keyboard alone and stays 0.
    key_jump = -1;  // unbound on the keyboard: the pad still jumps
    EXPECT_TRUE(down(-1));
    EXPECT_EQ(poll_key(-1), 0);
}

TEST_F(PadEvents, StartLeavesTheTitleAndBackWithStartQuits)
{
    button(7, true);
    // The result is not needed. The call is there to run the poll, which takes the pushed button
    // event off the queue before the state is read.
    poll_key(0);
    EXPECT_TRUE(pad_start_down());
    EXPECT_FALSE(pad_quit_down());
    button(6, true);
    poll_key(0);
    EXPECT_TRUE(pad_quit_down());
    button(7, false);
    poll_key(0);
    EXPECT_FALSE(pad_quit_down());  // Back alone is no way out
}

TEST_F(PadEvents, APulledOrPluggedPadLetsGoAtTheNextCount)
{
    // The first pass takes the count from 1 to 0 and the second brings it back to 1, so a pad lost
    // and a pad gained are both tried.
    for (int change : {-1, +1}) {
        SCOPED_TRACE(change);
        axis(0, 30000);
        button(2, true);
        ASSERT_TRUE(down(275));
        pads += change;
        // Starting at 1 makes one call fewer than pad_check_frames, so the next watch_pad() is the
        // one that counts. The second pass relies on the first having ended exactly on a count.
        for (int32_t frame = 1; frame < pad_check_frames; ++frame)
            watch_pad();
        EXPECT_TRUE(down(275)) << "not counted yet";
        watch_pad();
        EXPECT_FALSE(down(275));
        EXPECT_FALSE(down(120));
        // The stick has to report again, because its earlier position was forgotten together with
        // the held button.
        axis(0, 30000);
        EXPECT_TRUE(down(275)) << "the pad goes on working";
        axis(0, 0);
        button(2, false);
    }
}

// Opening the pads switches SDL's joystick events on, and SDL drops the events
// still queued when it does: a key pressed meanwhile would never read down,
// or a key let go would stay held.
TEST_F(PadEvents, KeysQueuedWhileThePadsOpenAreKept)
{
    reset_pad();
    // The press is queued while no pad is open, so it is still waiting when start_pad() opens the
    // pads.
    push(key_event(SDLK_SPACE));
    set_pad_counter(listed);
    start_pad(default_pad_settings());
    EXPECT_NE(poll_key(SDLK_SPACE), 0) << "pressed while the game started";

    push(key_event(SDLK_SPACE, false));
    pads += 1;
    // Starting at 0 gives the full pad_check_frames calls, so the last one notices the new pad
    // with the key release still in the queue.
    for (int32_t frame = 0; frame < pad_check_frames; ++frame)
        watch_pad();
    EXPECT_EQ(poll_key(SDLK_SPACE), 0) << "let go as a pad was plugged in";
}

TEST(PadStart, AFolderWithoutPadCfgStartsNoJoystickAndIgnoresPadEvents)
{
    ScratchDir dir;
    const fs::path before = fs::current_path();
    // start_pad() without arguments looks for pad.cfg in the current folder, so the test moves
    // into an empty one and returns at the end.
    fs::current_path(dir.path());
    use_dummy_video();
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0);
    EXPECT_FALSE(start_pad());
    EXPECT_EQ(SDL_WasInit(SDL_INIT_JOYSTICK), 0u);
    // Binding right to 275 is what gives the pushed axis event a code it could hold, so the 0
    // below means the event was ignored and not merely unbound.
    key_right = 275;
    SDL_Event e = pad_axis_event(0, 30000);
    ASSERT_EQ(SDL_PushEvent(&e), 0);
    EXPECT_EQ(poll_action_key(275), 0);
    // An empty file is enough: its presence turns the pad on, and the defaults supply the rest.
    dir.write("pad.cfg", "");
    EXPECT_TRUE(start_pad());
    EXPECT_NE(SDL_WasInit(SDL_INIT_JOYSTICK), 0u);
    reset_pad();
    EXPECT_EQ(SDL_WasInit(SDL_INIT_JOYSTICK), 0u);
    reset_key_bindings();
    SDL_Quit();
    fs::current_path(before);
}

} // namespace
