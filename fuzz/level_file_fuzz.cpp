// SPDX-License-Identifier: GPL-3.0-or-later
// The level reader on any bytes: short, long or garbage, it fills the tables and stops.
#include <cstdint>
#include <cstdio>

#include "fuzz_files.h"
#include "world/level_file.h"
#include "world/world.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::FILE* file = stream_of(data, size);
    read_level(file);
    std::fclose(file);
    return 0;
}
