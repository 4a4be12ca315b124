// ledgeshot-level's commands: build, dump, check and render.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "tool_messages.h"

// Runs one command line (without the program's name); normal output goes to
// out, messages to err. Returns the exit code.
int run_level_tool(const std::vector<std::string>& args, std::FILE* out, std::FILE* err);
