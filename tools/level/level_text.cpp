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
    // Both vectors made for a table hold slots + 1 entries, so a slot number indexes them directly
    // and entry 0 stays unused.
    int32_t slots;
    std::vector<int64_t> given_on_line;  // 0 = not given yet
    // Follows the record stored last, not the highest one: after "platform 7" and then "platform
    // 3" it is 4. One past slots means an unnumbered record has no place left.
    int32_t next_slot = 1;
};

// The whole text must be one number that fits 32 bits: "+5" gives 5, while "+-5", "12a", an empty
// text and 2147483648 give none.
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
    // from_chars stops quietly at the first character it can't use, so the end is compared too;
    // otherwise "12a" would pass as 12.
    if (error != std::errc{} || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

bool is_space(char c)
{
    // next_line stops at '\n' alone, so a file with CRLF line ends leaves a '\r' on each line;
    // counting it as blank drops it.
    return c == ' ' || c == '\t' || c == '\r';
}

// The words are views into the line, so they last no longer than the line's own buffer. A blank
// line gives no words.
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
        // Blanks at the end of the line leave start at its size, and this test keeps an empty word
        // from being added for them.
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

std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && is_space(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && is_space(text.back()))
        text.remove_suffix(1);
    return text;
}

struct HeaderLine {
    std::size_t row;  // in header_keys
    std::string_view value;
};

// "# name: The Climb" is the name's line; none for any other.
std::optional<HeaderLine> header_line(std::string_view line)
{
    if (!line.starts_with('#'))
        return std::nullopt;
    line = trimmed(line.substr(1));
    for (std::size_t row = 0; row < header_keys.size(); ++row) {
        const std::string_view key = header_keys[row].key;
        // The colon must follow the key directly, so a longer word that begins with a key is no
        // match, nor is a key with a blank before its colon. A key with nothing after the colon
        // matches with an empty value.
        if (line.starts_with(key) && line.substr(key.size()).starts_with(':'))
            return HeaderLine{row, trimmed(line.substr(key.size() + 1))};
    }
    return std::nullopt;
}

// The first line of each key is the header's; a later one is just a comment.
void read_header_line(std::string_view line, LevelHeader& header, std::array<bool, header_keys.size()>& seen)
{
    // The key counts as seen even when its value is empty, so a later line can't fill it in.
    if (const std::optional<HeaderLine> found = header_line(line); found && !seen[found->row]) {
        seen[found->row] = true;
        header.*header_keys[found->row].value = std::string(found->value);
    }
}

// A record's line, or a line that is only blanks or a comment.
bool is_note(std::string_view line)
{
    const std::string_view words = trimmed(line);
    return words.empty() || words.starts_with('#');
}

// One overload for each record type, so the read_record template can call the same name for all
// three tables. An empty string means nothing is wrong.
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

// Carries what has to last from line to line: the slots given so far, the comment lines waiting
// for a record, and the errors. Good records go straight into the level tables, and a failed one
// leaves its slot as it was. The reader empties no table itself.
class Reader {
public:
    std::vector<TextError> errors;
    std::vector<TextError> warnings;

    TextNotes notes;

    void read_line(int64_t line_number, std::string_view line)
    {
        line_ = line_number;
        if (is_note(line)) {
            keep_note(line);
            return;
        }
        std::string_view comment;
        // "platform x=5 # low" splits into the record "platform x=5 " and the comment "# low",
        // kept with its '#'. Lines that start with '#' or are blank have already gone to
        // keep_note, so at least one word is left and words.front() below is valid.
        if (std::size_t hash = line.find('#'); hash != std::string_view::npos) {
            comment = trimmed(line.substr(hash));
            line = line.substr(0, hash);
        }
        std::vector<std::string_view> words = split_words(line);
        // The kind may be written in any case; field names are compared exactly as they stand.
        const std::string kind = lower_case_ascii(words.front());
        std::optional<int32_t> slot;
        // Set inside the call that matches, to a string literal. Unlike a view of the line, it
        // stays valid after the line buffer is reused.
        std::string_view kind_word;
        if (kind == "platform")
            slot = read_record(words, platform_table_, platform_fields, platforms, kind_word = "platform");
        else if (kind == "enemy")
            slot = read_record(words, enemy_table_, enemy_fields, enemies, kind_word = "enemy");
        else if (kind == "mask")
            slot = read_record(words, mask_table_, mask_fields, masks, kind_word = "mask");
        else
            fail("expected platform, enemy or mask, found '" + printable(words.front()) + "'");
        // The waiting comment lines go with the record that follows them. After a failed record
        // they stay in pending_ and go to the next good one.
        if (slot) {
            notes.records.push_back({kind_word, *slot, std::move(pending_), std::string(comment)});
            pending_.clear();
        }
    }

