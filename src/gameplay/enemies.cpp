// Enemy movement, contact damage and knock-back.
#include "gameplay/enemies.h"

void update_enemies()
{
}
