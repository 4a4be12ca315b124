// Bullets: the first free slot, flight, the hit scan over platforms and enemies.
#include "gameplay/bullets.h"

void spawn_bullet(int32_t, int32_t, int32_t)
{
}

void update_bullets()
{
}
