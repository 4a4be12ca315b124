// The level document: records in and out of the world tables, the history, saving.
#include "level_document.h"

#include <cerrno>
#include <sys/stat.h>

#include "graphics/scene.h"
#include "level_files.h"
#include "safe_file.h"
#include "world/level_file.h"
#include "world/world.h"

namespace {

template <typename Record, std::size_t N>
Fields fields_from(const Record& record, const std::array<RecordField<Record>, N>& table)
{
    Fields fields{};
    for (std::size_t i = 0; i < N; ++i)
        fields[i] = record.*table[i].member;
    return fields;
}

template <typename Record, std::size_t N>
void fields_into(Record& record, const Fields& fields, const std::array<RecordField<Record>, N>& table)
{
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

int32_t used_past_drawn(Kind kind)
{
    int32_t count = 0;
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
    saved_id_ = 0;
    ++version_;
    struct stat info {};
    if (stat(path.c_str(), &info) != 0 && errno == ENOENT) {
        reset_world();
        file_bytes_.reset();
        return {};
    }
    uint64_t bytes = 0;
    std::string error = load_level_file(path, bytes);
    file_bytes_ = bytes;
    return error;
}

std::string LevelDocument::save()
{
    std::string error = write_file_safely(path_, write_level);
    if (error.empty()) {
        saved_id_ = last_step_id();
        file_bytes_ = level_file_bytes;
    }
    return error;
}

bool LevelDocument::unsaved() const
{
    return last_step_id() != saved_id_;
}

std::optional<Thing> LevelDocument::place(Kind kind, int32_t image_or_type, int32_t x, int32_t y)
{
    std::optional<int32_t> slot = lowest_free_slot(kind);
    if (!slot)
        return std::nullopt;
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
    show(thing, after);
    if (before == after)
        return;
    done_.push_back({thing, before, after, next_id_++});
    undone_.clear();
    ++version_;
}

void LevelDocument::show(Thing thing, const Fields& fields)
{
    switch (thing.kind) {
    case Kind::platform:
        fields_into(platforms[thing.slot], fields, platform_fields);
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
    undone_.push_back(step);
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
    done_.push_back(step);
    ++version_;
    return true;
}

std::vector<std::string> LevelDocument::notices() const
{
    std::vector<std::string> notices;
    const int32_t platforms_past = used_past_drawn(Kind::platform);
    const int32_t enemies_past = used_past_drawn(Kind::enemy);
    const auto counted = [](int32_t n, const char* one, const char* many) {
        return std::to_string(n) + " " + (n == 1 ? one : many);
    };
    std::string past;
    if (platforms_past > 0)
        past = counted(platforms_past, "platform", "platforms");
    if (enemies_past > 0)
        past += (past.empty() ? "" : " and ") + counted(enemies_past, "enemy", "enemies");
    if (!past.empty())
        notices.push_back(past + " past slot " + std::to_string(drawn_slots) + ": the game does not draw "
                          + (platforms_past + enemies_past == 1 ? "it" : "them"));
    if (file_bytes_ && *file_bytes_ != level_file_bytes)
        notices.push_back("the file is " + std::to_string(*file_bytes_) + " bytes, not "
                          + std::to_string(level_file_bytes) + "; saving writes the full length");
    return notices;
}
