// SPDX-License-Identifier: GPL-3.0-or-later
// The head-up display: the health bar and the score, at fixed screen positions.
#pragma once

#include <cstdint>

void draw_health_bar(int32_t health);

// Draws value in digit pictures from (x, y), 57 pixels apart.
void draw_score(int32_t value, int32_t x, int32_t y);
