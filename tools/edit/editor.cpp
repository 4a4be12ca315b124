// SPDX-License-Identifier: GPL-3.0-or-later
// What the editor does with the mouse and the keys.
#include "editor.h"

#include <algorithm>
#include <filesystem>

#include "base/numbers.h"
#include "gameplay/enemies.h"
#include "gameplay/player.h"
#include "graphics/images.h"
#include "graphics/pictures.h"
#include "graphics/picture_set.h"
#include "graphics/scene.h"
#include "level_things.h"
#include "safe_file.h"
#include "run_folder.h"

namespace {

// Turns SDL's mouse and key events into changes to a level and to the view of it. The mode decides
// where a key goes: to editing, the help page, the file name or the question about quitting. Edits
// go through the document, which also serves undo, redo and saving, while a drag shows its
// movement at once and is handed over as one change when it ends. The camera is the offset from
// world to screen, and the selection is a kind and a slot that may become empty. These constants
// set the panel's size and the steps and limits of the keys.
constexpr int status_lines = 3;
constexpr int status_height = status_lines * text_line_height + 4;
constexpr int palette_height = 42;
constexpr int overview_height = 48;

constexpr int32_t scroll_step = 32;
constexpr int32_t far_scroll_step = 256;  // with Shift
constexpr int32_t copy_offset = 16;       // a copy made with the mouse outside the view
constexpr int32_t patrol_step = snap_grid;
constexpr int32_t most_hit_points = 999;
constexpr int32_t most_patrol = 100000;  // pixels either way
constexpr int32_t floor_margin = 48;     // below the floor line when the view goes home

const char* kind_word(Kind kind)
{
    switch (kind) {
    case Kind::platform: return "platform";
    case Kind::enemy: return "enemy";
    case Kind::mask: return "mask";
    }
    return "";
}

// SDL's keys for printable characters are those characters.
std::optional<std::size_t> palette_key(SDLKey key)
{
    // Beyond 127 the code is no longer one character, and the cast below could turn it into a
    // different one.
    if (key <= SDLK_FIRST || key >= 128)
        return std::nullopt;
    return palette_index_of_key(palette(), static_cast<char>(key));
}

bool ctrl_held(const SDL_keysym& key)
{
    return (key.mod & KMOD_CTRL) != 0;
}

}  // namespace

// The view takes what the three fixed strips leave and the strips are stacked beneath it. In a
// window shorter than the strips the view's height is 0, not negative, which would wrap to a huge
// number in SDL's unsigned field.
Layout layout_for(int w, int h)
{
    const int panel = status_height + palette_height + overview_height;
    const int view_h = std::max(0, h - panel);
    const auto rect = [](int x, int y, int rw, int rh) {
        return SDL_Rect{static_cast<Sint16>(x), static_cast<Sint16>(y), static_cast<Uint16>(rw),
                        static_cast<Uint16>(rh)};
    };
    return {rect(0, 0, w, view_h), rect(0, view_h, w, status_height),
            rect(0, view_h + status_height, w, palette_height),
            rect(0, view_h + status_height + palette_height, w, overview_height)};
}

Editor::Editor(LevelDocument& document, int w, int h, TrySetup try_setup)
    : document_(document), layout_(layout_for(w, h)), try_setup_(std::move(try_setup))
{
    // Needs layout_, which the initialisers have set by now.
    go_home();
    message_ = "F1 shows the keys";
}

// The editor owns these cached surfaces; an entry in thumbnails_ may be null.
Editor::~Editor()
{
    if (overview_.picture != nullptr)
        SDL_FreeSurface(overview_.picture);
    for (SDL_Surface* thumbnail : thumbnails_)
        if (thumbnail != nullptr)
            SDL_FreeSurface(thumbnail);
}

std::string Editor::title() const
{
    const std::string name = std::filesystem::path(document_.path()).filename().string();
    return (document_.unsaved() ? "*" : "") + name + " - ledgeshot-edit";
}

void Editor::handle(const SDL_Event& event)
{
    switch (event.type) {
    case SDL_KEYDOWN: key_down(event.key.keysym); break;
    case SDL_MOUSEBUTTONDOWN: mouse_down(event.button); break;
    case SDL_MOUSEBUTTONUP: mouse_up(event.button); break;
    case SDL_MOUSEMOTION: mouse_moved(event.motion); break;
    case SDL_QUIT:
        // Closing the window does nothing while a name is being typed or the question is already
        // open: those have to be answered first.
        if (mode_ == Mode::editing || mode_ == Mode::help)
            ask_to_quit();
        break;
    default: break;
    }
}

