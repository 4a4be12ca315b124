// Drawing one whole frame of the game through the camera.
#pragma once

// Background, player, platforms and enemies, masks, bullets and particles,
// then the health bar and the score. Also runs the bullets' impact countdown.
void draw_scene();
