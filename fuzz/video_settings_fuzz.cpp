// SPDX-License-Identifier: GPL-3.0-or-later
// config.cfg from any bytes, read and rewritten as the front end saves it
// with other values: it must end, and never trip a sanitizer.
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
    video_width += 1;
    video_flags ^= 0x80000000u;
    video_settings_text(std::string(reinterpret_cast<const char*>(data), size));
    reset_video_settings();
    std::remove(file_name.c_str());
    return 0;
}
