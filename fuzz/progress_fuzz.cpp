// SPDX-License-Identifier: GPL-3.0-or-later
// The front end's progress.cfg from any bytes: the read must end, keep no
// negative count, and what it kept must read back the same once written.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "front_progress.h"
#include "fuzz_files.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::string file_name = scratch_name("progress") + ".cfg";
    static const std::string again = scratch_name("progress-again") + ".cfg";
    if (!write_scratch(file_name, data, size))
        return 0;
    const Progress progress = read_progress(file_name);
    std::remove(file_name.c_str());
    for (const auto& [key, best] : progress)
        if (key.empty() || best.frames < 0 || best.score < 0 || best.hits < 0)
            std::abort();
    if (write_progress(again, progress).empty() && read_progress(again) != progress)
        std::abort();
    std::remove(again.c_str());
    return 0;
}
