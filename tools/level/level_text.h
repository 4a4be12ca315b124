// SPDX-License-Identifier: GPL-3.0-or-later
// The level's text form: one line per record, every field by name, '#' comments,
// and a header of `# KEY: value` lines among the comments that open it.
// The reader fills the level tables; the writer prints them back in the same
// form, with the header and every comment where the reader found it.
#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

struct TextError {
    int64_t line;  // 0 for the file as a whole; 64 bits, as a text may run past 2^31 lines
    std::string message;
};

// Reading stops after this many errors; a garbage file says enough by then.
inline constexpr std::size_t text_error_limit = 20;

// Lines longer than this are refused rather than held in memory.
inline constexpr std::size_t text_line_limit = 4096;

// A larger text is refused unread. The writer's text of a level with every
// slot and field used at its widest is about 2.1 MB; this leaves room for a
// maker's comments and blank lines.
inline constexpr uint64_t text_level_limit = 8 * 1024 * 1024;

// What the header says; a key the text does not give is empty.
struct LevelHeader {
    std::string name;     // the level's name in the front end's Levels
    std::string about;    // the line under it
    std::string walls;    // how many walls only ledges lead over
    std::string scenery;  // the look it is played in: a folder of the game folder's sceneries/
    std::string goal;     // "X, Y, W, H": where a run of it is won, when not at its flag
};

// Each header key, "# name: The Climb" read into header.*value. A new key is a
// member above and its row here.
struct HeaderKey {
    std::string_view key;
    std::string LevelHeader::*value;
};
inline constexpr std::array<HeaderKey, 5> header_keys{{
    {"name", &LevelHeader::name},
    {"about", &LevelHeader::about},
    {"walls", &LevelHeader::walls},
    {"scenery", &LevelHeader::scenery},
    {"goal", &LevelHeader::goal},
}};

// A text's comment and blank lines, kept with the record they stand before
// so that a save puts them back there. Records are named by their word
// ("platform") and slot.
struct PlacedRecord {
    std::string_view kind;
    int32_t slot;
    std::vector<std::string> before;  // the lines since the record before it
    std::string comment;              // "# ..." at the end of its own line, if any
};
struct TextNotes {
    LevelHeader header;
    std::vector<std::string> opening;   // every line before the first record, the header's among them
    std::vector<PlacedRecord> records;  // in the text's order
    std::vector<std::string> closing;   // after the last record
    bool cut = false;                   // more than text_notes_limit bytes of them: the rest were not kept
};

// Comments past this many bytes are not held in memory (a text given as a
// stream may be longer than a file may); a save then keeps the original
// text beside it.
inline constexpr std::size_t text_notes_limit = text_level_limit;

struct TextRead {
    std::vector<TextError> errors;    // the tables are only meaningful when there is none
    std::vector<TextError> warnings;  // values the game passes over: the level is still good
    TextNotes notes;
};

// Reads the text into platforms, enemies and masks (which the caller has
// cleared), with every error found and a warning for each value that names
// no picture.
TextRead read_level_text(std::FILE* in);

// Reads only the comment lines that open the text, for its header.
LevelHeader read_level_header(std::FILE* in);

// Writes every slot that holds a non-zero field, with its slot number and
// every non-zero field, so that reading the text back gives the same tables.
// The notes' records come first, in their order and each with its comments,
// then the rest by slot; the opening lines go first with the header's
// values in place of its lines (a key they lack after them), the closing last.
// The comments before a record that is gone go before the next one written.
void write_level_text(std::FILE* out, const TextNotes& notes = {});
