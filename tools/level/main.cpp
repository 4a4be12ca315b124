// SPDX-License-Identifier: GPL-3.0-or-later
// ledgeshot-level: the level maker's tool. Everything happens in the commands.
#include <cstdio>
#include <string>
#include <vector>

#include "level_commands.h"

int main(int argc, char** argv)
{
    std::vector<std::string> args(argv + 1, argv + argc);
    return run_ledgeshot_level(args, stdout, stderr);
}
