// Pixel access for the drawing tests.
#include "support/graphics_pixels.h"

void paint(SDL_Surface* surface, uint32_t rgb)
{
    SDL_FillRect(surface, nullptr, rgb);
}

void paint_pixel(SDL_Surface* surface, int x, int y, uint32_t rgb)
{
    auto* row = static_cast<uint8_t*>(surface->pixels) + y * surface->pitch;
    reinterpret_cast<uint32_t*>(row)[x] = rgb;
}

uint32_t pixel_at(const SDL_Surface* surface, int x, int y)
{
    const auto* row = static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch;
    return reinterpret_cast<const uint32_t*>(row)[x] & 0xffffff;
}
