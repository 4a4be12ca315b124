// The one way a picture reaches the screen.
#include "graphics/draw.h"

#include <SDL.h>

#include "graphics/images.h"
#include "graphics/view.h"

void draw_image(int32_t, int32_t, SDL_Surface*)
{
}

void draw_background(int32_t, int32_t)
{
}
