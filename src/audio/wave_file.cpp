// SPDX-License-Identifier: GPL-3.0-or-later
// Walks a WAV file's chunks with every length checked against the bytes
// there are, then decodes its samples to 16 bits.
#include "audio/wave_file.h"

#include <cstdio>

#include "base/regular_file.h"

namespace {

// Turns a WAV file into interleaved 16-bit samples, or into a line saying why not. read_wave_file
// loads the bytes and hands them to read_wave, which walks the chunks: the format chunk goes
// through format_problem to fill a Format, and the first data chunk after it goes through decoded
// and ends the walk. Chunks with other tags are stepped over. The caller's Wave is assigned once,
// at success, so a refusal leaves it untouched.
constexpr std::size_t riff_header = 12;
constexpr std::size_t chunk_header = 8;
constexpr std::size_t pcm_format_size = 16;
constexpr uint16_t pcm = 1;

uint32_t le32(const unsigned char* p)
{
    // The top byte is widened to unsigned first: as a promoted int, a value of 128 or more shifted
    // by 24 would not fit.
    return p[0] | p[1] << 8 | p[2] << 16 | uint32_t{p[3]} << 24;
}
uint16_t le16(const unsigned char* p)
{
    return static_cast<uint16_t>(p[0] | p[1] << 8);
}

bool tag_is(const unsigned char* p, const char (&tag)[5])
{
    return p[0] == tag[0] && p[1] == tag[1] && p[2] == tag[2] && p[3] == tag[3];
}

struct Format {
    int32_t channels;
    int32_t rate;
    int32_t bits;
};

// The first rule broken gives the text, and an empty string means none was. format is written only
// in that last case.
std::string format_problem(const unsigned char* f, Format& format)
{
    const uint16_t tag = le16(f);
    const uint16_t channels = le16(f + 2);
    const uint32_t rate = le32(f + 4);
    const uint16_t block_align = le16(f + 12);
    const uint16_t bits = le16(f + 14);
    if (tag != pcm)
        return "its sound is not plain PCM (format " + std::to_string(tag) + ")";
    if (channels != 1 && channels != 2)
        return std::to_string(channels) + " channels, where 1 or 2 are read";
    if (rate < lowest_wave_rate || rate > highest_wave_rate)
        return std::to_string(rate) + " Hz, where " + std::to_string(lowest_wave_rate) + " to "
               + std::to_string(highest_wave_rate) + " are read";
    if (bits != 8 && bits != 16)
        return std::to_string(bits) + " bits a sample, where 8 or 16 are read";
    if (block_align != channels * bits / 8)
        return "a block align of " + std::to_string(block_align) + " for " + std::to_string(channels * bits / 8)
               + " bytes a frame";
    format = {channels, static_cast<int32_t>(rate), bits};
    return {};
}

// 8-bit samples are unsigned around 128; 16-bit ones signed, low byte first.
std::vector<int16_t> decoded(const unsigned char* data, std::size_t frames, const Format& format)
{
    std::vector<int16_t> samples(frames * static_cast<std::size_t>(format.channels));
    // 8-bit values 0, 128 and 255 become -32768, 0 and 32512. For 16 bits the cast brings the sign
    // back: bytes FF FF read as 65535 and become -1.
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = format.bits == 8 ? static_cast<int16_t>((data[i] - 128) * 256)
                                      : static_cast<int16_t>(le16(data + 2 * i));
    return samples;
}

}  // namespace

std::string read_wave(std::span<const unsigned char> bytes, Wave& wave)
{
    if (bytes.size() < riff_header || !tag_is(bytes.data(), "RIFF") || !tag_is(bytes.data() + 8, "WAVE"))
        return "not a WAV file";
    if (bytes.size() > largest_sound_file)
        return "larger than the " + std::to_string(largest_sound_file) + " bytes a sound file may be";
    // The stated length leaves out the first 8 bytes, so a file of 44 bytes states 36.
    if (le32(bytes.data() + 4) > bytes.size() - chunk_header)
        return "cut short: it holds " + std::to_string(bytes.size()) + " of the bytes its header states";
    const std::size_t end = chunk_header + le32(bytes.data() + 4);
    bool format_seen = false;
    Format format{};
    // A chunk of odd length is followed by a pad byte, which the last may lack.
    for (std::size_t at = riff_header; end - at >= chunk_header;) {
        const unsigned char* chunk = bytes.data() + at;
        const std::size_t length = le32(chunk + 4);
        if (length > end - at - chunk_header)
            return "cut short: a chunk runs past the end of the file";
        if (tag_is(chunk, "fmt ")) {
            if (format_seen)
                return "two format chunks";
            if (length < pcm_format_size)
                return "its format chunk is too short";
            if (std::string problem = format_problem(chunk + chunk_header, format); !problem.empty())
                return problem;
            format_seen = true;
        } else if (tag_is(chunk, "data")) {
            if (!format_seen)
                return "its sound comes before its format";
            // format_seen guarantees a nonzero divisor. The division drops an incomplete last
            // frame: 10 bytes of 16-bit stereo give 2 frames.
            const std::size_t frames = length / static_cast<std::size_t>(format.channels * format.bits / 8);
            if (frames == 0)
                return "it holds no sound";
            wave = {format.rate, format.channels, decoded(chunk + chunk_header, frames, format)};
            return {};
        }
        at += chunk_header + length + (length & 1);
        // A missing last pad byte is no error here: at is then end + 1, and the walk stops before
        // end - at could wrap.
        if (at > end)
            break;
    }
    return format_seen ? "it holds no sound" : "it has no format chunk";
}

std::string read_wave_file(const char* file_name, Wave& wave)
{
    std::FILE* file = open_regular_file(file_name, "rb");
    if (file == nullptr)
        return "missing, or not a regular file";
    // One byte more than may be read tells a file that is too large.
    std::vector<unsigned char> bytes;
    constexpr std::size_t step = 64 * 1024;
    // A file of exactly 4 MiB fills 64 steps and still gets a 65th, which reads nothing. With one
    // byte more the size passes the limit, and read_wave refuses it.
    while (bytes.size() <= largest_sound_file) {
        const std::size_t had = bytes.size();
        bytes.resize(had + step);
        bytes.resize(had + std::fread(bytes.data() + had, 1, step, file));
        if (bytes.size() < had + step)
            break;
    }
    // A short count above means the end or an error; ferror tells them apart, and has to be asked
    // before fclose.
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed)
        return "cannot be read";
    return read_wave(bytes, wave);
}
