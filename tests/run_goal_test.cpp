// SPDX-License-Identifier: GPL-3.0-or-later
// The run file: its reader on good and bad files, the result's round trip,
// and the main loop of a run that reaches its goal, dies, pauses or has no
// run file at all.
#include "driver/run_goal.h"

#include <sys/stat.h>

#include <filesystem>
#include <string>

#include <SDL.h>
#include <gtest/gtest.h>

#include "driver/frame_pacing.h"
#include "driver/game_loop.h"
#include "gameplay/tick.h"
#include "support/built_game.h"
#include "support/dummy_video.h"
#include "support/game_test.h"
#include "support/scratch_files.h"
#include "world/cues.h"
#include "world/world.h"

namespace fs = std::filesystem;

namespace {

TEST(RunFile, ReadsAGoalAndAPlainResultNameAndRefusesEverythingElse)
{
    ScratchDir dir;
    const std::optional<RunGoal> good = read_run_goal(
        dir.write("run.cfg", "goal, 2440, -90, 48, 128\nresult, result.cfg\n").c_str());
    ASSERT_TRUE(good);
    EXPECT_EQ(good->x, 2440);
    EXPECT_EQ(good->y, -90);
    EXPECT_EQ(good->w, 48);
    EXPECT_EQ(good->h, 128);
    EXPECT_EQ(good->result, "result.cfg");
    EXPECT_TRUE(read_run_goal(dir.write("again.cfg", run_file_text(*good)).c_str()));

    const struct {
        const char* why;
        std::string text;
    } refused[] = {
        {"empty", ""},
        {"no goal", "result, result.cfg\n"},
        {"no result", "goal, 1, 2, 3, 4\n"},
        {"a goal of no width", "goal, 1, 2, 0, 4\nresult, r.cfg\n"},
        {"a goal cut short", "goal, 1, 2\nresult, r.cfg\n"},
        {"a result in another folder", "goal, 1, 2, 3, 4\nresult, ../r.cfg\n"},
        {"a result by a full path", "goal, 1, 2, 3, 4\nresult, /tmp/r.cfg\n"},
        {"a hidden result", "goal, 1, 2, 3, 4\nresult, .r\n"},
        {"a result name too long", "goal, 1, 2, 3, 4\nresult, " + std::string(result_name_limit + 1, 'r') + "\n"},
        {"a goal out of range", "goal, 1, 99999999999, 3, 4\nresult, r.cfg\n"},
        {"a huge file", "goal, 1, 2, 3, 4\nresult, r.cfg\n" + std::string(run_file_limit, '\n')},
        {"garbage", std::string("\0\xff,,goal\x01", 9)},
    };
    for (const auto& [why, text] : refused)
        EXPECT_FALSE(read_run_goal(dir.write("bad.cfg", text).c_str())) << why;
    fs::create_directory(dir.path() / "folder.cfg");
    EXPECT_FALSE(read_run_goal((dir.path() / "folder.cfg").c_str()));
    ASSERT_EQ(mkfifo((dir.path() / "fifo.cfg").c_str(), 0600), 0);  // would hang a reader that waited on it
    EXPECT_FALSE(read_run_goal((dir.path() / "fifo.cfg").c_str()));
    EXPECT_FALSE(read_run_goal((dir.path() / "missing.cfg").c_str()));
}

TEST(RunResult, ReadsBackWhatTheGameWrites)
{
    ScratchDir dir;
    const RunTally tally{RunOutcome::reached, 341, 90, 14, 1, 40, 3, 0};
    const std::optional<RunTally> read = read_run_result(dir.write("result.cfg", result_text(tally)).c_str());
    ASSERT_TRUE(read);
    EXPECT_EQ(result_text(*read), result_text(tally));
    EXPECT_EQ(read->outcome, RunOutcome::reached);
    EXPECT_EQ(read->frames, 341);
    EXPECT_FALSE(read_run_result(dir.write("none.cfg", "frames, 3\n").c_str()));  // no outcome, no result
    EXPECT_FALSE(read_run_result(dir.write("odd.cfg", "outcome, maybe\n").c_str()));
}

// The main loop on the dummy video driver with a virtual clock, in a folder
// holding the built game's pictures and, when the test writes one, run.cfg.
uint32_t now = 0;
int delays = 0;
int escape_after = -1;
int pause_at = -1;
int resume_at = -1;

void push_key(SDLKey sym)
{
    SDL_Event event{};
    event.type = event.key.type = SDL_KEYDOWN;
    event.key.keysym.sym = sym;
    SDL_PushEvent(&event);
}

uint32_t virtual_ticks()
{
    return now;
}
void virtual_delay(uint32_t ms)
{
    now += ms;
    ++delays;
    if (delays == escape_after)
        push_key(SDLK_ESCAPE);
    if (delays == pause_at)
        push_key(SDLK_p);
    if (delays == resume_at)
        push_key(SDLK_a);
}
constexpr Clock virtual_clock{virtual_ticks, virtual_delay};

class RunLoopTest : public GameTest {
protected:
    static void SetUpTestSuite()
    {
        use_dummy_video();
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
        ASSERT_NE(SDL_SetVideoMode(640, 480, 32, 0), nullptr) << SDL_GetError();
    }
    static void TearDownTestSuite() { SDL_Quit(); }

