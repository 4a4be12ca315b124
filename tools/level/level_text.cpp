// SPDX-License-Identifier: GPL-3.0-or-later
// Reading and writing the text form of a level.
#include "level_text.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>

#include "input/tokens.h"
#include "level_check.h"
#include "world/record_fields.h"
#include "world/world.h"

namespace {

// One table as the reader sees it: its slots, where each slot was given, and
// the slot the next unnumbered record takes.
struct TableState {
    int32_t slots;
    std::vector<int64_t> given_on_line;  // 0 = not given yet
    int32_t next_slot = 1;
};

std::optional<int32_t> parse_int32(std::string_view text)
{
    // from_chars takes a '-' but not a '+'; a sign after a '+' is no number.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && text.front() == '-')
            return std::nullopt;
    }
    int32_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

bool is_space(char c)
{
    return c == ' ' || c == '\t' || c == '\r';
}

std::vector<std::string_view> split_words(std::string_view line)
{
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && is_space(line[i]))
            ++i;
        std::size_t start = i;
        while (i < line.size() && !is_space(line[i]))
            ++i;
        if (i > start)
            words.push_back(line.substr(start, i - start));
    }
    return words;
}

// Keeps printable ASCII in a message and shows anything else as '?', so a
// garbage file cannot fill the terminal with control bytes.
std::string printable(std::string_view text)
{
    constexpr std::size_t shown = 40;
    std::string out;
    for (char c : text.substr(0, shown))
        out += (c >= ' ' && c <= '~') ? c : '?';
    if (text.size() > shown)
        out += "...";
    return out;
}

std::string picture_problem(const Platform& platform)
{
    return platform_image_problem(platform.image);
}

std::string picture_problem(const Enemy& enemy)
{
    return enemy_type_problem(enemy.type);
}

std::string picture_problem(const Mask& mask)
{
    return mask_image_problem(mask.image);
}

class Reader {
public:
    std::vector<TextError> errors;
    std::vector<TextError> warnings;

    void read_line(int64_t line_number, std::string_view line)
    {
        line_ = line_number;
        if (std::size_t hash = line.find('#'); hash != std::string_view::npos)
            line = line.substr(0, hash);
        std::vector<std::string_view> words = split_words(line);
        if (words.empty())
            return;
        const std::string kind = lower_case_ascii(words.front());
        if (kind == "platform")
            read_record(words, platform_table_, platform_fields, platforms, "platform");
        else if (kind == "enemy")
            read_record(words, enemy_table_, enemy_fields, enemies, "enemy");
        else if (kind == "mask")
            read_record(words, mask_table_, mask_fields, masks, "mask");
        else
            fail("expected platform, enemy or mask, found '" + printable(words.front()) + "'");
    }

    void fail(std::string message) { errors.push_back({line_, std::move(message)}); }

private:
    int64_t line_ = 0;
    TableState platform_table_{platform_slots, std::vector<int64_t>(platform_slots + 1)};
    TableState enemy_table_{enemy_slots, std::vector<int64_t>(enemy_slots + 1)};
    TableState mask_table_{mask_slots, std::vector<int64_t>(mask_slots + 1)};