void Editor::key_down(const SDL_keysym& key)
{
    end_drag();  // a key ends a drag first, so an undo never splits one
    switch (mode_) {
    case Mode::help:
        if (key.sym == SDLK_F1 || key.sym == SDLK_ESCAPE)
            mode_ = Mode::editing;
        return;
    case Mode::naming: naming_key(key); return;
    case Mode::asking_to_quit:
        if (key.sym == SDLK_y) {
            // The mode is set before save, because a failed save switches it to naming, and
            // setting it afterwards would close that prompt.
            mode_ = Mode::editing;
            save();
            // A save that failed leaves the document unsaved, and so the editor open.
            finished_ = !document_.unsaved();
            // Has to follow save: start_naming clears this flag. Set here, it lets the editor
            // finish once a writable name has been given.
            quit_after_naming_ = mode_ == Mode::naming;
        } else if (key.sym == SDLK_n) {
            finished_ = true;
        } else if (key.sym == SDLK_ESCAPE) {
            mode_ = Mode::editing;
            message_ = "still editing";
        }
        return;
    case Mode::editing: editing_key(key); return;
    }
}

void Editor::editing_key(const SDL_keysym& key)
{
    // Whatever is pressed with Ctrl ends here, so Ctrl+C does not reach the plain C that copies,
    // nor Ctrl+P the one that starts the game.
    if (ctrl_held(key)) {
        switch (key.sym) {
        case SDLK_s:
            if ((key.mod & KMOD_SHIFT) != 0)
                start_naming("Save as");
            else
                save();
            break;
        case SDLK_z: (key.mod & KMOD_SHIFT) != 0 ? redo() : undo(); break;
        case SDLK_y: redo(); break;
        default: break;
        }
        return;
    }
    const int32_t step = (key.mod & KMOD_SHIFT) != 0 ? far_scroll_step : scroll_step;
    switch (key.sym) {
    case SDLK_ESCAPE: ask_to_quit(); break;
    case SDLK_F1: mode_ = Mode::help; break;
    case SDLK_g:
        snap_ = !snap_;
        message_ = snap_ ? "snapping to the 8-pixel grid" : "placing to the pixel";
        break;
    case SDLK_r:
        reach_shown_ = !reach_shown_;
        message_ = reach_shown_ ? "reachable platforms green, the others red" : "reach overlay off";
        break;
    case SDLK_p: try_it(); break;
    case SDLK_HOME: go_home(); break;
    // Screen position is world position plus camera, so a larger camera_x_ moves the picture right
    // and uncovers what lies to the left. With the camera at 320, world 0 is drawn at 320, and at
    // 352 after one step.
    case SDLK_LEFT: camera_x_ += step; break;
    case SDLK_RIGHT: camera_x_ -= step; break;
    case SDLK_UP: camera_y_ += step; break;
    case SDLK_DOWN: camera_y_ -= step; break;
    case SDLK_DELETE:
    case SDLK_BACKSPACE: remove_selected(); break;
    case SDLK_c: copy_selected(); break;
    case SDLK_TAB: cycle_under_mouse(); break;
    case SDLK_m: {
        // The masks follow the platforms and enemies in the palette; M steps through them.
        const std::size_t first_mask = palette().size() - mask_pictures;
        // With 20 entries of which the last 4 are masks, first_mask is 16: a choice of 5 goes to
        // 16, 16 goes to 17, and 19 wraps round to 16.
        palette_choice_ = palette_choice_ < first_mask || palette_choice_ + 1 >= palette().size() ? first_mask
                                                                                                  : palette_choice_ + 1;
        message_ = "placing " + palette_name(palette()[palette_choice_]);
        break;
    }
    default:
        // Reached only by keys with no command above. The palette is asked before the enemy keys,
        // so a letter it uses never changes an enemy.
        if (std::optional<std::size_t> index = palette_key(key.sym)) {
            palette_choice_ = *index;
            message_ = "placing " + palette_name(palette()[*index]);
        } else {
            change_selected_enemy(key.sym);
        }
        break;
    }
}

