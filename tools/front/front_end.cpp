// SPDX-License-Identifier: GPL-3.0-or-later
// The front end's loop: one window at a time. While the game, the key
// helper or the editor runs, the front end's window is closed, and it opens
// again with the files read afresh when they end.
#include "front_end.h"

#include <SDL.h>

#include <algorithm>
#include <csignal>
#include <optional>
#include <string>
#include <vector>

#include "audio/sounds.h"
#include "bindings_file.h"
#include "front_drawing.h"
#include "front_levels.h"
#include "front_menu.h"
#include "front_progress.h"
#include "front_settings.h"
#include "front_tally.h"
#include "game_end.h"
#include "input/pad.h"
#include "input_names.h"
#include "level_files.h"
#include "player_level.h"
#include "program_run.h"
#include "run_folder.h"
#include "safe_file.h"
#include "tool_messages.h"
#include "world/world.h"

namespace fs = std::filesystem;

namespace {

constexpr int window_width = 640;
constexpr int window_height = 480;
const char* const caption = "Ledgeshot menu";

int32_t count_enemies()
{
    int32_t count = 0;
    for (int32_t n = 1; n <= enemy_slots; ++n)
        count += enemies[n].type != 0 ? 1 : 0;
    return count;
}

// SDL keeps a key that is down when its window closes as down when the
// window opens again, and takes its next press for nothing: the window
// waits (a moment at most) for the key that chose to be let go.
void let_go_of_keys()
{
    const Uint32 until = SDL_GetTicks() + 1000;
    while (SDL_GetTicks() < until) {
        SDL_PumpEvents();
        int count = 0;
        const Uint8* keys = SDL_GetKeyState(&count);
        if (std::none_of(keys, keys + count, [](Uint8 down) { return down != 0; }))
            return;
        SDL_Delay(10);
    }
}

void close_window()
{
    reset_sounds();  // the program run next opens the sound device itself
    let_go_of_keys();
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_JOYSTICK);
}

class FrontEnd {
public:
    explicit FrontEnd(const FrontSetup& setup) : setup_(setup) {}

    int run();

private:
    bool open_window();
    void read_files();
    void read_settings();
    void show_settings();
    bool save_settings();
    void draw();
    // Carries out what the menu asked; false when the player quits.
    bool carry_out(const Request& request);
    void away(const fs::path& program, const std::vector<std::string>& args);
    // Plays the level, shows its tally and goes on as the player chooses
    // there; false when the window cannot be opened again.
    bool play_from(int index);
    // The first level of the pack not yet finished (the first when all are).
    int next_to_play() const;
    std::string level_key(int index) const;

    const FrontSetup& setup_;
    SDL_Surface* window_ = nullptr;
    FrontMenu menu_;
    std::vector<ListedLevel> levels_;
    int pack_count_ = 0;  // the pack's levels come first in levels_
    Progress progress_;
    std::vector<std::string> controls_;
    WindowSize desktop_;  // the screen's size before our window opens
    VideoChoice choice_;  // config.cfg as read
    WindowShown shown_;
    WindowShown saved_shown_;  // as the two files have it
    std::vector<WindowShown> offers_;
    bool sounds_ = false;  // the volumes are offered only where the game plays sounds
    SoundVolumes volumes_;
    SoundVolumes saved_volumes_;  // as sound.cfg has them
    std::string status_;
    bool pictures_ = false;
};

bool FrontEnd::open_window()
{
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_JOYSTICK) != 0)
        return false;
    if (const SDL_VideoInfo* screen = SDL_GetVideoInfo())
        desktop_ = {screen->current_w, screen->current_h};
    window_ = SDL_SetVideoMode(window_width, window_height, 0, SDL_SWSURFACE);
    if (window_ == nullptr)
        return false;
    SDL_WM_SetCaption(caption, caption);
    // SDL turns these into its quit event; a kill or Ctrl+C ends the front end at once.
    std::signal(SIGINT, SIG_DFL);
    std::signal(SIGTERM, SIG_DFL);
    for (int i = 0; i < SDL_NumJoysticks(); ++i)
        SDL_JoystickOpen(i);
    SDL_JoystickEventState(SDL_ENABLE);
    start_menu_music(setup_.folder.string());
    return true;
}

