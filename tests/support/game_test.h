// SPDX-License-Identifier: GPL-3.0-or-later
// A fresh game for every test: empty tables, counters and random sequence at
// their start, no pictures, no keys down, and a small screen of its own.
#pragma once

#include <cstdint>
#include <vector>

#include <SDL.h>
#include <gtest/gtest.h>

class GameTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A plain 32-bit surface of the given size, freed after the test.
    SDL_Surface* make_surface(int w, int h);

    // Replaces the screen with one of the given size.
    void use_screen(int w, int h);

private:
    std::vector<SDL_Surface*> surfaces_;
};