void Editor::change_selected_enemy(SDLKey key)
{
    // Sorted out first, so that a key with no meaning at all does not bring up the request to
    // select an enemy.
    const bool enemy_key = key == SDLK_EQUALS || key == SDLK_PLUS || key == SDLK_KP_PLUS || key == SDLK_MINUS
                           || key == SDLK_KP_MINUS || key == SDLK_f || key == SDLK_d || key == SDLK_LEFTBRACKET
                           || key == SDLK_RIGHTBRACKET || key == SDLK_BACKSLASH;
    if (!enemy_key)
        return;
    if (!selected_ || selected_->kind != Kind::enemy) {
        message_ = "select an enemy first";
        return;
    }
    // A copy. The table is changed only through the document at the end, so the early return below
    // leaves the enemy as it was.
    Enemy enemy = enemies[selected_->slot];
    switch (key) {
    case SDLK_EQUALS:
    case SDLK_PLUS:
    // Lowered to 998 before adding, which both caps the result at 999 and keeps a huge number from
    // a level from overflowing.
    case SDLK_KP_PLUS: enemy.hit_points = std::min(enemy.hit_points, most_hit_points - 1) + 1; break;
    case SDLK_MINUS:
    case SDLK_KP_MINUS:
        // Stops at 0; a negative number is left alone.
        if (enemy.hit_points > 0)
            enemy.hit_points -= 1;
        break;
    case SDLK_f: enemy.facing = enemy.facing == 0 ? 1 : 0; break;
    case SDLK_d: enemy.moving_right = enemy.moving_right == 0 ? 1 : 0; break;
    case SDLK_LEFTBRACKET:
    case SDLK_RIGHTBRACKET:
    case SDLK_BACKSLASH:
        // The other kinds are turned away before any of their fields are touched.
        if (enemy.type != beetle_type) {  // the one kind whose patrol bounds a level can set
            message_ = "only a beetle's patrol can be set; the other kinds' is the game's own";
            return;
        }
        if (key == SDLK_BACKSLASH) {
            // Back to the game's set-up: it finds the beetle's platform itself.
            enemy.started = enemy.offset = enemy.min_offset = enemy.max_offset = 0;
        } else {
            // Bounds either way of where the beetle stands, stored as set up
            // already: the game then keeps them, and the beetle's height.
            const int64_t stored = (int64_t{enemy.max_offset} - enemy.min_offset) / 2;
            // Half the distance between the bounds: -16 and 32 give 24. The difference is taken in
            // 64 bits because two extreme bounds could overflow 32. A beetle not yet started
            // counts as 0, since its stored bounds are not in use.
            const int32_t half = enemy.started != 0 ? static_cast<int32_t>(std::clamp<int64_t>(stored, 0, most_patrol))
                                                    : 0;
            // With a grid of 8, a half width of 24 becomes 32 or 16. It stays between 0 and
            // most_patrol.
            const int32_t wider = key == SDLK_RIGHTBRACKET ? std::min(half + patrol_step, most_patrol)
                                                           : std::max(0, half - patrol_step);
            enemy.started = 1;
            enemy.offset = 0;
            // The bounds are always written evenly about the beetle, so a lopsided patrol such as
            // -16 to 32 becomes -32 to 32 at the first widening.
            enemy.min_offset = -wider;
            enemy.max_offset = wider;
        }
        break;
    default: break;
    }
    document_.change(*selected_, fields_of(enemy));
    message_ = describe(*selected_);
}

