// SPDX-License-Identifier: GPL-3.0-or-later
// Walks a WAV file's chunks with every length checked against the bytes there are.
#include "audio/wave_check.h"

namespace {

// Gives a yes or no on a sound held in memory. plausible_wave checks the size and the two opening
// tags, then steps from chunk to chunk until a data chunk decides the answer. A format chunk met
// on the way has to pass plausible_format, and one must have done so before the data.
constexpr std::size_t riff_header = 12;
constexpr std::size_t chunk_header = 8;
constexpr std::size_t pcm_format_size = 16;
constexpr uint16_t pcm = 1;

uint32_t le32(const unsigned char* p) { return p[0] | p[1] << 8 | p[2] << 16 | uint32_t{p[3]} << 24; }
uint16_t le16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }

bool tag_is(const unsigned char* p, const char (&tag)[5])
{
    return p[0] == tag[0] && p[1] == tag[1] && p[2] == tag[2] && p[3] == tag[3];
}

bool plausible_format(const unsigned char* f)
{
    const uint16_t channels = le16(f + 2);
    const uint32_t rate = le32(f + 4);
    const uint16_t bits = le16(f + 14);
    return le16(f) == pcm && (channels == 1 || channels == 2) && rate >= 8000 && rate <= 48000
        && (bits == 8 || bits == 16);
}

} // namespace

bool plausible_wave(std::span<const unsigned char> bytes)
{
    if (bytes.size() < riff_header || bytes.size() > largest_sound_file || !tag_is(bytes.data(), "RIFF")
        || !tag_is(bytes.data() + 8, "WAVE"))
        return false;
    bool format_seen = false;
    std::size_t at = riff_header;
    while (bytes.size() - at >= chunk_header) {
        const unsigned char* chunk = bytes.data() + at;
        const std::size_t length = le32(chunk + 4);
        // The loop condition leaves at least 8 bytes after at, so this subtraction cannot wrap.
        // With 20 bytes left, a length of 13 is refused and 12 passes.
        if (length > bytes.size() - at - chunk_header)
            return false;
        if (tag_is(chunk, "fmt ")) {
            if (length < pcm_format_size || !plausible_format(chunk + chunk_header))
                return false;
            format_seen = true;
        } else if (tag_is(chunk, "data")) {
            return format_seen && length > 0;
        }
        at += chunk_header + length + (length & 1);
        // A last chunk of odd length without its pad byte puts at one past the end, where size() -
        // at would wrap.
        if (at > bytes.size())
            return false;
    }
    return false;
}
