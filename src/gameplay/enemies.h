// The five enemy behaviours and the harm they do on contact.
#pragma once

#include <cstdint>

// The enemy types a level names in an enemy's type field.
inline constexpr int32_t beetle_type = 1;
inline constexpr int32_t frog_type = 2;
inline constexpr int32_t bat_type = 3;
inline constexpr int32_t bird_type = 4;
inline constexpr int32_t wisp_type = 5;

// Moves every enemy by its type's pattern; on its tick, contact and animation.
void update_enemies();