void Editor::mouse_down(const SDL_MouseButtonEvent& button)
{
    // Noted in whatever mode, because copying and Tab use the last known place of the mouse.
    mouse_x_ = button.x;
    mouse_y_ = button.y;
    if (mode_ != Mode::editing)
        return;
    // A second button pressed during a drag closes that drag first, so its movement is recorded
    // before anything else happens.
    end_drag();
    // SDL 1.2 reports the wheel as buttons. It scrolls wherever the mouse is, over the panels as
    // well.
    if (button.button == SDL_BUTTON_WHEELUP || button.button == SDL_BUTTON_WHEELDOWN) {
        camera_y_ += button.button == SDL_BUTTON_WHEELUP ? scroll_step : -scroll_step;
        return;
    }
    if (in(layout_.view, button.x, button.y)) {
        if (button.button == SDL_BUTTON_LEFT)
            click_in_view(button.x, button.y, (SDL_GetModState() & KMOD_SHIFT) != 0);
        else if (button.button == SDL_BUTTON_RIGHT)
            drag_ = Drag::scrolling;
        return;
    }
    if (button.button != SDL_BUTTON_LEFT)
        return;
    if (in(layout_.palette, button.x, button.y)) {
        // The click is inside the palette, so the difference is not negative. The strip can be
        // wider than its entries, hence the test against the size.
        const std::size_t cell = static_cast<std::size_t>((button.x - layout_.palette.x) / palette_cell_width);
        if (cell < palette().size()) {
            palette_choice_ = cell;
            message_ = "placing " + palette_name(palette()[cell]);
        }
    } else if (in(layout_.overview, button.x, button.y) && overview_.picture != nullptr) {
        // The picture is centred in its strip, so the margin is taken off before picture pixels
        // are turned into world pixels. At a scale of 0.1, a click 30 pixels into the picture is
        // 300 world pixels from its left edge.
        const int left = layout_.overview.x + (layout_.overview.w - overview_.picture->w) / 2;
        const int top = layout_.overview.y + (layout_.overview.h - overview_.picture->h) / 2;
        centre_on(overview_.world_left + static_cast<int32_t>((button.x - left) / overview_.scale),
                  overview_.world_top + static_cast<int32_t>((button.y - top) / overview_.scale));
    }
}

void Editor::click_in_view(int x, int y, bool always_place)
{
    const int32_t wx = world_x(x);
    const int32_t wy = world_y(y);
    // With Shift the list stays empty, so the click falls through to placing, even on top of
    // something.
    const std::vector<Thing> hits = always_place ? std::vector<Thing>{} : things_at(wx, wy);
    if (!hits.empty()) {
        // The selection stays when it is under the mouse, so Tab picks what a drag moves.
        if (!selected_ || std::find(hits.begin(), hits.end(), *selected_) == hits.end())
            selected_ = hits.front();
        const Fields fields = fields_of(*selected_);
        drag_ = Drag::moving;
        // Kept from before the first movement: the end of the drag hands it over as the state to
        // go back to.
        drag_before_ = fields;
        // How far from the thing's own position it was seized, so that it does not jump to the
        // mouse. A thing at 100 seized at 107 gives 7; with the mouse at 130 it goes to 123, or
        // 120 on a grid of 8.
        grab_dx_ = wx - fields[field_x];
        grab_dy_ = wy - fields[field_y];
        message_ = describe(*selected_);
        return;
    }
    const PaletteEntry& entry = palette()[palette_choice_];
    std::optional<Thing> placed = document_.place(entry.kind, entry.image_or_type, snapped(wx), snapped(wy));
    if (!placed) {
        message_ = std::string("the ") + kind_word(entry.kind) + " table is full ("
                   + std::to_string(slot_count(entry.kind)) + " slots)";
        return;
    }
    selected_ = placed;
    message_ = "placed " + describe(*placed);
    // Only a warning: the thing has been placed and stays selected.
    if (placed->slot > drawn_slots)
        message_ = "placed in slot " + std::to_string(placed->slot) + ", past slot " + std::to_string(drawn_slots)
                   + ": the game will not draw it";
}

void Editor::mouse_moved(const SDL_MouseMotionEvent& motion)
{
    mouse_x_ = motion.x;
    mouse_y_ = motion.y;
    if (drag_ == Drag::scrolling) {
        camera_x_ += motion.xrel;
        camera_y_ += motion.yrel;
    } else if (drag_ == Drag::moving && selected_) {
        Fields fields = fields_of(*selected_);
        const int32_t x = world_x(motion.x) - grab_dx_;
        const int32_t y = world_y(motion.y) - grab_dy_;
        // The position is snapped, not the distance moved, so a thing that stood off the grid
        // comes onto it as soon as it is dragged.
        fields[field_x] = snapped(x);
        fields[field_y] = snapped(y);
        // Shown without going through the document's change, which would otherwise get one for
        // each movement of the mouse.
        LevelDocument::show(*selected_, fields);
    }
}

void Editor::mouse_up(const SDL_MouseButtonEvent& button)
{
    mouse_x_ = button.x;
    mouse_y_ = button.y;
    end_drag();
}

