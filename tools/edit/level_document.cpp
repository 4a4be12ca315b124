// SPDX-License-Identifier: GPL-3.0-or-later
// The level document: records in and out of the world tables, the history, saving.
#include "level_document.h"

#include <cerrno>
#include <cstdlib>
#include <sys/stat.h>

#include <filesystem>
#include <string_view>
#include <utility>

#include "graphics/scene.h"
#include "level_files.h"
#include "level_text.h"
#include "safe_file.h"
#include "world/level_file.h"
#include "world/world.h"

namespace {

template <typename Record, std::size_t N>
Fields fields_from(const Record& record, const std::array<RecordField<Record>, N>& table)
{
    // Every field starts at 0, so those past the end of a shorter table stay 0. That lets records
    // of one kind be compared as whole arrays, as change_from does.
    Fields fields{};
    for (std::size_t i = 0; i < N; ++i)
        fields[i] = record.*table[i].member;
    return fields;
}

template <typename Record, std::size_t N>
void fields_into(Record& record, const Fields& fields, const std::array<RecordField<Record>, N>& table)
{
    // Only the table's N fields are written; for a platform or mask the rest of the array is
    // ignored.
    for (std::size_t i = 0; i < N; ++i)
        record.*table[i].member = fields[i];
}

// The field that marks a slot as used: a platform's or mask's image, an enemy's type.
std::size_t marker_field(Kind kind)
{
    switch (kind) {
    case Kind::platform: return field_index(platform_fields, platform_marker);
    case Kind::enemy: return field_index(enemy_fields, enemy_marker);
    case Kind::mask: return field_index(mask_fields, mask_marker);
    }
    return 0;
}

LevelForm form_for_name(const std::string& path)
{
    // The ending is compared with case, so "a.txt" is a text and "a.TXT" a level file.
    return path.ends_with(".txt") ? LevelForm::text : LevelForm::level_file;
}

// The level maker's own header and comments, else a line saying who wrote it.
bool write_text(std::FILE* out, const TextNotes& notes)
{
    if (notes.opening.empty())
        std::fputs("# Ledgeshot level, written by ledgeshot-edit\n", out);
    write_level_text(out, notes);
    // The stream remembers an earlier failed write, so one check at the end covers the header and
    // the records.
    return std::ferror(out) == 0;
}

FileWriter writer_for(LevelForm form, const TextNotes& notes)
{
    if (form == LevelForm::level_file)
        return FileWriter(write_level);
    // The writer holds a reference to the notes, which must live until it has run.
    return [&notes](std::FILE* out) { return write_text(out, notes); };
}

// The text a save would write for the tables as they are.
std::string own_text(const TextNotes& notes)
{
    char* bytes = nullptr;
    std::size_t size = 0;
    std::FILE* out = open_memstream(&bytes, &size);
    if (out == nullptr)
        return {};
    write_text(out, notes);
    // Closing the memory stream brings bytes and size up to date, so it must come before they are
    // read. The buffer is then ours to free.
    std::fclose(out);
    std::string text(bytes, size);
    std::free(bytes);
    return text;
}

// Never more than a level's text may be, and a byte to tell a larger file.
std::string file_bytes_of(const std::string& path)
{
    std::FILE* in = nullptr;
    uint64_t bytes = 0;
    if (!open_regular_file(path, in, bytes).empty())
        return {};
    std::string text;
    char buffer[4096];
    // The limit is tested before each read, so the loop ends after the block that passes it, or at
    // the end of the file.
    for (std::size_t got; text.size() <= text_level_limit && (got = std::fread(buffer, 1, sizeof buffer, in)) > 0;)
        text.append(buffer, got);
    std::fclose(in);
    return text;
}

// Copies the file to the first free PATH.bak, PATH.bak2, ...; sets where.
std::string keep_copy(const std::string& path, std::string& where)
{
    for (int n = 1;; ++n) {
        where = path + ".bak" + (n == 1 ? "" : std::to_string(n));
        bool taken = false;
        // Goes round again only when the name was taken: with PATH.bak there, the next try is
        // PATH.bak2. Any other error ends the search and goes back to the caller.
        if (std::string error = copy_new_file(path, where, taken); !error.empty() || !taken)
            return error;
    }
}

int32_t used_past_drawn(Kind kind)
{
    int32_t count = 0;
    // Slots count from 1, so slot_count is itself the last slot and is included.
    for (int32_t slot = drawn_slots + 1; slot <= slot_count(kind); ++slot)
        count += holds_something({kind, slot}) ? 1 : 0;
    return count;
}

}  // namespace

int32_t slot_count(Kind kind)
{
    switch (kind) {
    case Kind::platform: return platform_slots;
    case Kind::enemy: return enemy_slots;
    case Kind::mask: return mask_slots;
    }
    return 0;
}

Fields fields_of(Thing thing)
{
    switch (thing.kind) {
    case Kind::platform: return fields_from(platforms[thing.slot], platform_fields);
    case Kind::enemy: return fields_from(enemies[thing.slot], enemy_fields);
    case Kind::mask: return fields_from(masks[thing.slot], mask_fields);
    }
    return {};
}

