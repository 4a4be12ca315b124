// The five enemy behaviours and the harm they do on contact.
#pragma once

// Moves every enemy by its type's pattern; on its tick, contact and animation.
void update_enemies();