    // Call once after the last line: comment lines with no record after them become the closing
    // ones.
    void finish() { notes.closing = std::move(pending_); }

    // Errors take their line number from line_, which is why read_line sets it before anything
    // else.
    void fail(std::string message) { errors.push_back({line_, std::move(message)}); }

private:
    int64_t line_ = 0;
    std::vector<std::string> pending_;  // comment lines since the last record
    std::size_t note_bytes_ = 0;
    std::array<bool, header_keys.size()> header_seen_{};

    void keep_note(std::string_view line)
    {
        // The 1 is for the line end. The sum grows even for lines that are dropped, so once the
        // limit is passed no later comment line is kept, however short. Comments at the end of a
        // record's line aren't counted.
        note_bytes_ += line.size() + 1;
        if (note_bytes_ > text_notes_limit) {
            notes.cut = true;
            return;
        }
        // Until a first record is stored, notes belong to the opening and may set header values.
        // After it, a line that looks like a header's is an ordinary comment.
        if (notes.records.empty()) {
            read_header_line(line, notes.header, header_seen_);
            notes.opening.emplace_back(line);
        } else {
            pending_.emplace_back(line);
        }
    }
    TableState platform_table_{platform_slots, std::vector<int64_t>(platform_slots + 1)};
    TableState enemy_table_{enemy_slots, std::vector<int64_t>(enemy_slots + 1)};
    TableState mask_table_{mask_slots, std::vector<int64_t>(mask_slots + 1)};

    // The slot the record went into; none after an error.
    template <typename Record, std::size_t N, std::size_t Slots>
    std::optional<int32_t> read_record(const std::vector<std::string_view>& words, TableState& table,
                                       const std::array<RecordField<Record>, N>& fields,
                                       std::array<Record, Slots>& records, std::string_view kind_word)
    {
        const std::string kind(kind_word);
        std::size_t w = 1;
        int32_t slot = table.next_slot;
        // A second word without '=' is a slot number: "platform 7 x=10" names slot 7, "platform
        // x=10" takes next_slot. The check for a full table is made just for the unnumbered form,
        // so a free lower slot can still be named once the last one is filled.
        if (w < words.size() && words[w].find('=') == std::string_view::npos) {
            std::optional<int32_t> number = parse_int32(words[w]);
            if (!number || *number < 1 || *number > table.slots) {
                fail(kind + " slot '" + printable(words[w]) + "' is not a number from 1 to "
                     + std::to_string(table.slots));
                return std::nullopt;
            }
            slot = *number;
            ++w;
        } else if (slot > table.slots) {
            fail("no " + kind + " slot is left after " + kind + " " + std::to_string(table.slots));
            return std::nullopt;
        }
        // An unnumbered record can run into this as well: after "platform 3" and "platform 2" the
        // next slot is 3, which is taken, and it's an error rather than a search for a free slot.
        if (int64_t earlier = table.given_on_line[slot]; earlier != 0) {
            fail(kind + " " + std::to_string(slot) + " is already given on line " + std::to_string(earlier));
            return std::nullopt;
        }

        // Fields the line doesn't name stay 0. The record is built here and copied to the table
        // after the last check, so an error halfway changes nothing there.
        Record record{};
        std::array<bool, N> seen{};
        for (; w < words.size(); ++w) {
            std::string_view word = words[w];
            // The first '=' divides the word: "x=1=2" has the value text "1=2", which then fails
            // as a number.
            std::size_t equals = word.find('=');
            if (equals == std::string_view::npos) {
                fail("expected field=value, found '" + printable(word) + "'");
                return std::nullopt;
            }
            std::string_view name = word.substr(0, equals);
            std::string_view value_text = word.substr(equals + 1);
            std::size_t f = 0;
            while (f < N && name != fields[f].name)
                ++f;
            if (f == N) {
                fail(kind + " has no field '" + printable(name) + "'");
                return std::nullopt;
            }
            if (seen[f]) {
                fail("field '" + std::string(fields[f].name) + "' is given twice");
                return std::nullopt;
            }
            std::optional<int32_t> value = parse_int32(value_text);
            if (!value) {
                fail("value of '" + std::string(fields[f].name)
                     + "' is not a whole number from "
                       "-2147483648 to 2147483647: '"
                     + printable(value_text) + "'");
                return std::nullopt;
            }
            seen[f] = true;
            record.*fields[f].member = *value;
        }
        // An unusable picture is a warning, not an error: the record is stored all the same.
        if (std::string problem = picture_problem(record); !problem.empty())
            warnings.push_back(
                {line_, kind + " " + std::to_string(slot) + ": " + problem + "; the game passes it over"});
        records[slot] = record;
        table.given_on_line[slot] = line_;
        table.next_slot = slot + 1;
        return slot;
    }
};

