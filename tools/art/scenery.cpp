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

constexpr Rgb sky_top{28, 36, 82};
constexpr Rgb sky_horizon{246, 176, 120};
constexpr Rgb far_hills{104, 92, 150};
constexpr Rgb far_hills_light{132, 118, 176};
constexpr Rgb near_hills{46, 110, 82};
constexpr Rgb near_hills_light{70, 140, 92};
constexpr Rgb grass_light{142, 210, 82};
constexpr Rgb grass{82, 170, 62};
constexpr Rgb grass_dark{48, 120, 52};
constexpr Rgb earth{128, 78, 46};
constexpr Rgb earth_deep{62, 36, 30};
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

// A hill line that repeats exactly every background width: whole waves only.
struct Wave {
    int per_width;
    double height;
    double phase;
};

int hill_top(int x, int base, const Wave* waves, int count)
{
    double y = base;
    for (int i = 0; i < count; ++i)
        y -= waves[i].height * std::sin(2 * std::numbers::pi * waves[i].per_width * x / background_w + waves[i].phase);
    return static_cast<int>(std::lround(y));
}

void paint_hills(Canvas& canvas, int base, int bottom, const Wave* waves, int count, Rgb body, Rgb rim)
{
    constexpr int rim_rows = 3;
    for (int x = 0; x < canvas.w; ++x) {
        const int top = hill_top(x, base, waves, count);
        fill_rect(canvas, x, top, 1, bottom - top, body);
        fill_rect(canvas, x, top, 1, rim_rows, rim);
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

Canvas make_background(const SpriteSet& art, int walking_height)
{
    const int ground = ground_row(walking_height);
    Canvas canvas(background_w, background_h, sky_top);

    for (int y = 0; y < ground; y += sky_band)
        fill_rect(canvas, 0, y, background_w, sky_band, blend(sky_top, sky_horizon, static_cast<double>(y) / ground));

    // No sun here: one landmark repeating every tile would sit under a ledge
    // somewhere. Clouds come many to a tile, at several heights.
    scatter(canvas, part(art, "cloud-big"), 3, 40, ground - 400, 30);
    scatter(canvas, part(art, "cloud-small"), 4, 300, ground - 330, 24);

    constexpr Wave far_waves[] = {{2, 34, 0.3}, {5, 18, 1.1}, {11, 7, 2.0}};
    paint_hills(canvas, ground - 120, ground, far_waves, 3, far_hills, far_hills_light);
    constexpr Wave near_waves[] = {{3, 20, 2.2}, {7, 10, 0.4}, {16, 4, 1.3}};
    paint_hills(canvas, ground - 44, ground, near_waves, 3, near_hills, near_hills_light);

    const Canvas& tree = part(art, "tree");
    for (int i = 0; i < 9; ++i) {
        const int x = 30 + i * background_w / 9 + (i % 2) * 23;
        stamp_wrapped(canvas, tree, x, ground - tree.h + 2 * (i % 3));
    }
    const Canvas& bush = part(art, "bush");
    scatter(canvas, bush, 7, 90, ground - bush.h, 0);

    // The ground: its first row is the one under the player's feet.
    fill_rect(canvas, 0, ground, background_w, 2, grass_light);
    fill_rect(canvas, 0, ground + 2, background_w, grass_rows - 2, grass);
    for (int x = 0; x < background_w; x += 4)
        canvas.at(x, ground + grass_rows - 1) = grass_dark;
    for (int y = ground + grass_rows; y < background_h; ++y)
        fill_rect(canvas, 0, y, background_w, 1,
                  blend(earth, earth_deep, static_cast<double>(y - ground) / (background_h - ground)));
    const Canvas& pebble = part(art, "pebble");
    for (int row = 0; ground + grass_rows + 8 + row * earth_row < background_h; ++row)
        for (int x = row % 2 * earth_tile / 2; x < background_w; x += earth_tile)
            stamp_wrapped(canvas, pebble, x + (x * 7 + row * 13) % 23, ground + grass_rows + 8 + row * earth_row);
    return canvas;
}

Canvas make_title(const SpriteSet& art, const Canvas& background, int walking_height)
{
    // The title shows the scene as the game starts: the ground at the same height on screen.
    constexpr int start_camera_y = screen_h / 2 - floor_y / 2;
    const int top_row = background_lift - start_camera_y;
    Canvas canvas(screen_w, screen_h, sky_top);
    for (int y = 0; y < screen_h; ++y)
        for (int x = 0; x < screen_w; ++x)
            canvas.at(x, y) = background.at(x, top_row + y);
    const int ground = ground_row(walking_height) - top_row;
    stamp(canvas, part(art, "sun"), screen_w * 3 / 4, ground - 260);  // the title's own, behind the scene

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
    stamp(canvas, picture(art, "mask1"), 0, ground - picture(art, "mask1").h + 4);
    stamp(canvas, picture(art, "mask1"), 560, ground - picture(art, "mask1").h + 4);

    const std::string prompt = "press Space";
    constexpr int prompt_scale = 4;
    draw_text(canvas, art, prompt, (screen_w - text_width(prompt, prompt_scale)) / 2, ground + 40, prompt_scale,
              text_light);
    return canvas;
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
    if (!prompt.empty())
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
