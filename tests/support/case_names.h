// SPDX-License-Identifier: GPL-3.0-or-later
// Names for the cases of a parameterised test, from their descriptions.
#pragma once

#include <string>

// The description with its spaces as underscores, as GoogleTest's names must be.
inline std::string case_name(std::string what)
{
    for (char& c : what)
        if (c == ' ')
            c = '_';
    return what;
}
