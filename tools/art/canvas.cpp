// SPDX-License-Identifier: GPL-3.0-or-later
// Painting on plain RGB canvases, and the BMP writer (SDL_SaveBMP_RW),
// through the kit's safe writer.
#include "canvas.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <unordered_map>

#include "safe_file.h"

Canvas::Canvas(int width, int height, Rgb fill) : w(width), h(height), pixels(static_cast<size_t>(width) * height, fill)
{
}

void fill_rect(Canvas& canvas, int x, int y, int w, int h, Rgb colour)
{
    const int left = std::max(x, 0);
    const int top = std::max(y, 0);
    const int right = std::min(x + w, canvas.w);
    const int bottom = std::min(y + h, canvas.h);
    for (int py = top; py < bottom; ++py)
        for (int px = left; px < right; ++px)
            canvas.at(px, py) = colour;
}

void stamp(Canvas& dst, const Canvas& src, int x, int y)
{
    for (int sy = 0; sy < src.h; ++sy)
        for (int sx = 0; sx < src.w; ++sx) {
            const Rgb colour = src.at(sx, sy);
            if (colour != key_colour && dst.inside(x + sx, y + sy))
                dst.at(x + sx, y + sy) = colour;
        }
}

void stamp_wrapped(Canvas& dst, const Canvas& src, int x, int y)
{
    for (int sy = 0; sy < src.h; ++sy)
        for (int sx = 0; sx < src.w; ++sx) {
            const Rgb colour = src.at(sx, sy);
            const int dx = ((x + sx) % dst.w + dst.w) % dst.w;
            if (colour != key_colour && dst.inside(dx, y + sy))
                dst.at(dx, y + sy) = colour;
        }
}

Canvas mirrored(const Canvas& src)
{
    Canvas out(src.w, src.h, key_colour);
    for (int y = 0; y < src.h; ++y)
        for (int x = 0; x < src.w; ++x)
            out.at(src.w - 1 - x, y) = src.at(x, y);
    return out;
}

Canvas scaled(const Canvas& src, int factor)
{
    Canvas out(src.w * factor, src.h * factor, key_colour);
    for (int y = 0; y < out.h; ++y)
        for (int x = 0; x < out.w; ++x)
            out.at(x, y) = src.at(x / factor, y / factor);
    return out;
}

Rgb blend(Rgb a, Rgb b, double t)
{
    auto mix = [t](uint8_t from, uint8_t to) {
        return static_cast<uint8_t>(std::lround(from + (to - from) * std::clamp(t, 0.0, 1.0)));
    };
    return {mix(a.r, b.r), mix(a.g, b.g), mix(a.b, b.b)};
}

namespace {

// The picture as palette entries: distinct colours in first-seen order after
// the key colour, which always has an entry of its own so that SDL_MapRGB
// finds it exactly, and one entry number per pixel.
struct Indexed {
    std::vector<Rgb> colours{key_colour};
    std::vector<uint8_t> pixels;
};

uint32_t packed(Rgb colour)
{
    return uint32_t{colour.r} << 16 | uint32_t{colour.g} << 8 | colour.b;
}

std::optional<Indexed> indexed(const Canvas& canvas, size_t limit)
{
    Indexed out;
    std::unordered_map<uint32_t, uint8_t> entry_of{{packed(key_colour), 0}};
    out.pixels.reserve(canvas.pixels.size());
    for (const Rgb& colour : canvas.pixels) {
        auto found = entry_of.find(packed(colour));
        if (found == entry_of.end()) {
            if (out.colours.size() == limit)
                return std::nullopt;
            found = entry_of.emplace(packed(colour), static_cast<uint8_t>(out.colours.size())).first;
            out.colours.push_back(colour);
        }
        out.pixels.push_back(found->second);
    }
    return out;
}

SDL_Surface* palette_surface(const Canvas& canvas, const Indexed& picture)
{
    SDL_Surface* surface = SDL_CreateRGBSurface(SDL_SWSURFACE, canvas.w, canvas.h, 8, 0, 0, 0, 0);
    if (!surface)
        return nullptr;
    std::vector<SDL_Color> entries;
    for (const Rgb& colour : picture.colours)
        entries.push_back({colour.r, colour.g, colour.b, 0});
    SDL_SetColors(surface, entries.data(), 0, static_cast<int>(entries.size()));
    // Only the entries in use go into the file.
    surface->format->palette->ncolors = static_cast<int>(entries.size());
    auto* row = static_cast<uint8_t*>(surface->pixels);
    for (int y = 0; y < canvas.h; ++y, row += surface->pitch)
        std::copy_n(picture.pixels.begin() + static_cast<ptrdiff_t>(y) * canvas.w, canvas.w, row);
    return surface;
}

// SDL 1.2's reader takes a 32-bit BMP but its writer makes none, so this
// writes one: the two headers, then rows from the bottom up of blue, green,
// red and a zero byte, which SDL reads with no alpha.
bool save_bmp_32(const Canvas& canvas, SDL_RWops* file)
{
    constexpr Uint32 headers_bytes = 14 + 40;
    const Uint32 pixel_bytes = static_cast<Uint32>(canvas.w) * static_cast<Uint32>(canvas.h) * 4;
    bool ok = SDL_RWwrite(file, "BM", 2, 1) == 1;
    for (Uint32 value : {headers_bytes + pixel_bytes, Uint32{0}, headers_bytes, Uint32{40},
                         static_cast<Uint32>(canvas.w), static_cast<Uint32>(canvas.h)})
        ok = ok && SDL_WriteLE32(file, value) == 1;
    ok = ok && SDL_WriteLE16(file, 1) == 1 && SDL_WriteLE16(file, 32) == 1;  // planes, bits per pixel
    for (Uint32 value : {Uint32{0}, pixel_bytes, Uint32{0}, Uint32{0}, Uint32{0}, Uint32{0}})
        ok = ok && SDL_WriteLE32(file, value) == 1;  // no compression, size, resolution, palette
    std::vector<uint8_t> row(static_cast<size_t>(canvas.w) * 4);
    for (int y = canvas.h - 1; ok && y >= 0; --y) {
        for (int x = 0; x < canvas.w; ++x) {
            const Rgb colour = canvas.at(x, y);
            row[x * 4] = colour.b;
            row[x * 4 + 1] = colour.g;
            row[x * 4 + 2] = colour.r;
            row[x * 4 + 3] = 0;
        }
        ok = row.empty() || SDL_RWwrite(file, row.data(), row.size(), 1) == 1;
    }
    return SDL_RWclose(file) == 0 && ok;
}

}  // namespace

bool save_bmp(const Canvas& canvas, const std::string& path)
{
    constexpr size_t palette_entries = 256;
    const std::optional<Indexed> picture = indexed(canvas, palette_entries);
    const auto write = [&](std::FILE* out) {
        // The stream is SDL's to close, the file the safe writer's.
        SDL_RWops* stream = SDL_RWFromFP(out, 0);
        if (stream == nullptr)
            return false;
        if (!picture)
            return save_bmp_32(canvas, stream);
        SDL_Surface* surface = palette_surface(canvas, *picture);
        const bool saved = surface != nullptr && SDL_SaveBMP_RW(surface, stream, 1) == 0;
        if (surface == nullptr)
            SDL_RWclose(stream);
        SDL_FreeSurface(surface);
        return saved;
    };
    return write_file_safely(path, write).empty();
}
