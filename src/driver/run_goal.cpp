// SPDX-License-Identifier: GPL-3.0-or-later
// The run file's reader, the run's tally and its ends: the goal, a death,
// pausing, and the result file written when the game ends.
#include "driver/run_goal.h"

#include <SDL.h>

#include <array>
#include <cmath>
#include <cstdio>

#include "base/numbers.h"
#include "base/regular_file.h"
#include "graphics/draw.h"
#include "graphics/images.h"
#include "graphics/picture_set.h"
#include "graphics/pictures.h"
#include "graphics/scene.h"
#include "input/actions.h"
#include "input/keyboard.h"
#include "input/pad.h"
#include "input/tokens.h"
#include "world/cues.h"
#include "world/world.h"

namespace {

// Lets a run file give the game a goal and reports how the run went. start_run puts the goal in
// force; without one the hooks in the game's loops return at once. On a due frame the main loop
// first asks run_holds_world, which may show a picture in place of moving the world; otherwise the
// frame runs and follow_run adds its cues to the tally and looks for the goal or a death.
// run_finished times the ending and finish_run writes the result. These share the one Run object,
// while the functions that read or format the two files work without it.
constexpr int32_t key_return = 13;
constexpr int32_t key_pause = 'p';
constexpr int32_t mouse_click_code = mouse_button_base + 1;
// Keys and mouse buttons: what "a key or a click" may be; the motion codes are not.
constexpr int32_t pressable_codes = mouse_left_code;
constexpr int32_t clear_x = 100;
constexpr int32_t clear_y = 100;

struct Run {
    bool in_force = false;
    RunGoal goal;
    RunTally tally;
    bool paused = false;
    bool had_focus = false;
    bool start_was_down = false;
    bool looked = false;        // the main loop's first look at the inputs is done
    int32_t ending_frames = 0;  // frames shown since the goal or the death
    // key_state as it was at the last look; a code down now and up here is a fresh press.
    std::array<int16_t, key_state_size> seen{};
    SDL_Surface* clear_image = nullptr;
    SDL_Surface* paused_image = nullptr;
};
Run run;

bool plain_name(const std::string& name)
{
    // With no slash in the set below and no leading dot, the name stays a plain one in the current
    // folder. Capitals are refused too.
    if (name.empty() || name.size() > result_name_limit || name.front() == '.')
        return false;
    for (char c : name)
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' || c == '-' || c == '_'))
            return false;
    return true;
}

int32_t read_whole_number(std::FILE* file, bool& ok)
{
    const long double value = text_token_value(read_setting_token(file));
    const int32_t whole = round_to_int32(value);
    // int32_indefinite marks a value out of range, so -2147483648 itself is refused as well. ok is
    // only ever cleared, which lets one flag serve several reads in a row.
    if (std::isnan(value) || whole == int32_indefinite)
        ok = false;
    return whole;
}

constexpr std::array<std::pair<RunOutcome, const char*>, 3> outcome_names{
    {{RunOutcome::reached, "reached"}, {RunOutcome::died, "died"}, {RunOutcome::quit, "quit"}}};

const char* outcome_name(RunOutcome outcome)
{
    for (const auto& [named, name] : outcome_names)
        if (named == outcome)
            return name;
    // playing has no row in the table, so read_run_result cannot take it from a file as an
    // outcome.
    return "playing";
}

// The result's counts, in the file's order: one table for the writer and the reader.
struct Count {
    const char* key;
    int32_t RunTally::*field;
};
constexpr std::array<Count, 7> counts{{{"frames", &RunTally::frames},
                                       {"score", &RunTally::score},
                                       {"health", &RunTally::health},
                                       {"hits", &RunTally::hits},
                                       {"shots", &RunTally::shots},
                                       {"destroyed", &RunTally::destroyed},
                                       {"left", &RunTally::left}}};

// Opens a short settings-form file and gives its end; null for anything else.
std::FILE* open_short_file(const char* file_name, long& end)
{
    std::FILE* file = open_regular_file(file_name, "r");
    if (file == nullptr)
        return nullptr;
    end = settings_file_end(file);
    if (end < 0 || end > run_file_limit) {
        std::fclose(file);
        return nullptr;
    }
    return file;
}

SDL_Surface* keyed_picture(const char* stem)
{
    SDL_Surface* image = load_picture(std::string("images\\") + stem + ".bmp");
    if (image != nullptr)
        set_colour_key(image);
    return image;
}

bool pad_start_pressed()
{
    // Start held as part of the quit combination does not count. Each call stores what it saw, so
    // a press is reported once however long Start stays down.
    const bool down = pad_start_down() && !pad_quit_down();
    const bool pressed = down && !run.start_was_down;
    run.start_was_down = down;
    return pressed;
}

// True when a key or a mouse button went down since the last look.
bool fresh_press()
{
    bool pressed = false;
    for (int32_t code = 0; code < pressable_codes; ++code)
        if (key_state[code] != 0 && run.seen[code] == 0)
            pressed = true;
    // Stored after the comparison, so a held key counts once. Anything that needs the previous
    // look has to read run.seen before this call.
    run.seen = key_state;
    return pressed;
}

bool goal_touched()
{
    const Player& p = the_player();
    const std::optional<PictureSize> box = player_picture(walking_picture_index(p.facing, p.frame));
    // Without a picture the player has no size, and so touches nothing.
    if (!box)
        return false;
    const RunGoal& g = run.goal;
    // Edges that only meet do not touch: with a goal at x 100 and 20 wide, a player at x 119
    // overlaps it sideways and one at 120 does not.
    return p.x < g.x + g.w && g.x < p.x + box->w && p.y < g.y + g.h && g.y < p.y + box->h;
}

int32_t live_enemies()
{
    // Slots are numbered from 1, and a type of 0 marks one without a live enemy.
    int32_t live = 0;
    for (int32_t i = 1; i <= enemy_slots; ++i)
        live += enemies[i].type != 0 ? 1 : 0;
    return live;
}

void draw_centred(SDL_Surface* image)
{
    if (image != nullptr)
        draw_image((screen_width() - image->w) / 2, (screen_height() - image->h) / 2, image);
}

}  // namespace