void Editor::end_drag()
{
    // Hands over the whole drag as one change, from the fields kept at the click to those now in
    // the table. A click without movement comes here too, with both the same.
    if (drag_ == Drag::moving && selected_) {
        document_.change_from(*selected_, drag_before_, fields_of(*selected_));
        message_ = describe(*selected_);
    }
    drag_ = Drag::none;
}

void Editor::ask_to_quit()
{
    if (document_.unsaved())
        mode_ = Mode::asking_to_quit;
    else
        finished_ = true;
}

void Editor::save()
{
    const std::string error = document_.save();
    if (!error.empty()) {
        // The work stays in the window; another name may well be writable.
        start_naming("Not saved: " + error);
        // Set as well as the prompt's text, so that the status still tells of the failure if the
        // prompt is left.
        message_ = "not saved: " + error;
        return;
    }
    message_ = "saved " + document_.path();
    if (!document_.kept_original().empty())
        message_ += "; the text as it was is kept as " + document_.kept_original();
}

void Editor::start_naming(const std::string& why)
{
    mode_ = Mode::naming;
    naming_why_ = why;
    name_field_.start(std::filesystem::path(document_.path()).filename().string());
    // Naming starts as a plain "save as"; key_down sets the flag again when the name is wanted for
    // quitting.
    quit_after_naming_ = false;
    // SDL 1.2 fills in a key's unicode field only while this is on, and the name field is typed
    // from it. Leaving the prompt by Escape or by a good save turns it off again.
    SDL_EnableUNICODE(1);
}

// A relative name is in the level's own folder, beside the level it was.
void Editor::naming_key(const SDL_keysym& key)
{
    switch (key.sym) {
    case SDLK_ESCAPE:
        mode_ = Mode::editing;
        SDL_EnableUNICODE(0);
        message_ = document_.unsaved() ? "not saved" : "still editing";
        return;
    case SDLK_BACKSPACE: name_field_.erase(); return;
    case SDLK_LEFT:
    case SDLK_RIGHT:
    case SDLK_HOME:
    case SDLK_END: name_field_.keep(); return;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: break;
    default: name_field_.type(key.unicode); return;
    }
    const std::string& name = name_field_.text();
    // This and a failed save below stay in naming mode with the typed text kept, so the player can
    // correct it and press Return again.
    if (std::string problem = file_name_problem(name); !problem.empty()) {
        naming_why_ = "Not saved: " + problem;
        return;
    }
    const std::filesystem::path typed(name);
    // For a level in /levels/one.txt, typing two.txt saves /levels/two.txt, whatever folder the
    // editor was started from.
    const std::string path = typed.is_absolute()
                                 ? name
                                 : (std::filesystem::path(folder_of(document_.path())) / typed).string();
    const std::string error = document_.save_as(path);
    if (!error.empty()) {
        naming_why_ = "Not saved: " + error;
        return;
    }
    mode_ = Mode::editing;
    SDL_EnableUNICODE(0);
    message_ = "saved " + document_.path();
    // True only when the name was asked for on the way out; after an ordinary "save as" the
    // editing goes on.
    finished_ = quit_after_naming_;
}

void Editor::undo()
{
    message_ = document_.undo() ? "undone" : "nothing to undo";
    // The step may have emptied the selected slot.
    forget_selection_if_gone();
}

void Editor::redo()
{
    message_ = document_.redo() ? "redone" : "nothing to redo";
    forget_selection_if_gone();
}

void Editor::forget_selection_if_gone()
{
    // The selection names a slot, not a particular thing: if the slot is still filled, it stays
    // selected whatever it now holds.
    if (selected_ && !holds_something(*selected_))
        selected_.reset();
}

void Editor::remove_selected()
{
    if (!selected_) {
        message_ = "nothing selected";
        return;
    }
    document_.remove(*selected_);
    // Worded before the selection is reset, as it needs the kind and slot.
    message_ = std::string("removed ") + kind_word(selected_->kind) + " " + std::to_string(selected_->slot);
    selected_.reset();
}

