// SPDX-License-Identifier: GPL-3.0-or-later
// config.cfg from any bytes: it must end, and never trip a sanitizer.
#include <cstdint>
#include <cstdio>
#include <string>

#include "driver/video_settings.h"
#include "fuzz_files.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::string file_name = scratch_name("config") + ".cfg";
    if (!write_scratch(file_name, data, size))
        return 0;
    load_video_settings(file_name.c_str());
    video_mode_fits(video_width, video_height, video_depth);
    std::remove(file_name.c_str());
    return 0;
}