Fields fields_of(const Enemy& enemy)
{
    return fields_from(enemy, enemy_fields);
}

bool holds_something(Thing thing)
{
    return fields_of(thing)[marker_field(thing.kind)] != 0;
}

std::optional<int32_t> lowest_free_slot(Kind kind)
{
    // Holes are filled first: with slots 1, 2 and 4 in use, this gives 3.
    for (int32_t slot = 1; slot <= slot_count(kind); ++slot)
        if (!holds_something({kind, slot}))
            return slot;
    return std::nullopt;
}

std::string LevelDocument::open(const std::string& path)
{
    path_ = path;
    done_.clear();
    undone_.clear();
    // An empty history has last step id 0, so a level just opened counts as saved. next_id_ is not
    // set back, so ids do not repeat within one document.
    saved_id_ = 0;
    ++version_;
    text_mistakes_.clear();
    keep_original_ = false;
    kept_original_.clear();
    notes_ = {};
    struct stat info {};
    // Only a file that does not exist starts an empty level. Other failures of stat go on to the
    // loader, which reports what it finds.
    if (stat(path.c_str(), &info) != 0 && errno == ENOENT) {
        reset_world();
        form_ = form_for_name(path);
        file_bytes_.reset();
        return {};
    }
    uint64_t bytes = 0;
    TextLoad load = load_either_level(path, form_, bytes);
    if (form_ == LevelForm::text) {
        file_bytes_.reset();
        text_mistakes_ = std::move(load.mistakes);
        // An error from the loader is kept; the general message is used only when the mistakes are
        // all there is to report.
        if (load.error.empty() && !text_mistakes_.empty())
            load.error = path + " has mistakes in its text: mend them, or build it with ledgeshot-level";
        notes_ = std::move(load.notes);
        // Compares the file with what a save would write now, so the tables and notes_ must be
        // loaded first. Any difference, even in spacing alone, means the first save keeps a copy.
        keep_original_ = file_bytes_of(path) != own_text(notes_);
    } else {
        file_bytes_ = bytes;
    }
    return load.error;
}

std::string LevelDocument::open_as_new(const std::string& from, const std::string& path)
{
    std::string error = open(from);
    // The level is read under its old name first, and the document then turns to the new one. A
    // later save writes to path in the form its name asks for, and the text at from needs no
    // backup.
    if (error.empty()) {
        path_ = path;
        form_ = form_for_name(path);
        keep_original_ = false;
    }
    return error;
}

std::string LevelDocument::save()
{
    kept_original_.clear();
    // The copy is made before the target is touched. If it fails, save stops here with
    // keep_original_ still set, so the next save tries again. A file that has gone since it was
    // opened leaves nothing to copy.
    if (form_ == LevelForm::text && keep_original_) {
        struct stat info {};
        if (stat(path_.c_str(), &info) == 0) {
            if (std::string error = keep_copy(path_, kept_original_); !error.empty())
                return error + "; nothing was saved";
        }
        keep_original_ = false;
    }
    std::string error = write_file_safely(path_, writer_for(form_, notes_));
    if (error.empty()) {
        // Marks this point of the history as the saved one, only after the write worked.
        saved_id_ = last_step_id();
        if (form_ == LevelForm::level_file)
            file_bytes_ = level_file_bytes;
    }
    return error;
}

std::string LevelDocument::save_as(const std::string& path)
{
    const LevelForm form = form_for_name(path);
    bool taken = false;
    // The document takes the new path and form only after the file is written. After an error or a
    // taken name it still belongs to its old file, with its unsaved state unchanged.
    if (std::string error = write_new_file(path, writer_for(form, notes_), taken); !error.empty())
        return error;
    if (taken)
        return path + " is there already: choose another name";
    path_ = path;
    form_ = form;
    keep_original_ = false;
    kept_original_.clear();
    saved_id_ = last_step_id();
    if (form == LevelForm::level_file)
        file_bytes_ = level_file_bytes;
    else
        file_bytes_.reset();
    return {};
}

bool LevelDocument::unsaved() const
{
    // Compares ids, not the number of steps. Saved after step 2, an undo leaves 1 on top and reads
    // as unsaved, and a redo brings back 2 and reads as saved. A new change after the undo gets id
    // 3, so it is unsaved although there are two steps again.
    return last_step_id() != saved_id_;
}

std::optional<Thing> LevelDocument::place(Kind kind, int32_t image_or_type, int32_t x, int32_t y)
{
    std::optional<int32_t> slot = lowest_free_slot(kind);
    if (!slot)
        return std::nullopt;
    // Fields not set here stay 0. The marker must not be 0, or the slot would still read as free
    // and be handed out again.
    Fields fields{};
    fields[field_x] = x;
    fields[field_y] = y;
    fields[marker_field(kind)] = image_or_type;
    Thing thing{kind, *slot};
    change(thing, fields);
    return thing;
}

