// The video surface and the camera offsets.
#include "graphics/view.h"

#include <SDL.h>

SDL_Surface* screen = nullptr;
int32_t camera_x = 0;
int32_t camera_y = 0;

int32_t screen_width()
{
    return screen != nullptr ? screen->w : 0;
}

int32_t screen_height()
{
    return screen != nullptr ? screen->h : 0;
}
