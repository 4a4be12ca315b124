// SPDX-License-Identifier: GPL-3.0-or-later
// input.cfg from any bytes, through the key-binding loader: it must end, and
// never trip a sanitizer.
#include <cstdint>
#include <cstdio>
#include <string>

#include "fuzz_files.h"
#include "input/key_bindings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::string file_name = scratch_name("input") + ".cfg";
    if (!write_scratch(file_name, data, size))
        return 0;
    load_key_bindings(file_name.c_str());
    std::remove(file_name.c_str());
    return 0;
}
