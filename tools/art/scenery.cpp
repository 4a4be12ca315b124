// SPDX-License-Identifier: GPL-3.0-or-later
// The background, the title and the game-over panel. The background's size
// and its ground line follow from how the game places it; the numbers that
// decide that are named here.
#include "scenery.h"

#include <cmath>
#include <numbers>
#include <string>

#include "font.h"
#include "gameplay/player.h"
#include "graphics/draw.h"

namespace {

// How the game draws the background: at (camera_x mod W, camera_y - background_lift),
// with one more copy beside it, the one on the right only when the offset is below
// -background_right_gap. floor_y is the player's top edge when it stands on the floor line.
constexpr int screen_w = 640;
constexpr int screen_h = 480;

// One copy must reach the right edge from the threshold offset.
constexpr int background_w = 1024;
static_assert(background_w >= screen_w + background_right_gap);

// The camera keeps the player mid-screen: camera_y = screen_h / 2 - y / 2, and the
// background's top sits at camera_y - background_lift, so the lower the player, the more rows
// show below. A step can leave a standing player 4 pixels under the floor line, a
// fall from high up some dozens; 100 rows of slack cover that.
constexpr int rows_below(int player_y)
{
    return screen_h + background_lift - (screen_h / 2 - player_y / 2);
}
constexpr int deepest_standing_y = floor_y + 4;
constexpr int deepest_falling_y = floor_y + 100;
constexpr int background_h = rows_below(deepest_falling_y);
static_assert(background_h >= rows_below(deepest_standing_y));

// Row of the background under the feet of a player standing on the floor line.
int ground_row(int walking_height)
{
    return floor_y + walking_height + background_lift;
}

constexpr Rgb ink_dark{26, 26, 46};
constexpr Rgb title_ink{255, 214, 74};
constexpr Rgb title_shade{232, 116, 40};
constexpr Rgb text_light{240, 240, 250};
constexpr Rgb panel_fill{48, 24, 52};
constexpr Rgb panel_edge{226, 72, 72};

constexpr int sky_band = 8;  // the sky's gradient steps, in rows
constexpr int grass_rows = 6;
constexpr int earth_tile = 64;  // divides the width, so the stones tile seamlessly
constexpr int earth_row = 28;

int hill_top(int x, const Hills& hills, int ground)
{
    double y = ground - hills.rise;
    for (const HillWave& wave : hills.waves)
        y -= wave.height * std::sin(2 * std::numbers::pi * wave.per_width * x / background_w + wave.phase);
    return static_cast<int>(std::lround(y));
}

void paint_hills(Canvas& canvas, int ground, const Hills& hills)
{
    constexpr int rim_rows = 3;
    for (int x = 0; x < canvas.w; ++x) {
        const int top = hill_top(x, hills, ground);
        fill_rect(canvas, x, top, 1, ground - top, hills.body);
        fill_rect(canvas, x, top, 1, rim_rows, hills.rim);
    }
}

// A part in the scenery's colours.
Canvas tinted(const Canvas& part, const Scenery& scenery)
{
    Canvas out = part;
    if (scenery.tint_part > 0)
        for (Rgb& colour : out.pixels)
            if (colour != key_colour)
                colour = blend(colour, scenery.tint, scenery.tint_part);
    return out;
}

// Numbers that look scattered but are the same on every run.
uint32_t scattered(uint32_t n)
{
    n = (n ^ 61u) ^ (n >> 16);
    n *= 9u;
    n ^= n >> 4;
    n *= 0x27d4eb2du;
    return n ^ (n >> 15);
}

void paint_stars(Canvas& canvas, int count, int lowest_row)
{
    constexpr Rgb star{236, 236, 255};
    constexpr Rgb star_dim{150, 156, 206};
    for (int i = 0; i < count; ++i) {
        const int x = static_cast<int>(scattered(2 * i) % background_w);
        const int y = static_cast<int>(scattered(2 * i + 1) % lowest_row);
        const int size = i % 5 == 0 ? 2 : 1;
        fill_rect(canvas, x, y, size, size, i % 3 == 0 ? star : star_dim);
    }
}

// An iron works on the skyline: sheds with saw-tooth roofs and tall chimneys,
// a whole number of them to the width so the line tiles.
void paint_works(Canvas& canvas, int ground, const Scenery& scenery)
{
    constexpr int works = 8;
    constexpr int span = background_w / works;
    const Rgb body = scenery.far.body;
    const Rgb lit = scenery.far.rim;
    for (int i = 0; i < works; ++i) {
        const int x = i * span;
        const int shed_h = 60 + static_cast<int>(scattered(i) % 40);
        const int shed_w = span - 24;
        const int shed_top = ground - scenery.near.rise - shed_h;
        fill_rect(canvas, x, shed_top, shed_w, ground - shed_top, body);
        for (int tooth = 0; tooth < shed_w / 16; ++tooth)
            for (int row = 0; row < 10; ++row)
                fill_rect(canvas, x + tooth * 16, shed_top - row, 16 - row * 16 / 10, 1, body);
        for (int window = 0; window + 14 < shed_w; window += 20)
            fill_rect(canvas, x + window + 6, shed_top + 18, 8, 12, lit);
        const int chimney_h = 120 + static_cast<int>(scattered(i + 100) % 90);
        const int chimney_x = x + 10 + static_cast<int>(scattered(i + 200) % (shed_w - 30));
        fill_rect(canvas, chimney_x, shed_top - chimney_h, 12, chimney_h, body);
        fill_rect(canvas, chimney_x - 2, shed_top - chimney_h, 16, 5, body);
        fill_rect(canvas, chimney_x + 3, shed_top - chimney_h - 14, 6, 14, blend(body, scenery.sky_horizon, 0.5));
    }
}

// Stamps a part at evenly spread places along the width, wrapping round the edges.
void scatter(Canvas& canvas, const Canvas& part, int count, int first_x, int y, int y_step)
{
    for (int i = 0; i < count; ++i)
        stamp_wrapped(canvas, part, first_x + i * background_w / count, y + (i % 3) * y_step);
}

const Canvas& picture(const SpriteSet& art, const std::string& name)
{
    const auto found = art.pictures.find(name);
    if (found == art.pictures.end())
        throw SourceError{"the title needs the picture '" + name + "'"};
    return found->second;
}

const Canvas& part(const SpriteSet& art, const std::string& name)
{
    const auto found = art.parts.find(name);
    if (found == art.parts.end())
        throw SourceError{"the scenery needs the part '" + name + "'"};
    return found->second;
}

void draw_glyphs(Canvas& canvas, const SpriteSet& art, const std::string& text, int x, int y, int scale, Rgb ink,
                 int shade_from_row = -1, Rgb shade = {})
{
    for (const char letter : text) {
        if (letter != ' ') {
            const auto glyph = art.glyphs.find(letter);
            if (glyph == art.glyphs.end())
                throw SourceError{"the font has no glyph '" + std::string(1, letter) + "'"};
            const auto& rows = glyph->second;
            for (int row = 0; row < static_cast<int>(rows.size()); ++row)
                for (int col = 0; col < static_cast<int>(rows[row].size()); ++col)
                    if (rows[row][col] == '#')
                        fill_rect(canvas, x + col * scale, y + row * scale, scale, scale,
                                  shade_from_row >= 0 && row >= shade_from_row ? shade : ink);
        }
        x += (glyph_width + glyph_gap) * scale;
    }
}

// Text with a dark outline one cell wide and a drop shadow, readable on any scenery.
void draw_text(Canvas& canvas, const SpriteSet& art, const std::string& text, int x, int y, int scale, Rgb ink,
               int shade_from_row = -1, Rgb shade = {})
{
    for (int dy = -1; dy <= 2; ++dy)
        for (int dx = -1; dx <= 2; ++dx)
            draw_glyphs(canvas, art, text, x + dx * scale / 2, y + dy * scale / 2, scale, ink_dark);
    draw_glyphs(canvas, art, text, x, y, scale, ink, shade_from_row, shade);
}

// A rectangle with its corners rounded off, the outside left transparent.
void fill_rounded(Canvas& canvas, int x, int y, int w, int h, int radius, Rgb colour)
{
    for (int py = 0; py < h; ++py)
        for (int px = 0; px < w; ++px) {
            const int cx = px < radius ? radius - px : px >= w - radius ? px - (w - radius - 1) : 0;
            const int cy = py < radius ? radius - py : py >= h - radius ? py - (h - radius - 1) : 0;
            if (cx * cx + cy * cy <= radius * radius && canvas.inside(x + px, y + py))
                canvas.at(x + px, y + py) = colour;
        }
}

}  // namespace

