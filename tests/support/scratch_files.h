// SPDX-License-Identifier: GPL-3.0-or-later
// Scratch files for the readers' tests: a private folder per test, removed
// afterwards, and in-memory streams for the token reader.
#pragma once

#include <cstdio>
#include <filesystem>
#include <string>

class ScratchDir {
public:
    ScratchDir();
    ~ScratchDir();
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    const std::filesystem::path& path() const { return path_; }

    // Writes the bytes to a file in the folder and returns its full name.
    std::string write(const std::string& name, const std::string& bytes) const;

private:
    std::filesystem::path path_;
};

// The whole content of a file, or an empty string when it cannot be read.
std::string read_whole_file(const std::filesystem::path& file_name);

// A read-only stream over a copy of the text; closed by the caller.
std::FILE* open_text(const std::string& text);