std::optional<RunGoal> read_run_goal(const char* file_name)
{
    long end = 0;
    std::FILE* file = open_short_file(file_name, end);
    if (file == nullptr)
        return std::nullopt;
    RunGoal goal;
    bool has_goal = false;
    bool ok = true;
    while (ok && more_settings_to_read(file, end)) {
        const std::string key = read_setting_token(file);
        if (key == "goal") {
            // Same order as run_file_text writes. All four are read even if one fails; ok then
            // ends the loop, and the file is refused below.
            for (int32_t* value : {&goal.x, &goal.y, &goal.w, &goal.h})
                *value = read_whole_number(file, ok);
            has_goal = true;
        } else if (key == "result") {
            goal.result = read_setting_token(file);
        }
    }
    std::fclose(file);
    if (!ok || !has_goal || goal.w <= 0 || goal.h <= 0 || !plain_name(goal.result))
        return std::nullopt;
    return goal;
}

std::string run_file_text(const RunGoal& goal)
{
    return "goal, " + std::to_string(goal.x) + ", " + std::to_string(goal.y) + ", " + std::to_string(goal.w) + ", "
           + std::to_string(goal.h) + "\nresult, " + goal.result + "\n";
}

std::string result_text(const RunTally& tally)
{
    std::string text = std::string("outcome, ") + outcome_name(tally.outcome) + "\n";
    for (const Count& count : counts)
        text += std::string(count.key) + ", " + std::to_string(tally.*count.field) + "\n";
    return text;
}

std::optional<RunTally> read_run_result(const char* file_name)
{
    long end = 0;
    std::FILE* file = open_short_file(file_name, end);
    if (file == nullptr)
        return std::nullopt;
    RunTally tally;
    while (more_settings_to_read(file, end)) {
        const std::string key = read_setting_token(file);
        if (key == "outcome") {
            const std::string value = read_setting_token(file);
            for (const auto& [outcome, name] : outcome_names)
                if (value == name)
                    tally.outcome = outcome;
            continue;
        }
        for (const Count& count : counts)
            if (key == count.key) {
                bool ok = true;
                const int32_t value = read_whole_number(file, ok);
                // An unreadable count becomes 0 and does not cost the rest of the result.
                tally.*count.field = ok ? value : 0;
            }
    }
    std::fclose(file);
    // A missing or unknown outcome word leaves the tally's starting outcome; a file that still
    // says playing holds no finished run.
    if (tally.outcome == RunOutcome::playing)
        return std::nullopt;
    return tally;
}

bool start_run()
{
    const std::optional<RunGoal> goal = read_run_goal(run_file);
    if (!goal)
        return false;
    run.in_force = true;
    run.goal = *goal;
    // Starting from the real focus keeps a game launched in the background from pausing at its
    // first look.
    run.had_focus = (SDL_GetAppState() & SDL_APPINPUTFOCUS) != 0;
    run.clear_image = keyed_picture(level_clear_picture);
    run.paused_image = keyed_picture(paused_picture);
    return true;
}

bool run_in_force()
{
    return run.in_force;
}

bool run_leaves_title()
{
    if (!run.in_force)
        return false;
    // No poll is needed here: the title loop calls poll_key just before it asks.
    return key_state[key_return] != 0 || key_state[mouse_click_code] != 0;
}