Canvas make_background(const SpriteSet& art, int walking_height, const Scenery& scenery)
{
    const int ground = ground_row(walking_height);
    Canvas canvas(background_w, background_h, scenery.sky_top);

    for (int y = 0; y < ground; y += sky_band)
        fill_rect(canvas, 0, y, background_w, sky_band,
                  blend(scenery.sky_top, scenery.sky_horizon, static_cast<double>(y) / ground));
    paint_stars(canvas, scenery.stars, ground - 200);

    // No sun here: one landmark repeating every tile would sit under a ledge
    // somewhere. Clouds come many to a tile, at several heights.
    if (scenery.clouds) {
        scatter(canvas, tinted(part(art, "cloud-big"), scenery), 3, 40, ground - 400, 30);
        scatter(canvas, tinted(part(art, "cloud-small"), scenery), 4, 300, ground - 330, 24);
    }

    if (scenery.works)
        paint_works(canvas, ground, scenery);
    else
        paint_hills(canvas, ground, scenery.far);
    paint_hills(canvas, ground, scenery.near);

    if (scenery.trees) {
        const Canvas tree = tinted(part(art, "tree"), scenery);
        for (int i = 0; i < 9; ++i) {
            const int x = 30 + i * background_w / 9 + (i % 2) * 23;
            stamp_wrapped(canvas, tree, x, ground - tree.h + 2 * (i % 3));
        }
        const Canvas bush = tinted(part(art, "bush"), scenery);
        scatter(canvas, bush, 7, 90, ground - bush.h, 0);
    }

    // The ground: its first row is the one under the player's feet.
    fill_rect(canvas, 0, ground, background_w, 2, scenery.grass_light);
    fill_rect(canvas, 0, ground + 2, background_w, grass_rows - 2, scenery.grass);
    for (int x = 0; x < background_w; x += 4)
        canvas.at(x, ground + grass_rows - 1) = scenery.grass_dark;
    for (int y = ground + grass_rows; y < background_h; ++y)
        fill_rect(canvas, 0, y, background_w, 1,
                  blend(scenery.earth, scenery.earth_deep, static_cast<double>(y - ground) / (background_h - ground)));
    const Canvas pebble = tinted(part(art, "pebble"), scenery);
    for (int row = 0; ground + grass_rows + 8 + row * earth_row < background_h; ++row)
        for (int x = row % 2 * earth_tile / 2; x < background_w; x += earth_tile)
            stamp_wrapped(canvas, pebble, x + (x * 7 + row * 13) % 23, ground + grass_rows + 8 + row * earth_row);
    return canvas;
}

