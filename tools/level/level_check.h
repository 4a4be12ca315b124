// Finding the values of a level that the game will not use as written.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct CheckResult {
    std::vector<std::string> findings;  // each makes the level unusable as written
    std::vector<std::string> notes;     // worth knowing, but the game uses the values as they are
};

// Looks through the level tables as loaded from a file of file_bytes bytes.
CheckResult check_level(uint64_t file_bytes);

// One line: how many platforms, enemies by type, and masks the level holds.
std::string level_summary();