// Everything the pages show comes from the files, which the programs run in
// between may have changed.
void FrontEnd::read_files()
{
    if (!pictures_) {
        const std::string error = load_game_pictures(setup_.folder.string());
        pictures_ = error.empty();
        if (!pictures_)
            status_ = error;
    }
    levels_.clear();
    if (const fs::path pack = pack_folder(setup_.defaults); !pack.empty())
        levels_ = list_levels({pack}, pictures_);
    pack_count_ = static_cast<int>(levels_.size());
    for (ListedLevel& own : list_levels({setup_.folder / "levels"}, pictures_))
        levels_.push_back(std::move(own));
    progress_ = read_progress(setup_.folder / progress_file);
    std::vector<MenuItem> items;
    for (size_t i = 0; i < levels_.size(); ++i) {
        const auto best = progress_.find(level_key(static_cast<int>(i)));
        const std::string done = best == progress_.end() ? "" : "  - done, best " + tally_time(best->second.frames);
        items.push_back({levels_[i].name + done, Command::play_level, static_cast<int>(i), levels_[i].problem.empty()});
    }
    menu_.set_levels(std::move(items));
    // Play is the player's own level; the status says why it is not offered.
    const PlayerLevel own = ready_player_level(setup_.folder);
    menu_.offer_play(own.problem.empty());
    if (!own.problem.empty())
        status_ = "Play is not offered: " + own.problem;
    else if (!own.built.empty())
        status_ = own.built;

    Bindings bindings{};
    const std::string fault = read_bindings(setup_.folder / "input.cfg", bindings);
    controls_.clear();
    for (size_t i = 0; i < actions.size(); ++i)
        controls_.push_back(std::string(actions[i].prompt) + ": " + (fault.empty() ? input_name(bindings[i]) : "?"));
    controls_.push_back("quit the game: escape");
    // The game's defaults for a folder without pad.cfg, where the game has no pad at all.
    menu_.set_pad(
        menu_pad(load_pad_settings((setup_.folder / pad_settings_file).c_str()).value_or(default_pad_settings())));
    read_settings();
}

void FrontEnd::read_settings()
{
    choice_ = read_video_choice((setup_.folder / "config.cfg").string());
    shown_ = saved_shown_ = read_window_shown(choice_, (setup_.folder / window_scale_file).string());
    offers_ = window_offers(shown_, desktop_);
    std::error_code ignored;
    sounds_ = fs::is_directory(setup_.folder / sounds_folder, ignored);
    volumes_ = saved_volumes_ = load_sound_settings((setup_.folder / sound_settings_file).c_str());
    set_volumes(volumes_, false);
    show_settings();
}

void FrontEnd::show_settings()
{
    std::vector<MenuItem> items{{"Window: " + window_label(shown_), Command::window_size}};
    if (sounds_) {
        items.push_back({"Effects volume: " + std::to_string(volumes_.effects), Command::effects_volume});
        items.push_back({"Music volume: " + std::to_string(volumes_.music), Command::music_volume});
    }
    items.push_back({"Save", Command::save});
    menu_.set_settings(std::move(items));
    menu_.set_unsaved(!(shown_ == saved_shown_) || volumes_.effects != saved_volumes_.effects
                      || volumes_.music != saved_volumes_.music);
}

// config.cfg always, as the page shows it; window.cfg only for a window
// we offer that changed, and sound.cfg only when a volume changed, so a
// player's own file is not rewritten for nothing. True when all went in.
bool FrontEnd::save_settings()
{
    std::string saved;
    std::string failed;
    const auto note = [&](const fs::path& file, const std::string& error) {
        if (error.empty())
            saved += (saved.empty() ? "" : " and ") + file.string();
        else
            failed += (failed.empty() ? "" : "; ") + file.filename().string() + " is as it was: " + error;
        return error.empty();
    };
    const fs::path config = setup_.folder / "config.cfg";
    VideoChoice video = choice_;
    video.size = shown_.size;
    video.set_full_screen(shown_.mode_full_screen);
    if (note(config, write_video_choice(config.string(), video)))
        choice_ = video;
    const fs::path window = setup_.folder / window_scale_file;
    if (!(shown_ == saved_shown_) && offered_by_us(shown_)
        && note(window, write_window_scale(window.string(), shown_.scale)))
        saved_shown_ = shown_;
    if (volumes_.effects != saved_volumes_.effects || volumes_.music != saved_volumes_.music) {
        const fs::path sound = setup_.folder / sound_settings_file;
        if (note(sound, write_sound_volumes(sound.string(), volumes_)))
            saved_volumes_ = volumes_;
    }
    if (!offered_by_us(shown_) && failed.empty())
        saved_shown_ = shown_;
    status_ = failed.empty()  ? "Saved in " + saved
              : saved.empty() ? "Not saved (" + failed + ")"
                              : "Saved in " + saved + "; not saved (" + failed + ")";
    show_settings();
    return failed.empty();
}

void FrontEnd::draw()
{
    draw_front(window_, FrontView{menu_, levels_, controls_, status_});
    SDL_Flip(window_);
}

void FrontEnd::away(const fs::path& program, const std::vector<std::string>& args)
{
    close_window();
    window_ = nullptr;
    const ProgramEnd end = run_program(program, args, setup_.folder);
    status_ = end.ended_well() ? "" : program.filename().string() + " " + end_words(end);
}

std::string FrontEnd::level_key(int index) const
{
    return progress_key(index < pack_count_ ? "pack" : "levels", levels_[index].file);
}

