// SPDX-License-Identifier: GPL-3.0-or-later
// ledgeshot-sound: renders each sound source into OUT_DIR/STEM.wav.
//   ledgeshot-sound OUT_DIR SOURCE.sound...
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>

#include "safe_file.h"
#include "synth.h"
#include "tool_messages.h"

namespace fs = std::filesystem;

namespace {

// Turns sound source texts into WAVE files, one at a time in the order given: each is read whole,
// rendered to samples, encoded in memory, then written. The first failure ends the run with 1, so
// files written for earlier sources stay and later sources are not tried.
constexpr char program[] = "ledgeshot-sound";
constexpr char usage[] = "usage: ledgeshot-sound OUT_DIR SOURCE.sound...  render each source as OUT_DIR/STEM.wav\n";

}  // namespace

int main(int argc, char** argv)
{
    const std::string_view first = argc > 1 ? argv[1] : "";
    if (const std::optional<int> answered = answer_common_option(first, program, usage))
        return *answered;
    // Only the first argument is checked for a dash, so an output folder named -out has to be
    // given as ./-out.
    if (first.starts_with("-"))
        return report_unknown_option(stderr, program, first);
    if (argc < 3)
        return report_usage(stderr, program, "takes OUT_DIR and at least one source");
    const fs::path out_dir = argv[1];
    for (int i = 2; i < argc; ++i) {
        const fs::path source_path = argv[i];
        std::ifstream in(source_path, std::ios::binary);
        const std::string source{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        std::string error;
        const Rendered sound = render_sound(source, error);
        // The stream iterators leave the state of `in` alone, so !in means the open failed. That
        // test is needed: an unopened file reads as empty text, which renders without a fault as
        // the default 0.1 s tone.
        if (!in || sound.samples.empty()) {
            std::cerr << "ledgeshot-sound: " << source_path.string() << ": " << (error.empty() ? "cannot read" : error)
                      << '\n';
            return 1;
        }
        const std::vector<unsigned char> bytes = wave_file(sound);
        // Only the last extension goes, and the source's folder is dropped: a/hit.sound and
        // b/hit.sound share the target hit.wav.
        const fs::path target = out_dir / (source_path.stem().string() + ".wav");
        // A short count from fwrite makes this false.
        const auto write = [&](std::FILE* out) { return std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size(); };
        if (const std::string failed = write_file_safely(target.string(), write); !failed.empty()) {
            std::cerr << "ledgeshot-sound: " << failed << '\n';
            return 1;
        }
    }
    return 0;
}
