// SPDX-License-Identifier: GPL-3.0-or-later
// Painting and reading the plain 32-bit surfaces of GameTest, whose pixel
// values are 0xRRGGBB, for the drawing tests.
#pragma once

#include <cstdint>

#include <SDL.h>

inline constexpr uint32_t magenta = 0xff00ff;

void paint(SDL_Surface* surface, uint32_t rgb);
void paint_pixel(SDL_Surface* surface, int x, int y, uint32_t rgb);
uint32_t pixel_at(const SDL_Surface* surface, int x, int y);
