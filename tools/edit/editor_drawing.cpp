// SPDX-License-Identifier: GPL-3.0-or-later
// How the editor's window is drawn: the level as the game draws it, with the
// floor line, the player's start and the editor's marks over it, then the
// status lines, the palette and the overview strip.
#include "editor.h"

#include <algorithm>

#include "gameplay/player.h"
#include "graphics/draw.h"
#include "graphics/images.h"
#include "graphics/pictures.h"
#include "graphics/scene.h"
#include "graphics/view.h"
#include "canvas.h"
#include "level_render.h"
#include "editor_help.h"
#include "level_things.h"

namespace {

constexpr Colour blank{40, 40, 40};
constexpr Colour panel{24, 24, 32};
constexpr Colour ink{224, 224, 232};
constexpr Colour dim_ink{150, 150, 165};
constexpr Colour warning_ink{255, 200, 80};
// The word "start" and the frame round the chosen palette cell use this colour too, so a change
// here shows in all three places.
constexpr Colour floor_colour = floor_line_colour;
constexpr Colour selection_colour{255, 255, 255};
constexpr Colour placing_colour{80, 220, 255};
constexpr Colour undrawn_colour{255, 0, 255};
constexpr Colour view_mark_colour{255, 255, 255};

constexpr int text_scale = 1;
constexpr int text_margin = 4;
// Leaves 2 pixels free on each side of a full-width thumbnail, so the one-pixel frame round the
// chosen cell does not cover it.
constexpr int thumbnail_width = palette_cell_width - 4;
constexpr int thumbnail_height = 32;
constexpr double least_thumbnail_scale = 0.5;  // a wide picture is cut rather than made a thin line
constexpr int box_padding = 10;

// The editor's frames lie on the box's own edge pixels and grow outward.
void outline(SDL_Surface* window, int64_t x, int64_t y, int64_t w, int64_t h, Colour c, int thickness = 1)
{
    // The box is handed on one pixel smaller on each side, so that the innermost frame line falls
    // on its edge: a 10 by 10 box at 0, 0 goes on as 8 by 8 at 1, 1.
    outline_box(window, x + 1, y + 1, w - 2, h - 2, c, thickness);
}

void text(SDL_Surface* window, const std::string& words, int x, int y, Colour c)
{
    draw_text(window, words, x, y, c, text_scale);
}

// cx and cy are the camera, added to the thing's world corner. The size comes from the thing's
// picture, so a thing without a picture gets no outline. The sums are made in 64 bits, since a
// far-off position plus the camera could overflow 32.
void outline_thing(SDL_Surface* window, Thing thing, int32_t cx, int32_t cy, Colour c, int thickness)
{
    const SDL_Surface* picture = picture_of(thing);
    if (picture == nullptr)
        return;
    const Fields f = fields_of(thing);
    outline(window, int64_t{f[field_x]} + cx, int64_t{f[field_y]} + cy, picture->w, picture->h, c, thickness);
}

// A picture shown at most size by size, on the panel's colour.
SDL_Surface* thumbnail_of(SDL_Surface* picture)
{
    if (picture == nullptr)
        return nullptr;
    // No alpha mask: the copy is opaque, and laying the picture over the panel's colour settles
    // any transparent pixels before the shrinking mixes neighbours.
    SDL_Surface* flat = SDL_CreateRGBSurface(SDL_SWSURFACE, picture->w, picture->h, 32, 0x00ff0000, 0x0000ff00,
                                             0x000000ff, 0);
    if (flat == nullptr)
        return nullptr;
    SDL_FillRect(flat, nullptr, SDL_MapRGB(flat->format, panel.r, panel.g, panel.b));
    SDL_BlitSurface(picture, nullptr, flat, nullptr);
    // An 80 by 64 picture gets 0.5 and becomes 40 by 32. A 200 by 32 one would need 0.2 but is
    // held at 0.5, so it comes out 100 wide and draw_palette cuts it to the cell. The 1.0 keeps
    // small pictures from being enlarged.
    const double scale = std::max(least_thumbnail_scale,
                                  std::min({1.0, static_cast<double>(thumbnail_width) / picture->w,
                                            static_cast<double>(thumbnail_height) / picture->h}));
    // The caller owns the result; the flattened copy is finished with here.
    SDL_Surface* small = shrunk(flat, scale);
    SDL_FreeSurface(flat);
    return small;
}

// Gives where the first line begins.
SDL_Rect draw_box_of_lines(SDL_Surface* window, const SDL_Rect& area, const std::vector<std::string>& lines)
{
    int widest = 0;
    for (const std::string& line : lines)
        widest = std::max(widest, text_width(line, text_scale));
    const int w = widest + 2 * box_padding;
    const int h = static_cast<int>(lines.size()) * text_line_height + 2 * box_padding;
    // Centred, but a box larger than the area starts at its left or top edge, so the beginnings of
    // the lines stay in sight: in an area 300 wide, a box of 120 starts 90 in, and one of 320
    // starts at 0.
    const int x = area.x + std::max(0, (area.w - w) / 2);
    const int y = area.y + std::max(0, (area.h - h) / 2);
    fill_box(window, x, y, w, h, panel);
    outline(window, x, y, w, h, dim_ink);
    for (std::size_t i = 0; i < lines.size(); ++i)
        text(window, lines[i], x + box_padding, y + box_padding + static_cast<int>(i) * text_line_height, ink);
    // Only x and y mean anything here; draw_naming uses them to find its name line again.
    return SDL_Rect{static_cast<Sint16>(x + box_padding), static_cast<Sint16>(y + box_padding), 0, 0};
}

}  // namespace

