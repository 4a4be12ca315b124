// How our tools speak when something goes wrong, and the codes they end with:
// one line "PROGRAM: what went wrong" on standard error, and after a slip in
// the command line the usage as well.
#pragma once

#include <cstdio>
#include <string>

inline constexpr int exit_ok = 0;
inline constexpr int exit_failed = 1;  // bad input, findings, or a file that could not be read or written
inline constexpr int exit_usage = 2;   // a command line the tool does not take

// "PROGRAM: message" on err; gives exit_failed.
inline int report_failure(std::FILE* err, const char* program, const std::string& message)
{
    std::fprintf(err, "%s: %s\n", program, message.c_str());
    return exit_failed;
}

// "PROGRAM: problem", a blank line, then the usage; gives exit_usage.
inline int report_usage(std::FILE* err, const char* program, const std::string& problem, const char* usage)
{
    std::fprintf(err, "%s: %s\n\n%s", program, problem.c_str(), usage);
    return exit_usage;
}
