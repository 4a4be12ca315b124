// SPDX-License-Identifier: GPL-3.0-or-later
// pad.cfg for ledgeshot-bind, through the game's load_pad_settings and the kit's safe writer.
#include "pad_file.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

#include "safe_file.h"

namespace fs = std::filesystem;

namespace {

// Loads, checks and saves the pad's settings, and turns them to and from command-line words. A
// save makes the whole text, has it written to a file, loads that file with the game's reader and
// compares the result here, field by field. The order of an action's inputs counts in that
// comparison. Parsing changes the settings in memory only; the caller decides whether they are
// saved.
bool same_settings(const PadSettings& a, const PadSettings& b)
{
    return a.inputs == b.inputs && a.dead_zone == b.dead_zone;
}

// A jump held by two buttons makes two lines that both begin with "jump, ".
std::string file_text(const PadSettings& settings)
{
    std::string text;
    for (int i = 0; i < pad_action_count; ++i) {
        const std::string action(pad_action_names[i]);
        if (settings.inputs[i].empty())
            text += action + ", none\n";
        for (const PadInput& input : settings.inputs[i])
            text += action + ", " + pad_input_text(input) + "\n";
    }
    return text + "dead_zone, " + std::to_string(settings.dead_zone) + "\n";
}

std::string all_actions()
{
    std::string names;
    for (const std::string_view name : pad_action_names)
        names += std::string(name) + ", ";
    return names + "dead_zone";
}

}  // namespace

std::string read_pad_file(const fs::path& file, PadSettings& settings)
{
    if (std::string fault = check_regular_file(file, true); !fault.empty())
        return fault;
    // A loader that returns nothing gives the defaults. When the check above refuses the file,
    // settings is left as it was.
    settings = load_pad_settings(file.c_str()).value_or(default_pad_settings());
    return {};
}

std::string write_pad_file(const fs::path& file, const PadSettings& settings)
{
    // Both limits are tested before anything is written, so the player hears which one is broken
    // and not merely that the file did not read back.
    for (const std::vector<PadInput>& inputs : settings.inputs)
        if (inputs.size() > most_inputs_per_action)
            return "an action has more than " + std::to_string(most_inputs_per_action) + " ways";
    if (settings.dead_zone < 0 || settings.dead_zone > largest_dead_zone)
        return "the dead zone must be 0 to " + std::to_string(largest_dead_zone);

    const std::string text = file_text(settings);
    const auto write = [&text](std::FILE* out) { return std::fputs(text.c_str(), out) >= 0; };
    const auto read_back = [&settings](const std::string& written) {
        const std::optional<PadSettings> read = load_pad_settings(written.c_str());
        // Nothing read at all counts as a failure too, and has to be tested before the result is
        // used.
        return read && same_settings(*read, settings) ? std::string{} : "the game would not read back what was written";
    };
    return write_file_safely(file, write, {}, read_back);
}

std::string parse_pad_settings(const std::vector<std::string_view>& words, PadSettings& settings)
{
    if (words.empty())
        return "--pad-set needs at least one ACTION=INPUT";
    std::array<bool, pad_action_count> given{};
    for (const std::string_view word : words) {
        const size_t equals = word.find('=');
        const std::string_view key = word.substr(0, equals);
        // Guards the sum: npos + 1 would wrap to 0 and make the whole word the value.
        const std::string_view value = equals == std::string_view::npos ? "" : word.substr(equals + 1);
        // Handled ahead of the actions, since dead_zone is not one of their names. Given twice,
        // the last one stands.
        if (equals != std::string_view::npos && key == "dead_zone") {
            int32_t zone = -1;
            const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), zone);
            // from_chars stops at the first character that is no digit, so 80x gives 80 with the
            // end short of the word's end, and is refused. An empty value or a number too large
            // for the type sets the error.
            if (error != std::errc{} || end != value.data() + value.size() || zone < 0 || zone > largest_dead_zone)
                return "dead_zone must be a whole number from 0 to " + std::to_string(largest_dead_zone);
            settings.dead_zone = zone;
            continue;
        }
        size_t index = 0;
        while (index < pad_action_names.size() && pad_action_names[index] != key)
            ++index;
        if (equals == std::string_view::npos || index == pad_action_names.size())
            return "'" + std::string(word) + "' is not ACTION=INPUT with ACTION one of " + all_actions();
        std::vector<PadInput>& inputs = settings.inputs[index];
        // Only an action's first word clears it: right="axis 0 +" right="hat 0 right" drops the
        // old ways and leaves these two.
        if (!given[index])
            inputs.clear();
        given[index] = true;
        // As an action's first word this leaves it empty; after other words for the same action it
        // changes nothing.
        if (value == "none")
            continue;
        const std::optional<PadInput> input = parse_pad_input(value);
        if (!input)
            return "'" + std::string(value)
                   + "' is no pad input (button N, axis N +, axis N -, hat N up|right|down|left or none)";
        // Tested before adding, so the list never grows past the limit that write_pad_file
        // accepts.
        if (inputs.size() == most_inputs_per_action)
            return std::string(key) + " has more than " + std::to_string(most_inputs_per_action) + " ways";
        inputs.push_back(*input);
    }
    // One input for two actions would do both at once in the game, as one key would.
    for (int i = 0; i < pad_action_count; ++i) {
        // Clashes are sought only for actions named in the command; two untouched actions that
        // share an input do not stop it.
        if (!given[i])
            continue;
        const std::vector<PadInput>& inputs = settings.inputs[i];
        // Say right and jump are both given button 0. Right passes over jump, a later action also
        // given, and jump then reports that the button is right's. Had jump merely held button 0
        // from before, right would be the one told to choose another.
        for (std::size_t k = 0; k < inputs.size(); ++k) {
            const std::string name(pad_action_names[i]);
            // The search covers the inputs before k alone, and its end is also what find returns
            // for no match.
            if (std::find(inputs.begin(), inputs.begin() + static_cast<std::ptrdiff_t>(k), inputs[k])
                != inputs.begin() + static_cast<std::ptrdiff_t>(k))
                return name + " is given " + pad_input_text(inputs[k]) + " twice";
            // Between two actions given here, the later one is told to move.
            for (int other = 0; other < pad_action_count; ++other)
                if (other != i && !(given[other] && other > i)
                    && std::find(settings.inputs[other].begin(), settings.inputs[other].end(), inputs[k])
                           != settings.inputs[other].end())
                    return pad_input_text(inputs[k]) + " is " + std::string(pad_action_names[other]) + "'s already; "
                           + name + " needs another";
        }
    }
    return {};
}

// The inputs contain spaces, so they are quoted to pass through a shell as one word.
std::string pad_settings_words(const PadSettings& settings)
{
    std::string words;
    for (int i = 0; i < pad_action_count; ++i) {
        const std::string action(pad_action_names[i]);
        if (settings.inputs[i].empty())
            words += action + "=none ";
        for (const PadInput& input : settings.inputs[i])
            words += action + "=\"" + pad_input_text(input) + "\" ";
    }
    return words + "dead_zone=" + std::to_string(settings.dead_zone);
}
