// The platforms ordered by their left edge, so that a search finds the few
// near a span instead of walking all 5000 slots. Platforms never move while
// the game runs; the index keeps a copy of the table and of the platform
// pictures' sizes and builds itself anew whenever either differs, so a level
// loaded or edited by a tool or a test is always seen as it is.
#pragma once

#include <cstdint>
#include <span>

// Brings the index in step with the platform table; cheap when nothing changed.
// Each routine that searches calls it once before its searches.
void refresh_platform_index();

// The slots, in ascending order, of every platform that takes part in the
// checks (image not 0, its picture loaded) whose box spans sideways into
// the open range (low, high): left edge < high and right edge > low. Every
// platform a check between those bounds can match is among them; the caller
// still makes its own exact check. Valid until the next call.
std::span<const int32_t> platforms_reaching(int64_t low, int64_t high);
