// Drawing one whole frame of the game through the camera.
#pragma once

#include <cstdint>

// The drawing visits only the first slots of each table; what lies beyond
// is simulated but never shown.
inline constexpr int32_t drawn_slots = 1000;

// Background, player, platforms and enemies, masks, bullets and particles,
// then the health bar and the score. Also runs the bullets' impact countdown.
void draw_scene();
