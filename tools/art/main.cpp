// ledgeshot-art OUTPUT_DIR SOURCE...: paints the game's pictures from the
// sprite sources and writes every one as OUTPUT_DIR/NAME.bmp.
// ledgeshot-art --font OUTPUT.cpp SOURCE...: writes the font as the lettering's glyph table.
// ledgeshot-art --icons OUTPUT_DIR SOURCE...: writes the desktop icons as PNG files.
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "font_table.h"
#include "icon.h"
#include "graphics/picture_set.h"
#include "scenery.h"
#include "sprite_source.h"

namespace {

// The player's box is its walking picture, so all walking frames of a facing
// share one size; the shooting poses keep the same height, or the character
// would jump when it fires. The background's ground line follows that height.
int walking_height(const SpriteSet& art) {
    auto picture = [&art](int index) -> const Canvas& {
        const std::string name = player_stem + std::to_string(index);
        const auto found = art.pictures.find(name);
        if (found == art.pictures.end()) throw SourceError{"no picture " + name};
        return found->second;
    };
    const int height = picture(1).h;
    for (int facing = 0; facing < player_pictures / pictures_per_facing; ++facing) {
        const Canvas& first = picture(facing * pictures_per_facing + 1);
        for (int kind = 1; kind <= pictures_per_facing; ++kind) {
            const Canvas& other = picture(facing * pictures_per_facing + kind);
            const bool walking = kind <= walk_frames;
            if (other.h != height || (walking && other.w != first.w))
                throw SourceError{player_stem + std::to_string(facing * pictures_per_facing + kind) +
                                  " does not match the walking frames' size"};
        }
    }
    return height;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string_view mode = argc > 1 ? argv[1] : "";
    const bool font = mode == "--font";
    const bool icons = mode == "--icons";
    if (argc < (font || icons ? 4 : 3)) {
        std::fprintf(stderr, "usage: ledgeshot-art OUTPUT_DIR SOURCE...\n"
                             "       ledgeshot-art --font OUTPUT.cpp SOURCE...\n"
                             "       ledgeshot-art --icons OUTPUT_DIR SOURCE...\n");
        return 2;
    }
    const std::string output = argv[font || icons ? 2 : 1];
    try {
        if (font || icons) {
            const SpriteSet art = read_sprite_sources({argv + 3, argv + argc});
            if (font ? write_font_table(art, output) : write_icons(art, output)) return 0;
            std::fprintf(stderr, "ledgeshot-art: cannot write %s\n", output.c_str());
            return 1;
        }
        SpriteSet art = read_sprite_sources({argv + 2, argv + argc});
        const int height = walking_height(art);
        const Canvas background = make_background(art, height);
        art.pictures["image2"] = make_title(art, background, height);
        art.pictures["image1"] = background;
        art.pictures["nolives"] = make_game_over(art);
        for (const auto& [name, canvas] : art.pictures) {
            const std::string path = output + "/" + name + ".bmp";
            if (!save_bmp(canvas, path)) {
                std::fprintf(stderr, "ledgeshot-art: cannot write %s\n", path.c_str());
                return 1;
            }
        }
    } catch (const SourceError& error) {
        std::fprintf(stderr, "ledgeshot-art: %s\n", error.message.c_str());
        return 1;
    }
    return 0;
}
