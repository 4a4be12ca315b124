// SPDX-License-Identifier: GPL-3.0-or-later
// ledgeshot-level's commands: build, dump, check, render and reach.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "tool_messages.h"

// Runs one command line (without the program's name); normal output goes to
// out, messages to err. Returns the exit code.
int run_ledgeshot_level(const std::vector<std::string>& args, std::FILE* out, std::FILE* err);
