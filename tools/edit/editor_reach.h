// Which platforms the player can reach, for the editor's R overlay.
#pragma once

#include <cstdint>
#include <vector>

// Per platform slot (index 0 unused): 1 reachable, 0 not.
std::vector<int8_t> reachable_platforms();
