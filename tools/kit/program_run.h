// SPDX-License-Identifier: GPL-3.0-or-later
// Running one of our programs in a folder and waiting for it, for the
// launcher, the front end and the editor alike: its standard output passed
// on as it comes with its last line kept, the signals a player or a script
// sends us passed on to it, and how it ended.
#pragma once

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

struct ProgramEnd {
    std::string error;      // set when it could not be started or waited for; the rest then means nothing
    int exit_code = 0;      // when it exited
    int signal = 0;         // the signal that ended it; 0 when it exited
    std::string last_line;  // its last non-empty line on standard output, without the line feed

    bool ended_well() const { return error.empty() && signal == 0 && exit_code == 0; }
    // The exit code a shell would give: 128 + N after signal N.
    int shell_code() const { return signal != 0 ? 128 + signal : exit_code; }
};

// The end of a program that never ran, and why.
inline ProgramEnd not_run(std::string why)
{
    ProgramEnd end;
    end.error = std::move(why);
    return end;
}

// Starts program (args after its name) with folder as its working folder.
ProgramEnd run_program(const std::filesystem::path& program, const std::vector<std::string>& args,
                       const std::filesystem::path& folder);

// "ended with code 3", "was ended by signal 11 (Segmentation fault)", or the error.
std::string end_words(const ProgramEnd& end);
