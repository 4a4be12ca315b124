// Particle bursts and their flight.
#include "gameplay/particles.h"

void spawn_particles(int32_t, int32_t)
{
}

void update_particles()
{
}
