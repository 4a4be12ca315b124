// The reach overlay's figures.
#include "editor_reach.h"

std::vector<int8_t> reachable_platforms()
{
    return {};
}
