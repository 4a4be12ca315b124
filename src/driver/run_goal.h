// SPDX-License-Identifier: GPL-3.0-or-later
// The optional run file: a run the front end, the launcher or the page starts
// has run.cfg in its folder, naming the level's goal (a box, the flag's
// picture) and the file in the folder its result goes to. Reaching the goal
// then ends the run as a win, under the level-clear picture and its jingle; a
// death ends it a little after the game-over picture shows. In such a run the
// title also gives way to Enter, a click or the pad's Start, and P, the pad's
// Start or losing the window's focus pause the world until a key or a click.
// Without the file none of this runs and the game is as it always was.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

inline constexpr char run_file[] = "run.cfg";
// A run file is a few short lines; anything longer is not one.
inline constexpr long run_file_limit = 4096;
inline constexpr std::size_t result_name_limit = 64;
// How long the level-clear picture shows, and the game-over one before a death ends the run.
inline constexpr int32_t clear_frames = 75;
inline constexpr int32_t game_over_frames = 90;

// run.cfg, in the settings files' form: "goal, X, Y, W, H" and "result, NAME",
// NAME a plain file name in the folder (letters, digits, '.', '-', '_').
struct RunGoal {
    int32_t x = 0, y = 0, w = 0, h = 0;
    std::string result;
};

// The goal and result in file_name; nothing when the file is missing, no
// regular file, longer than run_file_limit, or lacks a goal box of some size
// or a plain result name.
std::optional<RunGoal> read_run_goal(const char* file_name);

// run.cfg's text for a goal, as the programs that start a run write it.
std::string run_file_text(const RunGoal& goal);

// The name the programs that start a run give its result.
inline constexpr char result_file[] = "result.cfg";

enum class RunOutcome : int32_t { playing, reached, died, quit };

// What the result file tells: how the run ended and what it cost.
struct RunTally {
    RunOutcome outcome = RunOutcome::playing;
    int32_t frames = 0;  // frames played, to the one that reached the goal or emptied the health bar
    int32_t score = 0;
    int32_t health = 0;
    int32_t hits = 0;  // contacts that cost health
    int32_t shots = 0;
    int32_t destroyed = 0;  // enemies burst
    int32_t left = 0;       // enemies still in the level
};

// The result file's lines: "outcome, reached", then "frames, 341" and so on.
std::string result_text(const RunTally& tally);

// A result file read back; nothing when it is missing, no regular file, too
// long or tells no outcome. Counts it lacks stay 0.
std::optional<RunTally> read_run_result(const char* file_name);

// Reads run.cfg and, when it is in force, loads the level-clear and paused
// pictures. True when the run file is in force.
bool start_run();
bool run_in_force();

// The title's other ways out in a run: Enter or a click (the pad's Start
// leaves it in any game with a pad).
bool run_leaves_title();

// At the start of each due frame: true while the world must stand still
// (paused, or the level clear), in which case this frame was drawn here.
bool run_holds_world();

// After each frame of world work: counts what happened, and sees the goal reached.
void follow_run();

// True once the run is over (the clear or the game-over shown long enough).
bool run_finished();

// Writes the result file (a quit when nothing else ended the run).
void finish_run();

const RunTally& run_tally();

// No run file, as a new process has it.
void reset_run();
