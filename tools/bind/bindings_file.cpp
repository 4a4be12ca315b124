// SPDX-License-Identifier: GPL-3.0-or-later
// input.cfg for ledgeshot-bind, through the game's load_key_bindings and the kit's safe writer.
#include "bindings_file.h"

#include <cstdio>

#include "input/key_bindings.h"
#include "input/keyboard.h"
#include "safe_file.h"

namespace fs = std::filesystem;

namespace {

// Gets and stores the four key bindings by way of the game's own loader, which leaves its results
// in four global variables. This helper calls the loader and copies the globals out in the order
// of input.cfg. Plain reading and the check after a write both go through it, so what is compared
// is what the game itself would see.
Bindings game_reads(const fs::path& file)
{
    load_key_bindings(file.c_str());
    return {key_right, key_left, key_jump, key_fire};
}

}  // namespace

std::optional<std::size_t> action_with(const Bindings& bindings, int32_t code, std::size_t except, std::size_t count)
{
    for (std::size_t i = 0; i < count && i < bindings.size(); ++i)
        if (i != except && bindings[i] == code)
            return i;
    return std::nullopt;
}

std::string read_bindings(const fs::path& file, Bindings& bindings)
{
    // The game reads a missing file as no bindings; anything but a file is refused.
    if (std::string fault = check_regular_file(file, true); !fault.empty())
        return fault;
    bindings = game_reads(file);
    return {};
}

std::string write_bindings(const fs::path& file, const Bindings& bindings)
{
    // Checked before any file is touched. 0 passes, so an action left unbound can still be saved.
    for (const int32_t code : bindings)
        if (code < 0 || code >= key_state_size)
            return "code " + std::to_string(code) + " cannot be read by the game";

    std::string text;
    for (const int32_t code : bindings)
        text += std::to_string(code) + "\n";
    const auto write = [&text](std::FILE* out) { return std::fputs(text.c_str(), out) >= 0; };
    // The writer hands over the path of what it wrote, so the comparison is made on the file and
    // not on the text in memory.
    const auto read_back = [&bindings](const std::string& written) {
        return game_reads(written) == bindings ? std::string{} : "the game would not read back what was written";
    };
    return write_file_safely(file, write, {}, read_back);
}