std::optional<Thing> LevelDocument::copy(Thing thing, int32_t x, int32_t y)
{
    std::optional<int32_t> slot = lowest_free_slot(thing.kind);
    if (!slot)
        return std::nullopt;
    // Takes every field, so a copied enemy keeps its hit points and patrol; only the position
    // differs. The text's comment stays with the first thing.
    Fields fields = fields_of(thing);
    fields[field_x] = x;
    fields[field_y] = y;
    Thing copied{thing.kind, *slot};
    change(copied, fields);
    return copied;
}

void LevelDocument::remove(Thing thing)
{
    change(thing, Fields{});
}

void LevelDocument::change(Thing thing, const Fields& after)
{
    change_from(thing, fields_of(thing), after);
}

void LevelDocument::change_from(Thing thing, const Fields& before, const Fields& after)
{
    // The tables are written even when nothing changed, but then no step is recorded, so a drag
    // back to its start leaves nothing to undo. before must come from the caller, since after a
    // drag the tables no longer hold it.
    show(thing, after);
    if (before == after)
        return;
    // A thing removed takes its comment along, so a new one in its slot does not get it.
    const bool removed = before != Fields{} && after == Fields{};
    done_.push_back({thing, before, after, next_id_++, removed ? take_comment(thing) : std::string{}});
    // A new change starts from the present state, so the steps undone earlier no longer fit and
    // are dropped.
    undone_.clear();
    ++version_;
}

void LevelDocument::show(Thing thing, const Fields& fields)
{
    switch (thing.kind) {
    case Kind::platform:
        fields_into(platforms[thing.slot], fields, platform_fields);
        // Platforms alone need this call after their table is written. Every change, undo and redo
        // writes through show, so none of them has to make it.
        note_platforms_written();
        break;
    case Kind::enemy: fields_into(enemies[thing.slot], fields, enemy_fields); break;
    case Kind::mask: fields_into(masks[thing.slot], fields, mask_fields); break;
    }
}

bool LevelDocument::undo()
{
    if (done_.empty())
        return false;
    Step step = done_.back();
    done_.pop_back();
    show(step.thing, step.before);
    // The step has a comment only if it removed a commented thing; for other steps the text is
    // empty and put_comment does nothing.
    put_comment(step.thing, step.comment);
    undone_.push_back(step);
    // The version goes up on an undo as well, never back, so a view that compares versions notices
    // it.
    ++version_;
    return true;
}

bool LevelDocument::redo()
{
    if (undone_.empty())
        return false;
    Step step = undone_.back();
    undone_.pop_back();
    show(step.thing, step.after);
    take_comment(step.thing);
    done_.push_back(step);
    ++version_;
    return true;
}

namespace {

// These words must match the kind in the text's records, since take_comment and put_comment find a
// record by kind and slot.
std::string_view kind_word(Kind kind)
{
    switch (kind) {
    case Kind::platform: return "platform";
    case Kind::enemy: return "enemy";
    case Kind::mask: return "mask";
    }
    return {};
}

}  // namespace

std::string LevelDocument::take_comment(Thing thing)
{
    for (PlacedRecord& record : notes_.records)
        if (record.kind == kind_word(thing.kind) && record.slot == thing.slot)
            return std::exchange(record.comment, {});
    return {};
}

void LevelDocument::put_comment(Thing thing, const std::string& comment)
{
    for (PlacedRecord& record : notes_.records)
        if (record.kind == kind_word(thing.kind) && record.slot == thing.slot && !comment.empty())
            record.comment = comment;
}

std::vector<std::string> LevelDocument::notices() const
{
    std::vector<std::string> notices;
    const int32_t platforms_past = used_past_drawn(Kind::platform);
    const int32_t enemies_past = used_past_drawn(Kind::enemy);
    const auto counted = [](int32_t n, const char* one, const char* many) {
        return std::to_string(n) + " " + (n == 1 ? one : many);
    };
    // Joins the two counts, leaving out a zero: 2 platforms and 1 enemy give "2 platforms and 1
    // enemy past slot ...". "it" is used only when the sum is 1.
    std::string past;
    if (platforms_past > 0)
        past = counted(platforms_past, "platform", "platforms");
    if (enemies_past > 0)
        past += (past.empty() ? "" : " and ") + counted(enemies_past, "enemy", "enemies");
    if (!past.empty())
        notices.push_back(past + " past slot " + std::to_string(drawn_slots) + ": the game does not draw "
                          + (platforms_past + enemies_past == 1 ? "it" : "them"));
    if (keep_original_)
        notices.push_back("a level's text: saving numbers its records and keeps its comments, and this text as "
                          + std::filesystem::path(path_).filename().string() + ".bak");
    // file_bytes_ is empty for a text and for a level whose file does not exist yet, so neither
    // gets this notice. A save as a level file sets it to the full length, which ends the notice.
    if (file_bytes_ && *file_bytes_ != level_file_bytes)
        notices.push_back("the file is " + std::to_string(*file_bytes_) + " bytes, not "
                          + std::to_string(level_file_bytes) + "; saving writes the full length");
    return notices;
}
