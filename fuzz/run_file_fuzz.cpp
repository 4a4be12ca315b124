// SPDX-License-Identifier: GPL-3.0-or-later
// run.cfg and the result file from any bytes: each read must end, give only
// a goal of some size with a plain result name, and never trip a sanitizer.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "driver/run_goal.h"
#include "fuzz_files.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::string file_name = scratch_name("run") + ".cfg";
    if (!write_scratch(file_name, data, size))
        return 0;
    const std::optional<RunGoal> goal = read_run_goal(file_name.c_str());
    if (goal
        && (goal->w <= 0 || goal->h <= 0 || goal->result.empty() || goal->result.find('/') != std::string::npos
            || goal->result.front() == '.'))
        std::abort();
    const std::optional<RunTally> tally = read_run_result(file_name.c_str());
    if (tally && tally->outcome == RunOutcome::playing)
        std::abort();
    std::remove(file_name.c_str());
    return 0;
}
