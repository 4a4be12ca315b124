// SPDX-License-Identifier: GPL-3.0-or-later
// The editor's window: what the mouse and keys do to the level document and
// the view, and how the whole window is drawn (editor_drawing.cpp).
#pragma once

#include <SDL.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "font.h"
#include "level_document.h"
#include "name_field.h"
#include "level_overview.h"
#include "level_reach.h"

// The window's parts, from the top: the level at 1:1, the status lines, the
// palette, the overview strip.
struct Layout {
    SDL_Rect view;
    SDL_Rect status;
    SDL_Rect palette;
    SDL_Rect overview;
};
Layout layout_for(int w, int h);

// What Try it needs to start the game.
struct TrySetup {
    std::optional<std::string> game;
    std::optional<std::string> pictures_folder;
    std::vector<std::optional<std::string>> settings;  // those of run_settings_files found
};

inline constexpr int32_t snap_grid = 8;
inline constexpr int palette_cell_width = 44;
inline constexpr int text_line_height = glyph_height + 2;  // a line of the lettering at scale 1

class Editor {
public:
    Editor(LevelDocument& document, int w, int h, TrySetup try_setup);
    ~Editor();
    Editor(const Editor&) = delete;
    Editor& operator=(const Editor&) = delete;

    void handle(const SDL_Event& event);
    void draw(SDL_Surface* window);
    bool finished() const { return finished_; }
    // The window's title: the file's name, marked while there are unsaved changes.
    std::string title() const;

private:
    enum class Mode { editing, help, asking_to_quit, naming };
    enum class Drag { none, moving, scrolling };

    // editor.cpp: input
    void key_down(const SDL_keysym& key);
    void editing_key(const SDL_keysym& key);
    void mouse_down(const SDL_MouseButtonEvent& button);
    void mouse_up(const SDL_MouseButtonEvent& button);
    void mouse_moved(const SDL_MouseMotionEvent& motion);
    void click_in_view(int x, int y, bool always_place);
    void end_drag();
    void ask_to_quit();
    void save();
    void start_naming(const std::string& why);
    void naming_key(const SDL_keysym& key);
    void undo();
    void redo();
    void remove_selected();
    void copy_selected();
    void cycle_under_mouse();
    void change_selected_enemy(SDLKey key);
    void try_it();
    void go_home();
    void centre_on(int32_t world_x, int32_t world_y);
    int32_t world_x(int screen_x) const;
    int32_t world_y(int screen_y) const;
    int32_t snapped(int32_t value) const;
    bool in(const SDL_Rect& rect, int x, int y) const;
    void forget_selection_if_gone();

    // editor_drawing.cpp: output
    void draw_view(SDL_Surface* window);
    void draw_status(SDL_Surface* window);
    void draw_palette(SDL_Surface* window);
    void draw_overview(SDL_Surface* window);
    void draw_help(SDL_Surface* window);
    void draw_question(SDL_Surface* window);
    void draw_naming(SDL_Surface* window);
    void draw_reach(SDL_Surface* window);
    void draw_notices(SDL_Surface* window);
    void refresh_overview();
    const LevelReach& reach();
    void make_thumbnails();

    LevelDocument& document_;
    Layout layout_;
    TrySetup try_setup_;

    Mode mode_ = Mode::editing;
    bool finished_ = false;
    int32_t camera_x_ = 0;  // added to a world position to give a window position
    int32_t camera_y_ = 0;
    int mouse_x_ = -1;
    int mouse_y_ = -1;
    bool snap_ = true;
    bool reach_shown_ = false;
    std::size_t palette_choice_ = 0;
    std::optional<Thing> selected_;
    std::string message_;
    NameField name_field_;    // Save As: the name being typed
    std::string naming_why_;  // and what made it ask
    bool quit_after_naming_ = false;

    Drag drag_ = Drag::none;
    Fields drag_before_{};
    int32_t grab_dx_ = 0;  // from the thing's corner to the mouse
    int32_t grab_dy_ = 0;

    Overview overview_;
    uint64_t overview_version_ = 0;
    bool overview_made_ = false;
    std::vector<SDL_Surface*> thumbnails_;
    std::optional<LevelReach> reach_;
    uint64_t reach_version_ = 0;
    bool overview_shows_reach_ = false;
};
