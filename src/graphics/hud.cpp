// Health bar and score.
#include "graphics/hud.h"

#include <SDL.h>

#include "graphics/draw.h"
#include "graphics/images.h"
#include "graphics/view.h"

void draw_health_bar(int32_t)
{
}

void draw_score(int32_t, int32_t, int32_t)
{
}
