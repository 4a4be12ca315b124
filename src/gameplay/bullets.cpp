// Bullets: the first free slot, flight, the hit scan over platforms and enemies.
#include "gameplay/bullets.h"

#include "base/numbers.h"
#include "graphics/view.h"
#include "world/world.h"

// A bullet lives for an eighth of the screen width's worth of updates.
inline constexpr long double life_divisor = 8;

void spawn_bullet(int32_t x, int32_t y, int32_t direction)
{
    for (int32_t slot = 1; slot <= bullet_slots; ++slot) {
        Bullet& b = bullets[slot];
        if (b.state != 0)
            continue;
        b.state = 1;
        b.x = x;
        b.y = y;
        b.direction = direction;
        b.frame = 1;
        b.life = round_to_int32(static_cast<long double>(screen_width()) / life_divisor);
        return;
    }
}

void update_bullets()
{
}
