// SPDX-License-Identifier: GPL-3.0-or-later
// pad.cfg: keys and values as sound.cfg has them; the values name pad inputs.
#include "input/pad_settings.h"

#include <cstdio>
#include <sstream>

#include "input/tokens.h"

namespace {

// Reads pad.cfg into a PadSettings and turns single inputs into text and back. load_pad_settings
// starts from the defaults and walks the file token by token: a key picks the dead zone or an
// action, and the token after it is taken as the value, which parse_pad_input checks for actions.
// Tokens come from read_setting_token, so keys can be compared as trimmed lower case words.
struct HatName {
    std::string_view name;
    uint8_t value;
};
// SDL 1.2's hat values, spelled out so this file needs no SDL header.
constexpr std::array<HatName, 4> hat_names{{{"up", 1}, {"right", 2}, {"down", 4}, {"left", 8}}};

std::optional<uint8_t> index_word(const std::string& word)
{
    // Three digits at most keep stoi from overflowing; 256 to 999 get past this test and are
    // refused below. A sign is refused too, so "-1" is no index.
    if (word.empty() || word.size() > 3 || word.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    const int value = std::stoi(word);
    if (value > 255)
        return std::nullopt;
    return static_cast<uint8_t>(value);
}

std::optional<PadAction> action_named(const std::string& key)
{
    for (int i = 0; i < pad_action_count; ++i)
        if (key == pad_action_names[i])
            return static_cast<PadAction>(i);
    return std::nullopt;
}

void read_action_input(std::FILE* file, PadAction action, PadSettings& settings,
                       std::array<bool, pad_action_count>& named)
{
    const std::string value = read_setting_token(file);
    std::vector<PadInput>& inputs = settings.inputs[static_cast<int>(action)];
    std::optional<PadInput> input = parse_pad_input(value);
    if (!input && value != "none")
        return;  // a value we cannot read leaves the action as it was
    // The first readable value drops the defaults, later ones add to the list. "none" counts as
    // readable: "fire, none" followed by "fire, button 3" leaves button 3 alone.
    if (!named[static_cast<int>(action)]) {
        named[static_cast<int>(action)] = true;
        inputs.clear();
    }
    // A ninth input is dropped and the first eight stay.
    if (input && inputs.size() < most_inputs_per_action)
        inputs.push_back(*input);
}

} // namespace

PadSettings default_pad_settings()
{
    using K = PadInput::Kind;
    PadSettings settings;
    // The rows must follow PadAction's order, because the lists are indexed by it. The hat rows
    // give a sign of 1 only to reach the hat field behind it.
    settings.inputs = {{
        {{K::axis, 0, 1}, {K::hat, 0, 1, 2}, {K::axis, 6, 1}},
        {{K::axis, 0, -1}, {K::hat, 0, 1, 8}, {K::axis, 6, -1}},
        {{K::button, 0}},
        {{K::button, 2}},
        {{K::button, 7}},
        {{K::button, 6}},
    }};
    return settings;
}

std::optional<PadInput> parse_pad_input(std::string_view text)
{
    std::istringstream words{std::string(text)};
    std::string kind, index, direction, extra;
    // A word the text lacks stays empty, so "button 3" has an empty direction. A fourth word lands
    // in extra and makes the whole text invalid.
    words >> kind >> index >> direction >> extra;
    kind = lower_case_ascii(kind);
    direction = lower_case_ascii(direction);
    const std::optional<uint8_t> number = index_word(index);
    if (!number || !extra.empty())
        return std::nullopt;
    PadInput input;
    input.index = *number;
    if (kind == "button" && direction.empty()) {
        input.kind = PadInput::Kind::button;
        return input;
    }
    if (kind == "axis" && (direction == "+" || direction == "-")) {
        input.kind = PadInput::Kind::axis;
        input.sign = direction == "+" ? 1 : -1;
        return input;
    }
    if (kind == "hat") {
        for (const HatName& hat : hat_names) {
            if (direction == hat.name) {
                input.kind = PadInput::Kind::hat;
                input.hat = hat.value;
                return input;
            }
        }
    }
    return std::nullopt;
}

std::string pad_input_text(const PadInput& input)
{
    const std::string index = std::to_string(input.index);
    switch (input.kind) {
    case PadInput::Kind::button:
        return "button " + index;
    case PadInput::Kind::axis:
        return "axis " + index + (input.sign > 0 ? " +" : " -");
    case PadInput::Kind::hat:
        // A hat value that is not exactly one direction, such as 3 for up and right together,
        // matches no name and ends as "none".
        for (const HatName& hat : hat_names)
            if (hat.value == input.hat)
                return "hat " + index + " " + std::string(hat.name);
        break;
    }
    return "none";
}

std::optional<PadSettings> load_pad_settings(const char* file_name)
{
    std::FILE* file = open_optional_settings(file_name);
    if (file == nullptr)
        return std::nullopt;
    PadSettings settings = default_pad_settings();
    std::array<bool, pad_action_count> named{};
    const long end = settings_file_end(file);
    while (more_settings_to_read(file, end)) {
        // An unknown key takes no value with it: the next token is read as a key in its turn.
        const std::string key = read_setting_token(file);
        if (key == "dead_zone")
            read_setting_number(file, largest_dead_zone, settings.dead_zone);
        else if (std::optional<PadAction> action = action_named(key))
            read_action_input(file, *action, settings, named);
    }
    std::fclose(file);
    return settings;
}