bool run_holds_world()
{
    if (!run.in_force)
        return false;
    if (run.tally.outcome == RunOutcome::reached) {
        // run_frame, which clears the cues, is skipped while the world is held, yet play_cues
        // still follows. The last frame's cues have to go first.
        reset_cues();
        draw_scene();
        draw_image(clear_x, clear_y, run.clear_image);
        ++run.ending_frames;
        return true;
    }
    // Takes in waiting events so that key_state is current for the comparisons below.
    poll_key(0);
    // What is held as the world starts (the title's Space or Start) is no fresh press.
    if (!run.looked) {
        run.looked = true;
        run.seen = key_state;
        run.start_was_down = pad_start_down();
    }
    const bool has_focus = (SDL_GetAppState() & SDL_APPINPUTFOCUS) != 0;
    // Only the change from focus to none pauses. A player who resumes while the window is still
    // without focus is not paused again.
    const bool focus_lost = run.had_focus && !has_focus;
    run.had_focus = has_focus;
    const bool start = pad_start_pressed();
    // Read before fresh_press, which overwrites run.seen and would make P look already held.
    const bool pause_key = key_state[key_pause] != 0 && run.seen[key_pause] == 0;
    const bool pressed = fresh_press();
    if (run.paused) {
        // The press that paused is in run.seen by the next look, so holding it does not resume; a
        // new key, click or Start does. Regaining the focus alone does not.
        run.paused = !(pressed || start);
    } else if (the_player().health > 0) {
        run.paused = pause_key || start || focus_lost;
    }
    if (!run.paused)
        return false;
    reset_cues();
    draw_centred(run.paused_image);
    return true;
}

void follow_run()
{
    if (!run.in_force)
        return;
    RunTally& t = run.tally;
    // After a death the world runs on, but the tally's counts stay as they were and only the
    // ending is timed.
    if (t.outcome == RunOutcome::died) {
        ++run.ending_frames;
        return;
    }
    ++t.frames;
    // The cues must be counted between run_frame, which clears the old ones and notes new ones,
    // and the next clearing.
    t.shots += cue_count(Cue::fired);
    t.hits += cue_count(Cue::hurt) + cue_count(Cue::game_over);
    t.destroyed += cue_count(Cue::burst);
    const Player& p = the_player();
    // Health is tested first: touching the goal in the frame of the death is still a death.
    if (p.health > 0 && goal_touched()) {
        t.outcome = RunOutcome::reached;
        // play_cues comes later in the same pass, so the cue sounds in this frame. The picture is
        // drawn here because run_holds_world takes over only from the next one.
        note_cue(Cue::level_clear);
        draw_image(clear_x, clear_y, run.clear_image);
    } else if (p.health <= 0) {
        t.outcome = RunOutcome::died;
        // The frame of the death is the first of its ending. The frame that reaches the goal is
        // not counted, as run_holds_world does that counting from the next frame on.
        ++run.ending_frames;
    }
}

bool run_finished()
{
    if (!run.in_force)
        return false;
    return (run.tally.outcome == RunOutcome::reached && run.ending_frames >= clear_frames)
           || (run.tally.outcome == RunOutcome::died && run.ending_frames >= game_over_frames);
}

void finish_run()
{
    if (!run.in_force)
        return;
    RunTally& t = run.tally;
    // Leaving during an ending keeps reached or died; only a run still open becomes quit.
    if (t.outcome == RunOutcome::playing)
        t.outcome = RunOutcome::quit;
    // Read from the world as it stands now, so this must come before any reset_world. After a
    // death, left counts the enemies at the end of the game, not at the moment of dying.
    t.score = the_player().score;
    t.health = the_player().health;
    t.left = live_enemies();
    // Written whole under another name first, so a reader never sees half a result.
    const std::string part = run.goal.result + ".part";
    const std::string text = result_text(t);
    std::FILE* file = std::fopen(part.c_str(), "wb");
    if (file == nullptr)
        return;
    const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    // Buffered bytes may fail to reach the disk only at the close, so its result counts too. It
    // stands first in the condition so that the file is closed even after a short write.
    if (std::fclose(file) == 0 && written)
        std::rename(part.c_str(), run.goal.result.c_str());
    else
        std::remove(part.c_str());
}

const RunTally& run_tally()
{
    // The reference stays valid across reset_run, which assigns over the same object, but its
    // contents then start afresh.
    return run.tally;
}

void reset_run()
{
    // The run's own two panels are freed here: nothing else holds them.
    SDL_FreeSurface(run.clear_image);
    SDL_FreeSurface(run.paused_image);
    // Also clears both pointers, so a second reset frees nothing twice; SDL_FreeSurface accepts
    // null.
    run = Run{};
}