// Redraws the whole window each time, back to front. The panel colour wipes the last frame, the
// four parts follow, and the box for the current mode comes last so that it lies over the view;
// plain editing has no box.
void Editor::draw(SDL_Surface* window)
{
    screen = window;  // draw_background draws onto the screen
    fill_box(window, 0, 0, window->w, window->h, panel);
    draw_view(window);
    draw_status(window);
    draw_palette(window);
    draw_overview(window);
    if (mode_ == Mode::help)
        draw_help(window);
    else if (mode_ == Mode::asking_to_quit)
        draw_question(window);
    else if (mode_ == Mode::naming)
        draw_naming(window);
}

// Later drawing covers earlier, so the order decides what stays visible: background, floor and
// start, the level, then the editor's marks, and the notices on top. The clip keeps things that
// reach past the view's edge off the status lines and palette.
void Editor::draw_view(SDL_Surface* window)
{
    SDL_Rect view = layout_.view;
    SDL_SetClipRect(window, &view);
    fill_box(window, view.x, view.y, view.w, view.h, blank);
    draw_background(camera_x_, camera_y_ - background_lift);

    // Only the height follows the camera: the floor has no ends, so the line spans the view
    // wherever it is scrolled sideways.
    fill_box(window, 0, floor_line_y() + camera_y_, view.w, floor_line_thickness, floor_colour);
    // The player starts at the world's origin and falls from there.
    draw_image(window, camera_x_, camera_y_, image_at(player_images, walking_picture_index(0, start_frame)));
    text(window, "start", camera_x_, camera_y_ - text_line_height, floor_colour);

    draw_level(window, camera_x_, camera_y_);

    // Things the game never draws, that the level maker may still select.
    for (Kind kind : {Kind::platform, Kind::enemy})
        for (int32_t slot = drawn_slots + 1; slot <= slot_count(kind); ++slot)
            if (holds_something({kind, slot}))
                outline_thing(window, {kind, slot}, camera_x_, camera_y_, undrawn_colour, 1);

    if (reach_shown_)
        draw_reach(window);

    // Drawn after the reach marks and the undrawn things' outlines, and thicker, so the selection
    // still shows where they share an edge.
    if (selected_)
        outline_thing(window, *selected_, camera_x_, camera_y_, selection_colour, 2);
    // Shown only with no drag under way and nothing under the mouse. The snapping is done on the
    // world position and the camera added afterwards, so the frame keeps to the level's grid
    // however the view is scrolled.
    if (drag_ == Drag::none && in(view, mouse_x_, mouse_y_)
        && things_at(world_x(mouse_x_), world_y(mouse_y_)).empty()) {
        // Where a click would put the palette's choice.
        if (const SDL_Surface* picture = palette_picture(palette()[palette_choice_]); picture != nullptr)
            outline(window, int64_t{snapped(world_x(mouse_x_))} + camera_x_,
                    int64_t{snapped(world_y(mouse_y_))} + camera_y_, picture->w, picture->h, placing_colour);
    }
    draw_notices(window);
    // Lifts the clip; otherwise the status lines, palette and overview drawn next would be cut
    // away.
    SDL_SetClipRect(window, nullptr);
}