void Editor::copy_selected()
{
    if (!selected_) {
        message_ = "nothing selected";
        return;
    }
    const Fields fields = fields_of(*selected_);
    // A level may hold coordinates near the limits of the type, where a plain sum would overflow.
    int32_t x = saturating_add(fields[field_x], copy_offset);
    int32_t y = saturating_add(fields[field_y], copy_offset);
    if (in(layout_.view, mouse_x_, mouse_y_)) {
        x = snapped(world_x(mouse_x_));
        y = snapped(world_y(mouse_y_));
    }
    std::optional<Thing> copied = document_.copy(*selected_, x, y);
    if (!copied) {
        message_ = std::string("the ") + kind_word(selected_->kind) + " table is full";
        return;
    }
    // The copy becomes the selection, so with the mouse outside the view each further copy lands
    // 16 pixels beyond the last.
    selected_ = copied;
    message_ = "copied to " + describe(*copied);
}

void Editor::cycle_under_mouse()
{
    const std::vector<Thing> hits = things_at(world_x(mouse_x_), world_y(mouse_y_));
    if (hits.empty()) {
        message_ = "nothing under the mouse";
        return;
    }
    auto current = selected_ ? std::find(hits.begin(), hits.end(), *selected_) : hits.end();
    // With A, B and C under the mouse, B leads to C and C back to A; with none of them selected it
    // starts at A. The test for the end comes first, since nothing may be added to an end
    // iterator.
    selected_ = current == hits.end() || current + 1 == hits.end() ? hits.front() : *(current + 1);
    message_ = describe(*selected_) + " (" + std::to_string(hits.size()) + " here)";
}

void Editor::try_it()
{
    if (!try_setup_.game || !try_setup_.pictures_folder) {
        message_ = !try_setup_.game ? "no game program found beside the editor" : "no pictures for the game";
        return;
    }
    message_ = "the game is running; the editor waits for it to end";
    // Drawn by hand because try_level does not return until the game has ended, and the message
    // would not be seen before then.
    if (SDL_Surface* window = SDL_GetVideoSurface(); window != nullptr) {
        draw(window);
        SDL_Flip(window);
    }
    RunSource source;
    source.pictures = *try_setup_.pictures_folder;
    for (const std::optional<std::string>& settings : try_setup_.settings)
        if (settings)
            source.settings.emplace_back(*settings);
    const TryOutcome outcome = try_level(*try_setup_.game, source);
    // What was pressed for the game is not meant for the editor.
    SDL_Event ignored;
    while (SDL_PollEvent(&ignored) != 0) {
    }
    // An error comes first, as the other two say nothing useful then; a signal comes before the
    // exit code for the same reason.
    message_ = !outcome.error.empty() ? "Try it: " + outcome.error
               : outcome.signal != 0
                   ? "the game was ended by signal " + std::to_string(outcome.signal) + "; nothing was changed"
                   : "back from the game (exit code " + std::to_string(outcome.exit_code) + "); nothing was changed";
}

void Editor::go_home()
{
    // The player's start in the middle, the floor line near the bottom.
    camera_x_ = layout_.view.w / 2;
    // In a view 400 high with the floor line at 0 the camera is 352, so the line is drawn 48
    // pixels above the bottom edge.
    camera_y_ = saturating_sub(layout_.view.h - floor_margin, floor_line_y());
}

void Editor::centre_on(int32_t x, int32_t y)
{
    // In a view 640 wide, centring on 1000 gives a camera of -680, and world_x(320) is 1000 again.
    camera_x_ = layout_.view.w / 2 - x;
    camera_y_ = layout_.view.h / 2 - y;
}

int32_t Editor::world_x(int screen_x) const
{
    return screen_x - camera_x_;
}

int32_t Editor::world_y(int screen_y) const
{
    return screen_y - camera_y_;
}

int32_t Editor::snapped(int32_t value) const
{
    if (!snap_)
        return value;
    // The remainder of a negative number is negative in C++, so the grid is added and the
    // remainder taken again. On a grid of 8, 13 goes to 8 and -3 to -8: always down, with no
    // double-width cell around 0.
    return value - ((value % snap_grid) + snap_grid) % snap_grid;
}

bool Editor::in(const SDL_Rect& rect, int x, int y) const
{
    // The right and bottom edges are left out, so a pixel on the border of two strips belongs to
    // one of them.
    return x >= rect.x && x < rect.x + rect.w && y >= rect.y && y < rect.y + rect.h;
}
