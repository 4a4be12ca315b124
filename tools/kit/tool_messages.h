// SPDX-License-Identifier: GPL-3.0-or-later
// How our tools speak when something goes wrong, and the codes they end with:
// one line "PROGRAM: what went wrong" on standard error (after a slip in the
// command line, with where the usage is); and the options every one of them answers.
#pragma once

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

inline constexpr int exit_ok = 0;
inline constexpr int exit_failed = 1;  // bad input, findings, or a file that could not be read or written
inline constexpr int exit_usage = 2;   // a command line the tool does not take

// "1 wall", "2 walls": a count with its noun in the right number.
inline std::string counted(long long n, const char* one, const char* many)
{
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

// "PROGRAM: message" on err; gives exit_failed.
inline int report_failure(std::FILE* err, const char* program, const std::string& message)
{
    std::fprintf(err, "%s: %s\n", program, message.c_str());
    return exit_failed;
}

// "PROGRAM: problem (PROGRAM --help shows the usage)"; gives exit_usage. The
// whole usage would bury the one word that was wrong.
inline int report_usage(std::FILE* err, const char* program, const std::string& problem)
{
    std::fprintf(err, "%s: %s (%s --help shows the usage)\n", program, problem.c_str(), program);
    return exit_usage;
}

// The programs get their version from the build (the tool_messages target);
// the web page, which shares the level code, has no command line.
#ifdef LEDGESHOT_VERSION
// --version, -h and --help, answered alike by every program: the exit code
// once answered, none for any other argument.
inline std::optional<int> answer_common_option(std::string_view arg, const char* program, const char* usage,
                                               std::FILE* out = stdout)
{
    if (arg == "--version") {
        std::fprintf(out, "%s %s\n", program, LEDGESHOT_VERSION);
        return exit_ok;
    }
    if (arg == "-h" || arg == "--help") {
        std::fputs(usage, out);
        return exit_ok;
    }
    return std::nullopt;
}

// "PROGRAM: unknown option 'ARG' (...)"; gives exit_usage.
inline int report_unknown_option(std::FILE* err, const char* program, std::string_view arg)
{
    return report_usage(err, program, "unknown option '" + std::string(arg) + "'");
}
#endif
