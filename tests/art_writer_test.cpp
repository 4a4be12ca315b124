// SPDX-License-Identifier: GPL-3.0-or-later
// The art generator's BMP writer: what SDL reads back is the canvas, in the
// format that draws fastest, with magenta standing for itself alone.
#include <gtest/gtest.h>

#include <SDL.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "canvas.h"
#include "support/case_names.h"
#include "support/pixel_reader.h"

namespace {

Rgb colour_at(const SDL_Surface* image, int x, int y) {
    Rgb colour;
    SDL_GetRGB(raw_pixel(image, x, y), image->format, &colour.r, &colour.g, &colour.b);
    return colour;
}

struct Picture {
    const char* what;
    int colours;  // distinct colours painted, magenta among them when keyed
    bool keyed;
    int bits_per_pixel;
};

void PrintTo(const Picture& picture, std::ostream* out) { *out << picture.what; }

// Magenta first when keyed, then its near neighbours, which a palette lookup
// by nearest colour could take for it, then a spread of others.
Canvas painted(const Picture& picture) {
    Canvas canvas(40, 30, key_colour);
    const Rgb near[] = {{254, 0, 255}, {255, 1, 255}, {255, 0, 254}};
    for (int i = 0; i < canvas.w * canvas.h; ++i) {
        const int n = picture.keyed ? i % picture.colours : i % picture.colours + 1;
        Rgb colour = key_colour;
        if (n >= 1 && n <= 3) colour = near[n - 1];
        if (n > 3) colour = {static_cast<uint8_t>(n * 7), static_cast<uint8_t>(n / 3), static_cast<uint8_t>(n)};
        canvas.pixels[static_cast<size_t>(i)] = colour;
    }
    return canvas;
}

class BmpWriter : public ::testing::TestWithParam<Picture> {};

TEST_P(BmpWriter, ReadsBackAsPaintedWithAnExactKey) {
    const Picture& picture = GetParam();
    const Canvas canvas = painted(picture);
    const std::string path =
        (std::filesystem::temp_directory_path() / ("ledgeshot-writer-" + std::to_string(getpid()) + ".bmp")).string();
    ASSERT_TRUE(save_bmp(canvas, path));
    SDL_Surface* image = SDL_LoadBMP(path.c_str());
    std::filesystem::remove(path);
    ASSERT_NE(image, nullptr) << SDL_GetError();

    EXPECT_EQ(image->format->BitsPerPixel, picture.bits_per_pixel);
    const Uint32 key = SDL_MapRGB(image->format, key_colour.r, key_colour.g, key_colour.b);
    int wrong_colour = 0, wrong_key = 0;
    for (int y = 0; y < canvas.h; ++y)
        for (int x = 0; x < canvas.w; ++x) {
            if (colour_at(image, x, y) != canvas.at(x, y)) ++wrong_colour;
            if ((raw_pixel(image, x, y) == key) != (canvas.at(x, y) == key_colour)) ++wrong_key;
        }
    EXPECT_EQ(wrong_colour, 0);
    EXPECT_EQ(wrong_key, 0);
    SDL_FreeSurface(image);
}

INSTANTIATE_TEST_SUITE_P(Cases, BmpWriter,
                         ::testing::Values(Picture{"sprite", 12, true, 8},
                                           Picture{"opaque without magenta", 9, false, 8},
                                           Picture{"full palette", 256, true, 8},
                                           Picture{"256 colours besides magenta", 256, false, 32},
                                           Picture{"more colours than a palette", 600, true, 32}),
                         [](const auto& info) { return case_name(info.param.what); });

}  // namespace
