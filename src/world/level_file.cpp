// SPDX-License-Identifier: GPL-3.0-or-later
// Reading (and, for the level tool, writing) the binary level file.
#include "world/level_file.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <cerrno>

#include "base/regular_file.h"
#include "world/world.h"

namespace {

// Each record is a run of int32 fields; the bytes are little-endian whatever the host.
template <typename Record>
void read_record(std::FILE* file, Record& record)
{
    constexpr std::size_t size = sizeof(Record);
    std::array<unsigned char, size> bytes{};
    // What the file does not hold (its end, a read error) counts as zero.
    std::size_t got = std::fread(bytes.data(), 1, size, file);
    std::fill(bytes.begin() + got, bytes.end(), 0);
    std::array<int32_t, size / 4> fields{};
    for (std::size_t i = 0; i < fields.size(); ++i) {
        uint32_t value = uint32_t{bytes[4 * i]} | uint32_t{bytes[4 * i + 1]} << 8
                       | uint32_t{bytes[4 * i + 2]} << 16 | uint32_t{bytes[4 * i + 3]} << 24;
        fields[i] = static_cast<int32_t>(value);
    }
    std::memcpy(&record, fields.data(), size);
}

template <typename Record>
bool write_record(std::FILE* file, const Record& record)
{
    constexpr std::size_t size = sizeof(Record);
    std::array<int32_t, size / 4> fields{};
    std::memcpy(fields.data(), &record, size);
    std::array<unsigned char, size> bytes{};
    for (std::size_t i = 0; i < fields.size(); ++i) {
        auto value = static_cast<uint32_t>(fields[i]);
        for (std::size_t b = 0; b < 4; ++b)
            bytes[4 * i + b] = static_cast<unsigned char>(value >> (8 * b));
    }
    return std::fwrite(bytes.data(), 1, size, file) == size;
}

} // namespace

void read_level(std::FILE* file)
{
    for (int32_t n = 1; n <= platform_slots; ++n) {
        read_record(file, platforms[n]);
        read_record(file, enemies[n]);
    }
    for (int32_t m = 1; m <= mask_slots; ++m)
        read_record(file, masks[m]);
    note_platforms_written();
}

bool write_level(std::FILE* file)
{
    bool ok = true;
    for (int32_t n = 1; n <= platform_slots; ++n) {
        ok = write_record(file, platforms[n]) && ok;
        ok = write_record(file, enemies[n]) && ok;
    }
    for (int32_t m = 1; m <= mask_slots; ++m)
        ok = write_record(file, masks[m]) && ok;
    return ok;
}

void load_level(const char* file_name)
{
    std::FILE* file = open_regular_file(file_name, "rb");
    if (file == nullptr) {
        // Only a name with nothing there is created, and never over anything
        // that appeared meanwhile; an unreadable file, a pipe, a folder or a
        // device (even behind a symlink) leaves the level empty and is left alone.
        if (errno != ENOENT)
            return;
        // The new file is read like any other, so the level is empty, not left over.
        file = std::fopen(file_name, "w+bx");
        if (file == nullptr)
            return;
    }
    read_level(file);
    std::fclose(file);
}