// Reads one line of at most text_line_limit bytes; false at the end of input.
// A longer line is read to its end and reported through too_long.
bool next_line(std::FILE* in, std::string& line, bool& too_long)
{
    line.clear();
    too_long = false;
    // An int, so EOF differs from every byte. A last line without a line end is still given, and a
    // line end at the very end of the file adds no empty line after it.
    int c = std::fgetc(in);
    if (c == EOF)
        return false;
    for (; c != EOF && c != '\n'; c = std::fgetc(in)) {
        // Bytes past the limit are read and dropped, so the next call starts at the next line and
        // line numbers stay right.
        if (line.size() < text_line_limit)
            line += static_cast<char>(c);
        else
            too_long = true;
    }
    return true;
}

// Writes the record's line, after the comment lines waiting for it and with
// its own comment; false, with nothing written, for an empty slot.
template <typename Record, std::size_t N>
bool write_record(std::FILE* out, std::string_view kind, int32_t slot, const Record& record,
                  const std::array<RecordField<Record>, N>& fields, std::vector<std::string>& waiting,
                  std::string_view comment = {})
{
    // A slot counts as empty when all its fields are 0, so a line such as "platform 3" with no
    // fields isn't written back.
    bool any = false;
    for (const RecordField<Record>& field : fields)
        any = any || record.*field.member != 0;
    if (!any)
        return false;
    // Emptied once written, so no comment line appears twice. For an empty slot they are left
    // waiting for the next record that is written.
    for (const std::string& line : waiting)
        std::fprintf(out, "%s\n", line.c_str());
    waiting.clear();
    std::fprintf(out, "%.*s %d", static_cast<int>(kind.size()), kind.data(), static_cast<int>(slot));
    for (const RecordField<Record>& field : fields) {
        // Zeros can be left out because the reader starts each record from zeros.
        if (int32_t value = record.*field.member; value != 0)
            std::fprintf(out, " %s=%ld", field.name, static_cast<long>(value));
    }
    if (!comment.empty())
        std::fprintf(out, "  %.*s", static_cast<int>(comment.size()), comment.data());
    std::fputc('\n', out);
    return true;
}

// The slot of the table the word names, through write_record.
bool write_slot(std::FILE* out, std::string_view kind, int32_t slot, std::vector<std::string>& waiting,
                std::string_view comment = {})
{
    if (kind == "platform" && slot >= 1 && slot <= platform_slots)
        return write_record(out, kind, slot, platforms[slot], platform_fields, waiting, comment);
    if (kind == "enemy" && slot >= 1 && slot <= enemy_slots)
        return write_record(out, kind, slot, enemies[slot], enemy_fields, waiting, comment);
    if (kind == "mask" && slot >= 1 && slot <= mask_slots)
        return write_record(out, kind, slot, masks[slot], mask_fields, waiting, comment);
    return false;
}

std::string header_text(const HeaderKey& key, const std::string& value)
{
    std::string line = "# " + std::string(key.key) + ": " + value;
    // A line break in the value would put its rest on a line of its own, to be read back as a
    // record.
    for (char& c : line)
        c = (c == '\n' || c == '\r') ? ' ' : c;  // one line, whatever the value holds
    return line;
}

