// SPDX-License-Identifier: GPL-3.0-or-later
// Each line read with the game's own token reader, so a line is taken for
// an entry exactly when the game would read it as one.
#include "input/settings_text.h"

#include <cstdio>
#include <vector>

#include "base/numbers.h"
#include "input/tokens.h"

namespace {

// The tokens of one line as read_setting_token gives them, without the
// empty one a separator at its end leaves.
std::vector<std::string> line_tokens(std::string_view line)
{
    std::vector<std::string> tokens;
    std::string bytes(line);
    if (bytes.empty())
        return tokens;
    // The stream reads straight from bytes, which must outlive it. Empty lines have returned
    // already, since fmemopen may refuse a size of 0.
    std::FILE* file = fmemopen(bytes.data(), bytes.size(), "r");
    if (file == nullptr)
        return tokens;
    const long end = settings_file_end(file);
    while (more_settings_to_read(file, end))
        tokens.push_back(read_setting_token(file));
    std::fclose(file);
    if (!tokens.empty() && tokens.back().empty())
        tokens.pop_back();
    return tokens;
}

// The line break a line carries, so that a rewritten line keeps it: "\r\n" stays "\r\n", and a
// last line without a break gets none.
std::string_view line_end(std::string_view line)
{
    const size_t body = line.find_last_not_of("\r\n");
    return body == std::string_view::npos ? line : line.substr(body + 1);
}

std::string entry_line(const SettingEntry& entry, std::string_view end)
{
    std::string line(entry.key);
    if (entry.takes_value)
        line += "," + std::to_string(entry.value);
    return line + std::string(end);
}

}  // namespace

// Gives each line to the entry that owns it, if any. Unowned lines and lines whose value is
// already right are copied byte for byte.
std::string rewritten_settings(std::string_view old_text, std::span<const SettingEntry> entries)
{
    std::vector<bool> seen(entries.size(), false);
    std::string text;
    for (size_t start = 0; start < old_text.size();) {
        const size_t newline = old_text.find('\n', start);
        const size_t next = newline == std::string_view::npos ? old_text.size() : newline + 1;
        const std::string_view line = old_text.substr(start, next - start);
        start = next;

        const std::vector<std::string> tokens = line_tokens(line);
        // entries.size() means no owner. The token count must match exactly, so a line such as
        // "a,1,b,2" belongs to nobody.
        size_t owner = entries.size();
        for (size_t i = 0; i < entries.size() && !tokens.empty(); ++i)
            if (tokens[0] == entries[i].key && tokens.size() == (entries[i].takes_value ? 2u : 1u))
                owner = i;
        if (owner == entries.size()) {
            text += line;
            continue;
        }
        const SettingEntry& entry = entries[owner];
        seen[owner] = true;
        // Values are compared as numbers: "5.0" already equals 5 and keeps its spelling. Every
        // line of a repeated key is treated this way.
        if (entry.takes_value)
            text += round_to_int32(text_token_value(tokens[1])) == entry.value ? std::string(line)
                                                                                : entry_line(entry, line_end(line));
        else if (entry.on.value_or(true))
            text += line;
    }
    for (size_t i = 0; i < entries.size(); ++i) {
        // An undecided flag counts as wanted above, where its line exists, but as unwanted here,
        // so it is neither removed nor added.
        if (seen[i] || !(entries[i].takes_value || entries[i].on.value_or(false)))
            continue;
        // Without this break the new entry would run into an unfinished last line.
        if (!text.empty() && text.back() != '\n')
            text += '\n';
        text += entry_line(entries[i], "\n");
    }
    return text;
}
