// One frame of the game, drawn in a fixed order.
#include "graphics/scene.h"

#include "graphics/draw.h"
#include "graphics/hud.h"
#include "graphics/images.h"
#include "graphics/view.h"
#include "world/world.h"

void draw_scene()
{
}
