// SPDX-License-Identifier: GPL-3.0-or-later
// The page's sounds, made in the browser from their text sources by our own
// synthesizer: a few KB of text download in place of the WAV files. The
// page asks for them before the game or the editor first starts; the game
// then finds sounds/ as a game folder has it.
#include <emscripten/emscripten.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "audio/sounds.h"
#include "synth.h"

namespace fs = std::filesystem;

namespace {

constexpr char sources_folder[] = "/sound-sources";

}  // namespace

extern "C" {

// Renders every /sound-sources/STEM.sound into /sounds/STEM.wav; empty when
// done (or when the page carries no sources), else what went wrong, a line each.
EMSCRIPTEN_KEEPALIVE const char* page_render_sounds()
{
    static std::string problems;
    problems.clear();
    std::error_code failure;
    if (!fs::is_directory(sources_folder, failure))
        return "";
    const fs::path target_folder = fs::path("/") / sounds_folder;
    fs::create_directories(target_folder, failure);
    for (const fs::directory_entry& entry : fs::directory_iterator(sources_folder, failure)) {
        const fs::path& source_path = entry.path();
        if (source_path.extension() != ".sound")
            continue;
        std::ifstream in(source_path, std::ios::binary);
        const std::string source{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        std::string error;
        const Rendered sound = render_sound(source, error);
        const fs::path target = target_folder / (source_path.stem().string() + ".wav");
        std::ofstream out(target, std::ios::binary | std::ios::trunc);
        if (!sound.samples.empty()) {
            const std::vector<unsigned char> bytes = wave_file(sound);
            out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        }
        out.close();
        if (sound.samples.empty() || !out)
            problems += source_path.filename().string() + ": " + (error.empty() ? "cannot write" : error) + "\n";
    }
    return problems.c_str();
}

}  // extern "C"
