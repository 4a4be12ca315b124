// The player's walking, jumping, firing, gravity and platform collision.
#include "gameplay/player.h"

void handle_player_input()
{
}

void apply_player_physics()
{
}

int32_t overlaps_horizontally(int32_t, int32_t)
{
    return 0;
}

int32_t overlaps_vertically(int32_t, int32_t)
{
    return 0;
}
