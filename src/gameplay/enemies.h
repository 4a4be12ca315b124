// SPDX-License-Identifier: GPL-3.0-or-later
// The five enemy behaviours and the harm they do on contact.
#pragma once

#include "gameplay/enemy_kinds.h"

// Moves every enemy by its kind's routine; on its tick, contact and animation.
void update_enemies();