Canvas make_title(const SpriteSet& art, const Canvas& background, int walking_height, const Scenery& scenery)
{
    // The title shows the scene as the game starts: the ground at the same height on screen.
    constexpr int start_camera_y = screen_h / 2 - floor_y / 2;
    const int top_row = background_lift - start_camera_y;
    Canvas canvas(screen_w, screen_h, scenery.sky_top);
    for (int y = 0; y < screen_h; ++y)
        for (int x = 0; x < screen_w; ++x)
            canvas.at(x, y) = background.at(x, top_row + y);
    const int ground = ground_row(walking_height) - top_row;
    Canvas sun = part(art, "sun");  // the title's own, behind the scene
    if (scenery.sun != key_colour)
        for (Rgb& colour : sun.pixels)
            if (colour != key_colour)
                colour = scenery.sun;
    stamp(canvas, sun, screen_w * 3 / 4, ground - 260);

    const std::string name = "LEDGESHOT";
    constexpr int name_scale = 9;
    draw_text(canvas, art, name, (screen_w - text_width(name, name_scale)) / 2, 48, name_scale, title_ink, 4,
              title_shade);

    // A little scene: the hero firing at a frog, a beetle on a ledge, a bat above.
    constexpr int sprite_zoom = 2;
    const Canvas ledge = picture(art, "plat1");
    stamp(canvas, ledge, 420, ground - 150);
    stamp(canvas, picture(art, "enemy1-1"), 470, ground - 150 - picture(art, "enemy1-1").h);
    stamp(canvas, scaled(picture(art, "enemy3-1"), sprite_zoom), 290, ground - 225);
    const Canvas hero = scaled(picture(art, "vantu13"), sprite_zoom);
    stamp(canvas, hero, 110, ground - hero.h);
    stamp(canvas, scaled(picture(art, "bullet4"), sprite_zoom), 230, ground - hero.h + 26);
    stamp(canvas, scaled(picture(art, "bullet5"), sprite_zoom), 300, ground - hero.h + 26);
    const Canvas frog = scaled(picture(art, "enemy2-1"), sprite_zoom);
    stamp(canvas, frog, 440, ground - frog.h);
    const Canvas grass = make_ground_mask(art, scenery);
    stamp(canvas, grass, 0, ground - grass.h + 4);
    stamp(canvas, grass, 560, ground - grass.h + 4);

    const std::string prompt = "press Space";
    constexpr int prompt_scale = 4;
    draw_text(canvas, art, prompt, (screen_w - text_width(prompt, prompt_scale)) / 2, ground + 40, prompt_scale,
              text_light);
    return canvas;
}

