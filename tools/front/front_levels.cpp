// SPDX-License-Identifier: GPL-3.0-or-later
// Finding, naming, checking and drawing the levels of the Levels page.
#include "front_levels.h"

#include <algorithm>
#include <cstdio>
#include <system_error>

#include "canvas.h"
#include "level_check.h"
#include "level_files.h"
#include "level_goal.h"
#include "level_render.h"
#include "level_text.h"
#include "safe_file.h"
#include "world/level_file.h"
#include "world/world.h"

namespace fs = std::filesystem;

namespace {

// The first finding alone stands for the whole check, and an empty string means there was none,
// which list_levels takes as playable.
std::string first_finding(const CheckResult& result)
{
    return result.findings.empty() ? std::string{} : result.findings.front();
}

// Draws whatever the level tables hold, so it has to follow a load_checked_level that found no
// problem. Each Picture frees its surface on every way out.
Picture thumbnail_of_tables()
{
    const Rendered rendered = render_level();
    Picture full(rendered.picture);
    if (!full)
        return nullptr;
    // The smaller ratio keeps both sides inside the box: a 2800 by 240 picture gives 0.1 and 0.2,
    // so 0.1 is used and the result is 280 by 24.
    const double zoom = std::min(static_cast<double>(thumbnail_width) / full->w,
                                 static_cast<double>(thumbnail_height) / full->h);
    return Picture(shrunk(full.get(), zoom));
}

bool is_level_name(const fs::path& file)
{
    return file.extension() == ".map" || file.extension() == ".txt";
}

}  // namespace

fs::path pack_folder(const fs::path& defaults)
{
    if (defaults.empty())
        return {};
    // With an error code, a missing folder tests false instead of throwing, and the next name is
    // tried.
    std::error_code error;
    for (const char* name : {"ledgeshot-levels", "levels"})
        if (const fs::path folder = defaults.parent_path() / name; fs::is_directory(folder, error))
            return folder;
    return {};
}

LevelHeader level_header_of(const fs::path& text)
{
    std::FILE* file = nullptr;
    uint64_t bytes = 0;
    if (!open_regular_file(text.string(), file, bytes).empty())
        return {};
    LevelHeader header = read_level_header(file);
    std::fclose(file);
    return header;
}

std::string load_checked_level(const fs::path& file)
{
    const std::string path = file.string();
    if (file.extension() == ".txt") {
        std::FILE* in = nullptr;
        uint64_t bytes = 0;
        if (std::string error = open_regular_file(path, in, bytes); !error.empty())
            return error;
        // list_levels loads one level after another into the same tables, so a text is read only
        // after a reset.
        reset_world();
        const TextRead read = read_level_text(in);
        std::fclose(in);
        if (!read.errors.empty())
            return "line " + std::to_string(read.errors.front().line) + ": " + read.errors.front().message;
        return first_finding(check_level(level_file_bytes));
    }
    uint64_t bytes = 0;
    if (std::string error = load_level_file(path, bytes); !error.empty())
        return error;
    // Asked only once the load has passed, so that a text saved under a .map name gets a message
    // of its own.
    if (holds_text(path))
        return "a level's text, not a level file";
    return first_finding(check_level(bytes));
}

std::vector<ListedLevel> list_levels(const std::vector<fs::path>& folders, bool thumbnails)
{
    std::vector<ListedLevel> levels;
    for (const fs::path& folder : folders) {
        std::error_code error;
        std::vector<fs::path> files;
        for (const fs::directory_entry& entry : fs::directory_iterator(folder, error))
            if (is_level_name(entry.path()))
                files.push_back(entry.path());
        // A directory is walked in no set order; sorting inside the loop keeps the folders
        // themselves in the order given.
        std::sort(files.begin(), files.end());
        for (const fs::path& file : files) {
            fs::path text = file;
            text.replace_extension(".txt");
            fs::path map = file;
            map.replace_extension(".map");
            // A text beside its level file only names it.
            if (file.extension() == ".txt" && std::find(files.begin(), files.end(), map) != files.end())
                continue;
            // The header comes from the .txt even when the entry is a .map: a.map beside a.txt is
            // listed once, under the name a.txt gives.
            LevelHeader header = level_header_of(text);
            ListedLevel level;
            level.file = file;
            level.name = header.name.empty() ? file.stem().string() : header.name;
            level.about = header.about;
            level.problem = load_checked_level(file);
            level.scenery = header.scenery;
            // The goal and the thumbnail are taken from the level just loaded, so both must come
            // before the next file replaces the tables.
            if (level.problem.empty())
                level.goal = level_goal(header.goal);
            if (thumbnails && level.problem.empty())
                level.thumbnail = thumbnail_of_tables();
            levels.push_back(std::move(level));
        }
    }
    return levels;
}
