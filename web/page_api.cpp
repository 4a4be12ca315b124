// SPDX-License-Identifier: GPL-3.0-or-later
// What the page asks of the game before it starts: is a picked level one the
// game can play, what a level's link is and which level a link holds, and
// may these keys go into input.cfg, the pad's buttons into pad.cfg, and the
// volumes of sound.cfg. The answers come from the level tool's check and link
// form, the key helper's writers and the front end's Settings, so the page
// and our tools never disagree.
#include <emscripten/emscripten.h>

#include <cstdint>
#include <string>

#include "bindings_file.h"
#include "front_settings.h"
#include "pad_file.h"
#include "driver/frame_pacing.h"
#include "input/keyboard.h"
#include "level_check.h"
#include "level_files.h"
#include "level_link.h"
#include "safe_file.h"
#include "world/level_file.h"
#include "world/world.h"

namespace {

std::string answer;  // the last answer, kept until the page has read it

const char* say(std::string text)
{
    answer = std::move(text);
    return answer.c_str();
}

}  // namespace

extern "C" {

// The page refuses a bigger file by its size before reading any of it.
EMSCRIPTEN_KEEPALIVE uint32_t page_level_file_bytes()
{
    return static_cast<uint32_t>(level_file_bytes);
}

// Presenting waits for this: the title loop does not pace itself.
EMSCRIPTEN_KEEPALIVE int32_t page_frame_period_ms()
{
    return frame_period_ms;
}

// Empty when the game can play the level file at path, else what is wrong,
// a line each. The world is left empty for the game to load its own.
EMSCRIPTEN_KEEPALIVE const char* page_check_level(const char* path)
{
    uint64_t bytes = 0;
    std::string problems = load_level_file(path, bytes);  // refuses a level's text, and noise
    if (problems.empty())
        for (const std::string& finding : check_level(bytes).findings)
            problems += (problems.empty() ? "" : "\n") + finding;
    reset_world();
    return say(problems);
}

// The code of the level file at path, without the '#'; empty when it
// cannot be read.
EMSCRIPTEN_KEEPALIVE const char* page_level_link(const char* path)
{
    uint64_t bytes = 0;
    std::string code = load_level_file(path, bytes).empty() ? level_link_code() : "";
    reset_world();
    return say(code);
}

// The page tells a level too large for a link before putting it in its address.
EMSCRIPTEN_KEEPALIVE uint32_t page_link_code_limit()
{
    return static_cast<uint32_t>(link_code_limit);
}

// Writes the level a link holds to path, as ledgeshot-level build does, once
// check finds nothing in it; empty when done, else what is wrong, a line each.
EMSCRIPTEN_KEEPALIVE const char* page_level_from_link(const char* link, const char* path)
{
    reset_world();
    std::string problems = read_level_link(link);
    if (problems.empty())
        for (const std::string& finding : check_level(level_file_bytes).findings)
            problems += (problems.empty() ? "" : "\n") + finding;
    if (problems.empty()) {
        // A scratch file of the page's own: the safe writer's fsync would
        // yield to the browser and hand back before the file is there.
        std::FILE* file = std::fopen(path, "wb");
        const bool written = file != nullptr && write_level(file);
        if (file == nullptr || std::fclose(file) != 0 || !written)
            problems = file_error(path, "cannot write");
    }
    reset_world();
    return say(problems);
}

// Why code cannot be bound for an action when the others already hold
// first, second and third (0 for one not chosen yet); empty when it can.
EMSCRIPTEN_KEEPALIVE const char* page_key_refusal(int32_t code, int32_t first, int32_t second, int32_t third)
{
    // Keys the browser keeps for itself around the game (SDL 1.2's codes).
    struct BrowserKey {
        int32_t code;
        const char* refusal;
    };
    static constexpr BrowserKey browser_keys[] = {
        {9, "Not Tab: it moves between the page's buttons"},
        {286, "Not F5: it reloads the page"},
        {287, "Not F6: it goes to the address bar"},
        {292, "Not F11: it is the browser's full screen"},
        {293, "Not F12: it opens the browser's tools"},
    };
    for (const BrowserKey& key : browser_keys)
        if (code == key.code)
            return say(key.refusal);
    if (code == key_escape)
        return say("Not Escape: it ends the game");
    if (code <= 0 || code >= key_state_size)
        return say("That key has no code of its own");
    if (code == first || code == second || code == third)
        return say("That one is taken already");
    return say("");
}

// Writes the four codes to input.cfg at path as the key helper does; empty
// when done, else why not.
EMSCRIPTEN_KEEPALIVE const char* page_save_keys(const char* path, int32_t right, int32_t left, int32_t jump,
                                                int32_t fire)
{
    const Bindings bindings{right, left, jump, fire};
    for (std::size_t i = 0; i < bindings.size(); ++i) {
        const int32_t others[3] = {bindings[(i + 1) % 4], bindings[(i + 2) % 4], bindings[(i + 3) % 4]};
        if (std::string refusal = page_key_refusal(bindings[i], others[0], others[1], others[2]); !refusal.empty())
            return say(std::string(actions[i].name) + ": " + refusal);
    }
    return say(write_bindings(path, bindings));
}

// The four codes input.cfg at path holds, as the game reads them, or none
// when it cannot be read.
EMSCRIPTEN_KEEPALIVE const int32_t* page_read_keys(const char* path)
{
    static Bindings bindings{};
    if (!read_bindings(path, bindings).empty())
        return nullptr;
    return bindings.data();
}

// Writes pad.cfg at path: the one at from, with jump, fire, start and back
// each on the one pad button given (as the browser numbers them); empty when
// done, else why not.
EMSCRIPTEN_KEEPALIVE const char* page_save_pad_buttons(const char* from, const char* path, int32_t jump, int32_t fire,
                                                       int32_t start, int32_t back)
{
    PadSettings settings;
    if (std::string problem = read_pad_file(from, settings); !problem.empty())
        return say(problem);
    const std::pair<PadAction, int32_t> chosen[] = {
        {PadAction::jump, jump}, {PadAction::fire, fire}, {PadAction::start, start}, {PadAction::back, back}};
    for (const auto& [action, button] : chosen) {
        if (button < 0 || button > 255)
            return say("a pad has no button " + std::to_string(button));
        settings.inputs[static_cast<std::size_t>(action)] = {PadInput{PadInput::Kind::button, static_cast<uint8_t>(button)}};
    }
    return say(write_pad_file(path, settings));
}

// Writes the two volumes (0 to 10) to sound.cfg at path as the front end's
// Settings do; empty when done, else why not.
EMSCRIPTEN_KEEPALIVE const char* page_save_volumes(const char* path, int32_t effects, int32_t music)
{
    return say(write_sound_volumes(path, SoundVolumes{effects, music}));
}

// The two volumes sound.cfg at path holds, as the game reads them.
EMSCRIPTEN_KEEPALIVE const int32_t* page_read_volumes(const char* path)
{
    static int32_t volumes[2];
    const SoundVolumes read = load_sound_settings(path);
    volumes[0] = read.effects;
    volumes[1] = read.music;
    return volumes;
}

}  // extern "C"