// What the level maker should know stays in sight at the top of the view.
void Editor::draw_notices(SDL_Surface* window)
{
    const std::vector<std::string> notices = document_.notices();
    int y = layout_.view.y;
    for (const std::string& notice : notices) {
        fill_box(window, layout_.view.x, y, text_width(notice, text_scale) + 2 * text_margin, text_line_height + 2,
                 panel);
        text(window, notice, layout_.view.x + text_margin, y + 2, warning_ink);
        y += text_line_height + 2;
    }
}

// The result is kept in reach_ and shared by the view's marks, the status line and the overview,
// so one version of the document is searched once. The reference points into reach_, so a call
// after a change overwrites what it refers to.
const LevelReach& Editor::reach()
{
    // Worked out again after each change, and only while it is shown.
    if (!reach_ || reach_version_ != document_.version()) {
        reach_ = find_level_reach();
        reach_version_ = document_.version();
    }
    return *reach_;
}

// The camera is added to world positions, so its negative is the world position at the window's
// corner: with camera_x_ at -100, world x 100 lies at window x 0.
void Editor::draw_reach(SDL_Surface* window)
{
    // The marks of ledgeshot-level reach --render, through the view's camera.
    outline_reach(Rendered{window, -camera_x_, -camera_y_, false}, reach());
}

void Editor::draw_status(SDL_Surface* window)
{
    const SDL_Rect& area = layout_.status;
    const int x = area.x + text_margin;
    int y = area.y + 2;
    std::string first = "placing " + palette_name(palette()[palette_choice_]) + "   snap "
                        + (snap_ ? std::to_string(snap_grid) + " px" : std::string("off")) + " (G)";
    if (in(layout_.view, mouse_x_, mouse_y_))
        first = "x " + std::to_string(world_x(mouse_x_)) + "  y " + std::to_string(world_y(mouse_y_)) + "   " + first;
    // The total is both lists together: 7 reachable and 3 unreachable read "7 of 10 platforms".
    if (reach_shown_) {
        const LevelReach& found = reach();
        first += "   reach (R): " + std::to_string(found.reachable.size()) + " of "
                 + std::to_string(found.reachable.size() + found.unreachable.size()) + " platforms"
                 + (found.complete ? "" : ", search cut short");
    }
    first += "   F1 keys";
    text(window, first, x, y, ink);
    y += text_line_height;
    text(window, selected_ ? describe(*selected_) : "nothing selected: a click on a thing selects it", x, y,
         selected_ ? ink : dim_ink);
    y += text_line_height;
    text(window, message_, x, y, dim_ink);
}

// Keeps the palette's order and stores a null where there is no thumbnail, so that one index
// serves palette(), thumbnails_ and palette_choice_.
void Editor::make_thumbnails()
{
    for (const PaletteEntry& entry : palette())
        thumbnails_.push_back(thumbnail_of(palette_picture(entry)));
}

void Editor::draw_palette(SDL_Surface* window)
{
    if (thumbnails_.empty())
        make_thumbnails();
    const SDL_Rect& area = layout_.palette;
    // Labels go by position in the palette; entries beyond the end of this list are drawn without
    // one.
    static const char* const keys[] = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "0", "M", "M", "M"};
    for (std::size_t i = 0; i < thumbnails_.size(); ++i) {
        const int x = area.x + static_cast<int>(i) * palette_cell_width;
        if (SDL_Surface* thumbnail = thumbnails_[i]; thumbnail != nullptr) {
            // Cut to the cell, below the key's label.
            SDL_Rect part{0, 0, static_cast<Uint16>(std::min(thumbnail->w, thumbnail_width)),
                          static_cast<Uint16>(std::min(thumbnail->h, thumbnail_height))};
            // Centred in the cell: a thumbnail 20 wide starts 12 pixels in, a full one of 40
            // starts 2 in.
            SDL_Rect at{static_cast<Sint16>(x + (palette_cell_width - part.w) / 2),
                        static_cast<Sint16>(area.y + text_line_height + (thumbnail_height - part.h) / 2), 0, 0};
            SDL_BlitSurface(thumbnail, &part, window, &at);
        }
        if (i < std::size(keys))
            text(window, keys[i], x + 2, area.y + 2, dim_ink);
        if (i == palette_choice_)
            outline(window, x + 1, area.y + 1, palette_cell_width - 2, area.h - 2, floor_colour);
    }
}

