// The level tool's commands: build, dump, check and render.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

inline constexpr int exit_ok = 0;
inline constexpr int exit_failed = 1;  // bad input, findings, or a file that could not be written
inline constexpr int exit_usage = 2;

// Runs one command line (without the program's name); normal output goes to
// out, messages to err. Returns the exit code.
int run_level_tool(const std::vector<std::string>& args, std::FILE* out, std::FILE* err);
