// Where the frame is drawn: the video surface and the camera offsets.
// No SDL header here, so gameplay can read the screen size without SDL.
#pragma once

#include <cstdint>

struct SDL_Surface;

// Set once by the driver at start-up (tests set their own small surface).
extern SDL_Surface* screen;

// Added to world positions to give screen positions; set by the driver each frame.
extern int32_t camera_x;
extern int32_t camera_y;

// The screen's size; 0 while there is no screen.
int32_t screen_width();
int32_t screen_height();
