// SPDX-License-Identifier: GPL-3.0-or-later
// Runs of player x positions for the reach search: positions a walking step
// apart, kept as ranges of step counts so that one simulated pass stands for
// a whole run.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "gameplay/player.h"

namespace reach {

// The keys may change between any two passes, as poll_key reads them anew in
// each; a pass of walking moves x by this much, and positions are kept in runs of it.
inline constexpr int64_t stride = walk_step;

inline int64_t floor_div(int64_t a, int64_t b)
{
    int64_t q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

// A position x is stride * k + rest; runs hold k, both ends included.
struct Run {
    int64_t low;
    int64_t high;
};
using Runs = std::vector<Run>;

inline int64_t rest_of(int64_t x)
{
    return x - stride * floor_div(x, stride);
}
inline int64_t x_of(int64_t k, int64_t rest)
{
    return stride * k + rest;
}
// The lowest k whose position is x or more.
inline int64_t k_from(int64_t x, int64_t rest)
{
    return floor_div(x - rest + stride - 1, stride);
}

// Adds a run that starts no lower than the last one, joining where they meet.
void append(Runs& runs, Run run);

// Both lists (in order, apart) as one.
Runs unite(const Runs& a, const Runs& b);

// Runs sorted and joined where they meet.
Runs in_order(Runs runs);

// Runs kept for many small additions: by low end, each its high end.
class RunSet {
public:
    // The parts of runs (in order, apart) not yet in the set; they are added.
    Runs take_new(const Runs& runs);

private:
    void insert(Run run);

    std::map<int64_t, int64_t> runs_;
};

}  // namespace reach