int FrontEnd::next_to_play() const
{
    for (int i = 0; i < pack_count_; ++i)
        if (levels_[i].problem.empty() && !progress_.contains(level_key(i)))
            return i;
    return pack_count_ > 0 ? 0 : -1;
}

bool FrontEnd::play_from(int index)
{
    while (index >= 0 && index < static_cast<int>(levels_.size())) {
        const ListedLevel& level = levels_[index];
        // Checked again: the file may have changed since the list was made.
        if (std::string problem = load_checked_level(level.file); !problem.empty()) {
            status_ = level.name + " cannot be played: " + problem;
            return true;
        }
        const int32_t enemies_at_start = count_enemies();
        close_window();
        window_ = nullptr;
        RunSource source;
        source.pictures = setup_.folder;
        source.settings = folder_settings(setup_.folder);
        source.scenery = level.scenery;
        source.goal = level.goal;
        const TryOutcome outcome = try_level(setup_.game.string(), source);
        // Told as the launcher's Play tells it, while the front end's window is closed.
        tell_why_game_stopped(outcome, setup_.defaults, setup_.folder);
        if (!open_window())
            return false;
        status_ = outcome.ended_well() ? "Played " + level.name : level.name + ": the game " + end_words(outcome);
        // Escape is the player leaving: back to the menu, with no tally to pass.
        if (!outcome.ended_well() || !outcome.result || outcome.result->outcome == RunOutcome::quit)
            return true;
        Tally tally;
        tally.level = level.name;
        tally.run = *outcome.result;
        tally.enemies = enemies_at_start;
        tally.has_next = index + 1 < pack_count_;
        const std::string key = level_key(index);
        tally.news = add_run(progress_, key, tally.run);
        if (tally.news.any())
            if (const std::string error = write_progress(setup_.folder / progress_file, progress_); !error.empty())
                status_ = "progress not kept: " + error;
        if (const auto best = progress_.find(key); best != progress_.end())
            tally.best = best->second;
        switch (run_tally_page(window_, tally)) {
        case TallyChoice::next: ++index; break;
        case TallyChoice::again: break;
        case TallyChoice::menu: return true;
        }
    }
    return true;
}

bool FrontEnd::carry_out(const Request& request)
{
    switch (request.command) {
    case Command::quit: return false;
    case Command::play:
        if (pack_count_ == 0) {
            away(setup_.programs / "ledgeshot", {"--play"});  // the launcher tells why a game could not go on
            break;
        }
        [[fallthrough]];
    case Command::play_level: {
        if (!play_from(request.command == Command::play ? next_to_play() : request.level))
            return false;
        read_files();
        return true;
    }
    case Command::keys: away(setup_.programs / "ledgeshot-bind", {"--folder", setup_.folder.string()}); break;
    case Command::edit: away(setup_.programs / "ledgeshot-edit", {(setup_.folder / "map1.map").string()}); break;
    case Command::settings: read_settings(); return true;
    case Command::window_size: {
        const auto at = std::find(offers_.begin(), offers_.end(), shown_);
        const int count = static_cast<int>(offers_.size());
        const int next = at == offers_.end() ? 0
                                             : (static_cast<int>(at - offers_.begin()) + request.level + count) % count;
        shown_ = offers_[next];
        show_settings();
        return true;
    }
    case Command::effects_volume:
    case Command::music_volume: {
        int32_t& volume = request.command == Command::effects_volume ? volumes_.effects : volumes_.music;
        volume = stepped_volume(volume, request.level);
        set_volumes(volumes_, request.command == Command::effects_volume);  // heard as it changes
        show_settings();
        return true;
    }
    case Command::save: save_settings(); return true;
    case Command::save_and_leave: menu_.open(save_settings() ? Page::front : Page::settings); return true;
    default: return true;
    }
    if (!open_window())
        return false;
    read_files();
    return true;
}

int FrontEnd::run()
{
    if (!open_window())
        return report_failure(stderr, "ledgeshot", std::string("cannot open a window: ") + SDL_GetError());
    read_files();
    while (true) {
        draw();
        SDL_Event event;
        if (SDL_WaitEvent(&event) == 0)
            return exit_failed;
        do {
            const Request request = menu_.handle(event, item_boxes(menu_, window_->w, window_->h));
            if (request.command == Command::none)
                continue;
            if (!carry_out(request))
                return window_ == nullptr ? report_failure(stderr, "ledgeshot", "cannot open the window again")
                                          : exit_ok;
            break;  // events queued for a window that went away are not ours
        } while (SDL_PollEvent(&event) != 0);
    }
}

}  // namespace

int run_front_end(const FrontSetup& setup)
{
    FrontEnd front(setup);
    const int code = front.run();
    reset_sounds();
    SDL_Quit();
    return code;
}