    template <typename Record, std::size_t N, std::size_t Slots>
    void read_record(const std::vector<std::string_view>& words, TableState& table,
                     const std::array<RecordField<Record>, N>& fields, std::array<Record, Slots>& records,
                     const std::string& kind)
    {
        std::size_t w = 1;
        int32_t slot = table.next_slot;
        if (w < words.size() && words[w].find('=') == std::string_view::npos) {
            std::optional<int32_t> number = parse_int32(words[w]);
            if (!number || *number < 1 || *number > table.slots) {
                fail(kind + " slot '" + printable(words[w]) + "' is not a number from 1 to "
                     + std::to_string(table.slots));
                return;
            }
            slot = *number;
            ++w;
        } else if (slot > table.slots) {
            fail("no " + kind + " slot is left after " + kind + " " + std::to_string(table.slots));
            return;
        }
        if (int64_t earlier = table.given_on_line[slot]; earlier != 0) {
            fail(kind + " " + std::to_string(slot) + " is already given on line " + std::to_string(earlier));
            return;
        }

        Record record{};
        std::array<bool, N> seen{};
        for (; w < words.size(); ++w) {
            std::string_view word = words[w];
            std::size_t equals = word.find('=');
            if (equals == std::string_view::npos) {
                fail("expected field=value, found '" + printable(word) + "'");
                return;
            }
            std::string_view name = word.substr(0, equals);
            std::string_view value_text = word.substr(equals + 1);
            std::size_t f = 0;
            while (f < N && name != fields[f].name)
                ++f;
            if (f == N) {
                fail(kind + " has no field '" + printable(name) + "'");
                return;
            }
            if (seen[f]) {
                fail("field '" + std::string(fields[f].name) + "' is given twice");
                return;
            }
            std::optional<int32_t> value = parse_int32(value_text);
            if (!value) {
                fail("value of '" + std::string(fields[f].name)
                     + "' is not a whole number from "
                       "-2147483648 to 2147483647: '"
                     + printable(value_text) + "'");
                return;
            }
            seen[f] = true;
            record.*fields[f].member = *value;
        }
        if (std::string problem = picture_problem(record); !problem.empty())
            warnings.push_back(
                {line_, kind + " " + std::to_string(slot) + ": " + problem + "; the game passes it over"});
        records[slot] = record;
        table.given_on_line[slot] = line_;
        table.next_slot = slot + 1;
    }
};

// Reads one line of at most text_line_limit bytes; false at the end of input.
// A longer line is read to its end and reported through too_long.
bool next_line(std::FILE* in, std::string& line, bool& too_long)
{
    line.clear();
    too_long = false;
    int c = std::fgetc(in);
    if (c == EOF)
        return false;
    for (; c != EOF && c != '\n'; c = std::fgetc(in)) {
        if (line.size() < text_line_limit)
            line += static_cast<char>(c);
        else
            too_long = true;
    }
    return true;
}

template <typename Record, std::size_t N>
void write_record(std::FILE* out, const char* kind, int32_t slot, const Record& record,
                  const std::array<RecordField<Record>, N>& fields)
{
    bool any = false;
    for (const RecordField<Record>& field : fields)
        any = any || record.*field.member != 0;
    if (!any)
        return;
    std::fprintf(out, "%s %d", kind, static_cast<int>(slot));
    for (const RecordField<Record>& field : fields) {
        if (int32_t value = record.*field.member; value != 0)
            std::fprintf(out, " %s=%ld", field.name, static_cast<long>(value));
    }
    std::fputc('\n', out);
}

}  // namespace

TextRead read_level_text(std::FILE* in)
{
    Reader reader;
    std::string line;
    bool too_long = false;
    for (int64_t number = 1; reader.errors.size() < text_error_limit && next_line(in, line, too_long); ++number) {
        if (too_long)
            reader.errors.push_back({number, "line is longer than " + std::to_string(text_line_limit) + " characters"});
        else if (line.find('\0') != std::string::npos)
            reader.errors.push_back({number, "line holds a zero byte: not a text file?"});
        else
            reader.read_line(number, line);
    }
    if (std::ferror(in))
        reader.errors.push_back({0, "the file could not be read to its end"});
    note_platforms_written();
    return {std::move(reader.errors), std::move(reader.warnings)};
}

void write_level_text(std::FILE* out)
{
    for (int32_t n = 1; n <= platform_slots; ++n)
        write_record(out, "platform", n, platforms[n], platform_fields);
    for (int32_t n = 1; n <= enemy_slots; ++n)
        write_record(out, "enemy", n, enemies[n], enemy_fields);
    for (int32_t m = 1; m <= mask_slots; ++m)
        write_record(out, "mask", m, masks[m], mask_fields);
}
