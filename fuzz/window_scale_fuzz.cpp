// SPDX-License-Identifier: GPL-3.0-or-later
// window.cfg from any bytes: it must end, give a scale the window can take or
// none, and never trip a sanitizer, read or made again for another scale.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "driver/window_scale.h"
#include "fuzz_files.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::string file_name = scratch_name("window") + ".cfg";
    if (!write_scratch(file_name, data, size))
        return 0;
    const std::optional<WindowScale> scale = load_window_scale(file_name.c_str());
    std::remove(file_name.c_str());
    if (scale && (scale->times < 1 || scale->times > largest_window_scale))
        std::abort();
    // What it is made into is read back by the front end before it is kept.
    const std::string text = window_scale_text({reinterpret_cast<const char*>(data), size}, {2, false});
    if (text.find("scale,2\n") == std::string::npos)
        std::abort();
    return 0;
}
