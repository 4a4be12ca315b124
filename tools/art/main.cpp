// SPDX-License-Identifier: GPL-3.0-or-later
// ledgeshot-art OUTPUT_DIR SOURCE...: paints the game's pictures from the
// sprite sources and writes every one as OUTPUT_DIR/NAME.bmp.
// ledgeshot-art --font OUTPUT.cpp SOURCE...: writes the font as the lettering's glyph table.
// ledgeshot-art --icons OUTPUT_DIR SOURCE...: writes the desktop icons as PNG files.
// ledgeshot-art --sceneries OUTPUT_DIR SOURCE...: paints each scenery's pictures into OUTPUT_DIR/NAME/.
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "font_table.h"
#include "icon.h"
#include "graphics/picture_set.h"
#include "scenery.h"
#include "sprite_source.h"
#include "tool_messages.h"

namespace {

// Picks a mode from the first argument, checks the argument count, reads the sources into a
// SpriteSet and passes that to the painters and writers. The font and icon modes finish early,
// without measuring the player. The two painting modes first take the walking height, which sets
// the ground row, then make the background, which the title is cut from. A SourceError from any of
// these steps reaches the one handler at the end of main, while failed writes are reported where
// they happen.
constexpr char program[] = "ledgeshot-art";
constexpr char usage[] =
    "usage: ledgeshot-art OUTPUT_DIR SOURCE...          paint every picture as OUTPUT_DIR/NAME.bmp\n"
    "       ledgeshot-art --font OUTPUT.cpp SOURCE...   write the font as the lettering's glyph table\n"
    "       ledgeshot-art --icons OUTPUT_DIR SOURCE...  paint the desktop icons as PNGs\n"
    "       ledgeshot-art --sceneries OUTPUT_DIR SOURCE...  paint each scenery as OUTPUT_DIR/NAME/*.bmp\n";

// The player's box is its walking picture, so all walking frames of a facing
// share one size; the shooting poses keep the same height, or the character
// would jump when it fires. The background's ground line follows that height.
int walking_height(const SpriteSet& art)
{
    // The explicit return type makes this hand out a reference into art.pictures; plain auto
    // deduction would copy the canvas on each call.
    auto picture = [&art](int index) -> const Canvas& {
        const std::string name = player_stem + std::to_string(index);
        const auto found = art.pictures.find(name);
        if (found == art.pictures.end())
            throw SourceError{"no picture " + name};
        return found->second;
    };
    const int height = picture(1).h;
    // Pictures are numbered from 1 in one run, facing after facing, so facing 0 starts at picture
    // 1 and facing 1 at pictures_per_facing + 1.
    for (int facing = 0; facing < player_pictures / pictures_per_facing; ++facing) {
        const Canvas& first = picture(facing * pictures_per_facing + 1);
        for (int kind = 1; kind <= pictures_per_facing; ++kind) {
            const Canvas& other = picture(facing * pictures_per_facing + kind);
            // The first walk_frames pictures of a facing are the walking ones. Later ones may
            // differ in width, but every picture of every facing must have the height of picture
            // 1.
            const bool walking = kind <= walk_frames;
            if (other.h != height || (walking && other.w != first.w))
                throw SourceError{player_stem + std::to_string(facing * pictures_per_facing + kind)
                                  + " does not match the walking frames' size"};
        }
    }
    return height;
}

}  // namespace

int main(int argc, char** argv)
{
    // With no arguments the mode is empty, which matches no option and falls through to the usage
    // report below.
    const std::string_view mode = argc > 1 ? argv[1] : "";
    if (const std::optional<int> answered = answer_common_option(mode, program, usage))
        return *answered;
    const bool font = mode == "--font";
    const bool icons = mode == "--icons";
    const bool scenery_sets = mode == "--sceneries";
    // Anything else that starts with a dash is refused here, so a mistyped option is not taken for
    // the output directory.
    if (mode.starts_with("-") && !font && !icons && !scenery_sets)
        return report_unknown_option(stderr, program, mode);
    const bool moded = font || icons || scenery_sets;
    // The count includes the program name: a mode needs program, option, output and one source,
    // which makes 4; without an option it is 3.
    if (argc < (moded ? 4 : 3))
        return report_usage(stderr, program,
                            font           ? "--font takes OUTPUT.cpp and at least one source"
                            : icons        ? "--icons takes OUTPUT_DIR and at least one source"
                            : scenery_sets ? "--sceneries takes OUTPUT_DIR and at least one source"
                                           : "takes OUTPUT_DIR and at least one source");
    const std::string output = argv[moded ? 2 : 1];
    try {
        if (font || icons) {
            const SpriteSet art = read_sprite_sources({argv + 3, argv + argc});
            // Both writers return false only for a failed write; faults in the sources arrive as
            // SourceError instead.
            if (font ? write_font_table(art, output) : write_icons(art, output))
                return exit_ok;
            return report_failure(stderr, program, output + ": cannot write");
        }
        if (scenery_sets) {
            const SpriteSet art = read_sprite_sources({argv + 3, argv + argc});
            const int height = walking_height(art);
            for (const Scenery& scenery : sceneries()) {
                const std::string folder = output + "/" + scenery.name;
                std::error_code failure;
                // The error_code overload reports failure without throwing. The code is not read
                // here: if the folder is absent, the first save_bmp into it fails and names the
                // path.
                std::filesystem::create_directories(folder, failure);
                const Canvas background = make_background(art, height, scenery);
                // Only the pictures that depend on the scenery go into its folder; the mask is
                // repainted in the scenery's tint.
                const std::pair<std::string, Canvas> set[] = {
                    {background_picture, background},
                    {title_picture, make_title(art, background, height, scenery)},
                    {mask_stem + std::string("1"), make_ground_mask(art, scenery)},
                };
                for (const auto& [name, canvas] : set)
                    if (!save_bmp(canvas, folder + "/" + name + ".bmp"))
                        return report_failure(stderr, program, folder + "/" + name + ".bmp: cannot write");
            }
            return exit_ok;
        }
        SpriteSet art = read_sprite_sources({argv + 2, argv + argc});
        const int height = walking_height(art);
        // The plain mode paints with the first entry of the table, so reordering the table changes
        // the default look.
        const Scenery& scenery = sceneries().front();
        const Canvas background = make_background(art, height, scenery);
        // The painted pictures join the sprites under their own names, replacing any source
        // picture of that name, so the loop below writes both kinds alike.
        art.pictures[title_picture] = make_title(art, background, height, scenery);
        art.pictures[background_picture] = background;
        art.pictures[game_over_picture] = make_game_over(art);
        art.pictures[level_clear_picture] = make_level_clear(art);
        art.pictures[paused_picture] = make_paused(art);
        for (const auto& [name, canvas] : art.pictures) {
            const std::string path = output + "/" + name + ".bmp";
            // The first failure stops the run; pictures saved before it stay on disk.
            if (!save_bmp(canvas, path))
                return report_failure(stderr, program, path + ": cannot write");
        }
    } catch (const SourceError& error) {
        return report_failure(stderr, program, error.message);
    }
    return exit_ok;
}
