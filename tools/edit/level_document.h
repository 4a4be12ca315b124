// SPDX-License-Identifier: GPL-3.0-or-later
// The level being edited: the game's own platform, enemy and mask tables,
// changed one record at a time through a history that undo and redo walk.
// Saving writes the tables in the form the level came in: the level file's
// writer, or the text as ledgeshot-level dump writes it with the text's own
// header and comments kept in their places.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "level_files.h"
#include "world/record_fields.h"
#include "world/world.h"

enum class Kind { platform, enemy, mask };

// One slot of one of the three tables.
struct Thing {
    Kind kind;
    int32_t slot;
    bool operator==(const Thing&) const = default;
};

// A record's int32 fields in the order of its field table; platforms and
// masks use the first three (x, y, image), an enemy all of them.
inline constexpr std::size_t max_record_fields = enemy_fields.size();
using Fields = std::array<int32_t, max_record_fields>;
inline constexpr std::size_t field_x = field_index(enemy_fields, &Enemy::x);
inline constexpr std::size_t field_y = field_index(enemy_fields, &Enemy::y);
static_assert(field_x == field_index(platform_fields, &Platform::x) && field_x == field_index(mask_fields, &Mask::x));
static_assert(field_y == field_index(platform_fields, &Platform::y) && field_y == field_index(mask_fields, &Mask::y));

int32_t slot_count(Kind kind);
Fields fields_of(Thing thing);
Fields fields_of(const Enemy& enemy);
// False for a slot whose marker field (image, or an enemy's type) is 0.
bool holds_something(Thing thing);
std::optional<int32_t> lowest_free_slot(Kind kind);

class LevelDocument {
public:
    // Reads the level file, or a level's text, into the tables; a file that
    // is not there gives an empty level and is not created (a name ending in
    // .txt is then a text). Returns an error message, empty on success; a
    // text's own mistakes, each "PATH:LINE: ...", are in text_mistakes().
    std::string open(const std::string& path);
    // The level of `from` as a new file at `path`, which a save then writes.
    std::string open_as_new(const std::string& from, const std::string& path);
    const std::vector<std::string>& text_mistakes() const { return text_mistakes_; }

    // Writes a temporary file beside the target and renames it over. The
    // first save over a text the editor did not write itself keeps the
    // original as NAME.bak (NAME.bak2... when that is taken), so no layout
    // of the level maker's is lost.
    // Returns an error message, empty on success.
    std::string save();

    // Saves under a new name, which must not be taken yet: in the text form
    // when it ends in .txt, else as a level file. From then on the level is
    // that file. Returns an error message, empty on success.
    std::string save_as(const std::string& path);

    LevelForm form() const { return form_; }
    // The backup the last save kept, if it kept one.
    const std::string& kept_original() const { return kept_original_; }
    const std::string& path() const { return path_; }
    bool unsaved() const;

    // Each of these is one step of the history.
    // A new thing in the lowest free slot of its table; none when the table is full.
    std::optional<Thing> place(Kind kind, int32_t image_or_type, int32_t x, int32_t y);
    // A copy of the thing's whole record at another place.
    std::optional<Thing> copy(Thing thing, int32_t x, int32_t y);
    // Empties the slot (every field 0), so it reads as never used.
    void remove(Thing thing);
    void change(Thing thing, const Fields& after);
    // For a change already shown in the tables (a drag): records before -> after.
    void change_from(Thing thing, const Fields& before, const Fields& after);

    // Writes fields into the tables without a step of history: a drag in progress.
    static void show(Thing thing, const Fields& fields);

    bool undo();
    bool redo();

    // Grows with every change, undo and redo: whatever is drawn from the
    // level is made again when it moves.
    uint64_t version() const { return version_; }

    // What the level maker should know: things the game will not draw, a
    // file of another length than the game's.
    std::vector<std::string> notices() const;

private:
    struct Step {
        Thing thing;
        Fields before;
        Fields after;
        uint64_t id;
        std::string comment;  // the text's comment on a thing this step removed, which goes with it
    };

    // The comment at the end of the thing's line in the text, taken off it or put back.
    std::string take_comment(Thing thing);
    void put_comment(Thing thing, const std::string& comment);

    uint64_t last_step_id() const { return done_.empty() ? 0 : done_.back().id; }

    std::string path_;
    LevelForm form_ = LevelForm::level_file;
    bool keep_original_ = false;  // the text on disk holds what a save would lose
    std::string kept_original_;
    std::vector<std::string> text_mistakes_;
    TextNotes notes_;  // a text's header and comments, which its saves keep
    std::vector<Step> done_;
    std::vector<Step> undone_;
    uint64_t next_id_ = 1;
    uint64_t saved_id_ = 0;
    uint64_t version_ = 0;
    std::optional<uint64_t> file_bytes_;  // none for a new file
};