// The opening lines with the header's values in them: a line whose value is
// unchanged as it was, a changed one rewritten, an emptied one left out, and
// a key they lack after the last of the header's lines.
std::vector<std::string> opening_lines(const TextNotes& notes)
{
    std::vector<std::string> lines;
    std::array<bool, header_keys.size()> given{};
    std::size_t after_header = 0;
    for (const std::string& line : notes.opening) {
        const std::optional<HeaderLine> found = header_line(line);
        if (!found || given[found->row]) {
            lines.push_back(line);
            continue;
        }
        given[found->row] = true;
        const HeaderKey& key = header_keys[found->row];
        const std::string& value = notes.header.*key.value;
        // The values are compared without the blanks around them, so an unchanged line keeps its
        // own spacing.
        if (value == found->value)
            lines.push_back(line);
        else if (!value.empty())
            lines.push_back(header_text(key, value));
        // Set even when the line was left out, so missing keys still go in at the header's place;
        // with no header line at all it stays 0 and they go to the top.
        after_header = lines.size();
    }
    std::vector<std::string> missing;
    for (std::size_t row = 0; row < header_keys.size(); ++row)
        if (const std::string& value = notes.header.*header_keys[row].value; !given[row] && !value.empty())
            missing.push_back(header_text(header_keys[row], value));
    lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(after_header), missing.begin(), missing.end());
    return lines;
}

}  // namespace

TextRead read_level_text(std::FILE* in)
{
    Reader reader;
    std::string line;
    bool too_long = false;
    // The limit is tested before a line is read, and a line adds at most one error, so reading
    // stops exactly at the limit.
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
    reader.finish();
    note_platforms_written();
    return {std::move(reader.errors), std::move(reader.warnings), std::move(reader.notes)};
}

// Stops at the first line that is neither blank nor a comment and leaves the level tables alone.
// That line has been taken from the file by then.
LevelHeader read_level_header(std::FILE* in)
{
    LevelHeader header;
    std::array<bool, header_keys.size()> seen{};
    std::string line;
    bool too_long = false;
    while (next_line(in, line, too_long) && is_note(line))
        read_header_line(line, header, seen);
    return header;
}

// Writes the opening, the records in the order the notes give, filled slots the notes don't
// mention, then the closing lines. The values come from the tables; the notes give just order and
// comments.
void write_level_text(std::FILE* out, const TextNotes& notes)
{
    for (const std::string& line : opening_lines(notes))
        std::fprintf(out, "%s\n", line.c_str());
    std::vector<bool> platform_placed(platform_slots + 1), enemy_placed(enemy_slots + 1), mask_placed(mask_slots + 1);
    const auto placed = [&](std::string_view kind) -> std::vector<bool>& {
        return kind == "platform" ? platform_placed : kind == "enemy" ? enemy_placed : mask_placed;
    };
    std::vector<std::string> waiting;
    for (const PlacedRecord& record : notes.records) {
        // When the slot has since been emptied, these lines move on to the next record written or
        // to the end, while the comment on the record's own line goes with it.
        waiting.insert(waiting.end(), record.before.begin(), record.before.end());
        std::vector<bool>& done = placed(record.kind);
        if (record.slot >= 1 && static_cast<std::size_t>(record.slot) < done.size()) {
            write_slot(out, record.kind, record.slot, waiting, record.comment);
            done[record.slot] = true;
        }
    }
    // With platforms 2 and 5 in the notes and 1, 2 and 5 in the table, the order is 2, 5, 1. Each
    // line carries its slot number, so reading it back doesn't depend on that order.
    for (const std::string_view kind : {"platform", "enemy", "mask"}) {
        const std::vector<bool>& done = placed(kind);
        for (int32_t n = 1; static_cast<std::size_t>(n) < done.size(); ++n)
            if (!done[n])
                write_slot(out, kind, n, waiting);
    }
    waiting.insert(waiting.end(), notes.closing.begin(), notes.closing.end());
    for (const std::string& line : waiting)
        std::fprintf(out, "%s\n", line.c_str());
}