Canvas make_ground_mask(const SpriteSet& art, const Scenery& scenery)
{
    return tinted(picture(art, "mask1"), scenery);
}

namespace {

// A framed panel with a big word and a line under it: game over, level clear, paused.
Canvas make_panel(const SpriteSet& art, int panel_w, int panel_h, const std::string& title, int title_scale,
                  int title_y, const std::string& prompt, int prompt_y)
{
    constexpr int edge = 6;
    constexpr int corner = 16;
    Canvas canvas(panel_w, panel_h, key_colour);
    fill_rounded(canvas, 0, 0, panel_w, panel_h, corner, ink_dark);
    fill_rounded(canvas, edge, edge, panel_w - 2 * edge, panel_h - 2 * edge, corner - edge, panel_edge);
    fill_rounded(canvas, 2 * edge, 2 * edge, panel_w - 4 * edge, panel_h - 4 * edge, corner - 2 * edge, panel_fill);
    draw_text(canvas, art, title, (panel_w - text_width(title, title_scale)) / 2, title_y, title_scale, panel_edge, 4,
              title_shade);
    constexpr int prompt_scale = 3;
    draw_text(canvas, art, prompt, (panel_w - text_width(prompt, prompt_scale)) / 2, prompt_y, prompt_scale,
              text_light);
    return canvas;
}

// Drawn at (100, 100): this size sits in the middle of a 640x480 screen.
constexpr int big_panel_w = screen_w - 2 * 100;
constexpr int big_panel_h = screen_h - 2 * 100;

}  // namespace

Canvas make_game_over(const SpriteSet& art)
{
    return make_panel(art, big_panel_w, big_panel_h, "GAME OVER", 7, 70, "press Escape", 180);
}

Canvas make_level_clear(const SpriteSet& art)
{
    return make_panel(art, big_panel_w, big_panel_h, "LEVEL CLEAR", 6, 70, "well done", 180);
}

Canvas make_paused(const SpriteSet& art)
{
    return make_panel(art, 280, 120, "PAUSED", 5, 22, "press any key", 78);
}

const std::vector<Scenery>& sceneries()
{
    static const std::vector<Scenery> table{
        {"meadow",
         {28, 36, 82},
         {246, 176, 120},
         {120, {{2, 34, 0.3}, {5, 18, 1.1}, {11, 7, 2.0}}, {104, 92, 150}, {132, 118, 176}},
         {44, {{3, 20, 2.2}, {7, 10, 0.4}, {16, 4, 1.3}}, {46, 110, 82}, {70, 140, 92}},
         {142, 210, 82},
         {82, 170, 62},
         {48, 120, 52},
         {128, 78, 46},
         {62, 36, 30},
         {},
         0,
         0,
         true,
         true,
         false,
         key_colour},
        {"cliffs",
         {54, 30, 78},
         {250, 120, 70},
         {170, {{3, 70, 0.7}, {8, 28, 0.2}, {21, 10, 1.0}}, {120, 78, 88}, {168, 104, 96}},
         {70, {{4, 34, 1.9}, {9, 16, 0.6}, {23, 6, 0.3}}, {92, 62, 58}, {140, 96, 72}},
         {196, 180, 96},
         {150, 140, 70},
         {104, 92, 52},
         {150, 104, 70},
         {80, 48, 40},
         {240, 120, 80},
         0.25,
         0,
         true,
         false,
         false,
         {250, 150, 80}},
        {"night",
         {6, 8, 28},
         {40, 52, 110},
         {110, {{2, 30, 1.3}, {5, 16, 0.2}, {12, 6, 2.4}}, {34, 36, 78}, {52, 56, 104}},
         {40, {{3, 18, 0.8}, {7, 9, 2.0}, {17, 4, 0.4}}, {20, 42, 52}, {30, 62, 70}},
         {60, 120, 96},
         {36, 90, 76},
         {22, 60, 56},
         {56, 44, 60},
         {22, 18, 32},
         {14, 20, 52},
         0.55,
         160,
         true,
         true,
         false,
         {232, 232, 208}},
        {"iron",
         {46, 36, 40},
         {236, 128, 58},
         {0, {}, {58, 50, 56}, {255, 190, 90}},
         {30, {{5, 14, 0.5}, {11, 6, 1.7}, {26, 3, 0.2}}, {40, 34, 38}, {92, 70, 60}},
         {150, 150, 160},
         {104, 104, 116},
         {60, 60, 70},
         {84, 60, 50},
         {36, 28, 30},
         {110, 90, 80},
         0.6,
         0,
         true,
         false,
         true,
         {240, 150, 90}},
    };
    return table;
}
