// SPDX-License-Identifier: GPL-3.0-or-later
// pad.cfg from any bytes: it must end, keep the dead zone in range and at most
// most_inputs_per_action ways per action, each of which reads back as itself.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "fuzz_files.h"
#include "input/pad_settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::string file_name = scratch_name("pad") + ".cfg";
    if (!write_scratch(file_name, data, size))
        return 0;
    const std::optional<PadSettings> s = load_pad_settings(file_name.c_str());
    std::remove(file_name.c_str());
    if (!s || s->dead_zone < 0 || s->dead_zone > largest_dead_zone)
        std::abort();
    for (const auto& inputs : s->inputs) {
        if (inputs.size() > most_inputs_per_action)
            std::abort();
        for (const PadInput& input : inputs)
            if (parse_pad_input(pad_input_text(input)) != input)
                std::abort();
    }
    return 0;
}