void Editor::refresh_overview()
{
    // Showing or hiding the reach leaves the document's version alone, so it has to be compared
    // separately.
    if (overview_made_ && overview_version_ == document_.version() && overview_shows_reach_ == reach_shown_)
        return;
    // The editor owns the strip's picture, and the assignment below would lose the old one.
    if (overview_.picture != nullptr)
        SDL_FreeSurface(overview_.picture);
    overview_ = make_overview(layout_.overview.w, layout_.overview.h, reach_shown_ ? &reach() : nullptr);
    overview_shows_reach_ = reach_shown_;
    overview_version_ = document_.version();
    // Set even if no picture came back, so a failed attempt is not repeated until the document or
    // the reach display changes.
    overview_made_ = true;
}

void Editor::draw_overview(SDL_Surface* window)
{
    // Not while a drag goes on: the strip follows once the thing is put down.
    if (drag_ != Drag::moving)
        refresh_overview();
    if (overview_.picture == nullptr)
        return;
    const SDL_Rect& area = layout_.overview;
    const int left = area.x + (area.w - overview_.picture->w) / 2;
    const int top = area.y + (area.h - overview_.picture->h) / 2;
    SDL_Rect at{static_cast<Sint16>(left), static_cast<Sint16>(top), 0, 0};
    SDL_BlitSurface(overview_.picture, nullptr, window, &at);
    // The view's place: its world corners through the strip's scale.
    const double s = overview_.scale;
    // With a scale of 0.1, a strip beginning at world -200 and a view beginning at world 300, the
    // mark starts (300 + 200) * 0.1 = 50 pixels into the picture.
    const int64_t x = left + static_cast<int64_t>((world_x(0) - int64_t{overview_.world_left}) * s);
    const int64_t y = top + static_cast<int64_t>((world_y(0) - int64_t{overview_.world_top}) * s);
    // The view can be scrolled past what the strip covers, so the mark is clipped to the strip's
    // area.
    SDL_Rect clip = area;
    SDL_SetClipRect(window, &clip);
    // At least one pixel each way, so that a small scale cannot make the mark vanish.
    outline(window, x, y, std::max<int64_t>(1, static_cast<int64_t>(layout_.view.w * s)),
            std::max<int64_t>(1, static_cast<int64_t>(layout_.view.h * s)), view_mark_colour);
    SDL_SetClipRect(window, nullptr);
}

void Editor::draw_help(SDL_Surface* window)
{
    draw_box_of_lines(window, layout_.view, help_lines());
}

void Editor::draw_question(SDL_Surface* window)
{
    draw_box_of_lines(window, layout_.view,
                      {"Save the changes to " + document_.path() + "?", "",
                       "Y  save and quit    N  quit without saving    Escape  go on editing"});
}

void Editor::draw_naming(SDL_Surface* window)
{
    const std::string label = "Name: ";
    const std::string name = name_field_.shown();
    // An underscore stands after the name as the cursor while it is not selected; a selected name
    // is painted over in reverse below instead.
    const SDL_Rect first = draw_box_of_lines(window, layout_.view,
                                             {naming_why_, "", label + name + (name_field_.selected() ? "" : "_"), "",
                                              "Enter  save under this name (.txt: as text)    Escape  go on editing",
                                              "Typing replaces the name; Right keeps it to add to",
                                              "A name without a folder goes beside " + document_.path()});
    // The selected name in reverse, as a text field shows what typing replaces.
    if (name_field_.selected() && !name.empty()) {
        // Measuring the label with one more character and taking that character off again gives
        // where the next letter starts, including any gap between letters that the width of the
        // label alone would miss.
        const int x = first.x + text_width(label + " ", text_scale) - text_width(" ", text_scale);
        // The name is the third of the lines above, hence two line heights down; adding or
        // removing a line before it means changing this too.
        const int y = first.y + 2 * text_line_height;
        fill_box(window, x - 1, y - 1, text_width(name, text_scale) + 2, glyph_height * text_scale + 2, ink);
        text(window, name, x, y, panel);
    }
}
