// The editor's keys, said once for --help and for the F1 overlay.
#pragma once

#include <string>
#include <vector>

const std::vector<std::string>& help_lines();
