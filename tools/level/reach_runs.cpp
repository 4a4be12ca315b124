// SPDX-License-Identifier: GPL-3.0-or-later
// Joining and sorting runs of positions, and the set of runs the search has seen.
#include "reach_runs.h"

#include <algorithm>
#include <iterator>

namespace reach {

// Keeps runs as ascending closed ranges with a gap between neighbours, so 1..3 and 4..6 become
// 1..6. unite and in_order feed append by rising low end, which it needs because it looks only at
// the last run. RunSet keeps the same form in a map: take_new cuts out what is not yet held, then
// insert merges it in.
void append(Runs& runs, Run run)
{
    if (!runs.empty() && run.low <= runs.back().high + 1)
        runs.back().high = std::max(runs.back().high, run.high);
    else
        runs.push_back(run);
}

Runs unite(const Runs& a, const Runs& b)
{
    Runs out;
    out.reserve(a.size() + b.size());
    std::size_t i = 0, j = 0;
    while (i < a.size() || j < b.size()) {
        if (j == b.size() || (i < a.size() && a[i].low <= b[j].low))
            append(out, a[i++]);
        else
            append(out, b[j++]);
    }
    return out;
}

Runs in_order(Runs runs)
{
    std::sort(runs.begin(), runs.end(), [](Run a, Run b) { return a.low < b.low; });
    Runs out;
    for (Run run : runs)
        append(out, run);
    return out;
}

Runs RunSet::take_new(const Runs& runs)
{
    Runs fresh;
    for (Run run : runs) {
        int64_t from = run.low;
        auto it = runs_.upper_bound(from);
        // With 1..5 and 8..9 held, a run 3..10 first moves its start to 6, then yields 6..7 and
        // 10..10.
        if (it != runs_.begin() && std::prev(it)->second >= from)
            from = std::prev(it)->second + 1;
        for (; from <= run.high && it != runs_.end() && it->first <= run.high; ++it) {
            if (it->first > from)
                fresh.push_back({from, it->first - 1});
            from = std::max(from, it->second + 1);
        }
        if (from <= run.high)
            fresh.push_back({from, run.high});
    }
    // Added only after the scan, since insert erases entries the scan's iterator may point at.
    for (Run run : fresh)
        insert(run);
    return fresh;
}

void RunSet::insert(Run run)
{
    auto it = runs_.upper_bound(run.low);
    if (it != runs_.begin() && std::prev(it)->second + 1 >= run.low) {
        --it;
        run.low = it->first;
        run.high = std::max(run.high, it->second);
        it = runs_.erase(it);
    }
    // Swallows each later run that overlaps or touches: adding 6..7 to 1..5 and 8..9 grows to 1..7
    // above, then to 1..9 here.
    while (it != runs_.end() && it->first <= run.high + 1) {
        run.high = std::max(run.high, it->second);
        it = runs_.erase(it);
    }
    runs_.emplace_hint(it, run.low, run.high);
}

}  // namespace reach