    void SetUp() override
    {
        GameTest::SetUp();
        load_built_pictures();
        fs::create_directory_symlink(build_dir() / "game" / "images", dir_.path() / "images");
        back_ = fs::current_path();
        fs::current_path(dir_.path());
        SDL_Event ignored;
        while (SDL_PollEvent(&ignored)) {
        }
        now = 5000;
        delays = 0;
        escape_after = pause_at = resume_at = -1;
        the_player().health = start_health;
        the_player().frame = start_frame;
        the_player().x = 100;
        the_player().y = 170;
    }
    void TearDown() override
    {
        fs::current_path(back_);
        reset_run();
        GameTest::TearDown();
    }

    // Runs the main loop as the game does after the title, then writes the result.
    void play()
    {
        start_run();
        FramePacer pacer;
        start_pacing(pacer, virtual_clock);
        run_main_loop(pacer, virtual_clock);
        finish_run();
    }

    std::optional<RunTally> result() const { return read_run_result((dir_.path() / "result.cfg").c_str()); }

    ScratchDir dir_;
    fs::path back_;
};

TEST_F(RunLoopTest, ReachingTheGoalShowsTheClearThenEndsAndWritesTheResult)
{
    dir_.write(run_file, "goal, 120, 150, 48, 128\nresult, result.cfg\n");
    play();
    const std::optional<RunTally> tally = result();
    ASSERT_TRUE(tally);
    EXPECT_EQ(tally->outcome, RunOutcome::reached);
    EXPECT_EQ(tally->frames, 1);  // the first frame touches the flag
    EXPECT_EQ(tally->health, start_health);
    EXPECT_EQ(delays, 1 + clear_frames);  // each frame waits once for its time
    EXPECT_EQ(input_tick.calls, 2);       // the world stood still under the picture
    EXPECT_FALSE(fs::exists(dir_.path() / "result.cfg.part"));
}

TEST_F(RunLoopTest, ADeathEndsTheRunAfterTheGameOverPicture)
{
    dir_.write(run_file, "goal, 9000, 150, 48, 128\nresult, result.cfg\n");
    the_player().health = 0;
    play();
    const std::optional<RunTally> tally = result();
    ASSERT_TRUE(tally);
    EXPECT_EQ(tally->outcome, RunOutcome::died);
    EXPECT_EQ(tally->frames, 1);  // the time played ends with the death, not with its picture
    EXPECT_EQ(tally->health, 0);
    EXPECT_EQ(delays, game_over_frames);
}

TEST_F(RunLoopTest, PIsAPauseThatNoFrameWorkRunsInUntilAKey)
{
    dir_.write(run_file, "goal, 9000, 150, 48, 128\nresult, result.cfg\n");
    pause_at = 3;
    resume_at = 10;
    escape_after = 12;
    play();
    const std::optional<RunTally> tally = result();
    ASSERT_TRUE(tally);
    EXPECT_EQ(tally->outcome, RunOutcome::quit);
    // The frames after waits 1, 2 and 10 to 12 ran; the seven in between were paused.
    EXPECT_EQ(tally->frames, 5);
}

TEST_F(RunLoopTest, WithoutTheRunFileTheGameNeitherEndsByItselfNorWritesAnything)
{
    dir_.write("run.cfg.bak", "goal, 120, 150, 48, 128\nresult, result.cfg\n");  // not the name the game reads
    the_player().health = 0;
    escape_after = game_over_frames + 20;
    pause_at = 3;
    play();
    EXPECT_EQ(delays, escape_after);
    EXPECT_FALSE(fs::exists(dir_.path() / "result.cfg"));
    EXPECT_EQ(cue_count(Cue::level_clear), 0);
}

}  // namespace
