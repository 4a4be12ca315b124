// SPDX-License-Identifier: GPL-3.0-or-later
// Scratch files for the fuzz targets, in TMPDIR: fuzz/run.sh points it at
// memory where it can, as a file on disk costs more than most runs.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

// TMPDIR/ledgeshot-fuzz-WHAT-PID, the same name for the whole run.
inline std::string scratch_name(const char* what)
{
    return (std::filesystem::temp_directory_path() /
            ("ledgeshot-fuzz-" + std::string(what) + "-" + std::to_string(getpid()))).string();
}

// Writes the bytes to the named file; false when it cannot.
inline bool write_scratch(const std::string& name, const uint8_t* data, size_t size)
{
    std::FILE* file = std::fopen(name.c_str(), "wb");
    if (file == nullptr)
        return false;
    const bool written = std::fwrite(data, 1, size, file) == size;
    return std::fclose(file) == 0 && written;
}

// A stream over a copy of the bytes, read from its start like a real file.
inline std::FILE* stream_of(const uint8_t* data, size_t size)
{
    static const std::string name = scratch_name("stream");
    std::FILE* file = std::fopen(name.c_str(), "w+b");
    if (file == nullptr)
        std::abort();
    std::remove(name.c_str());  // gone with the stream
    std::fwrite(data, 1, size, file);
    std::rewind(file);
    return file;
}
