// SPDX-License-Identifier: GPL-3.0-or-later
// Checking the player's map1.map, and building a text found there into place.
#include "player_level.h"

#include <cerrno>
#include <sys/stat.h>

#include "front_levels.h"
#include "level_check.h"
#include "level_files.h"
#include "safe_file.h"
#include "world/level_file.h"

namespace fs = std::filesystem;

namespace {

std::string bytes_of(const fs::path& file)
{
    std::FILE* in = nullptr;
    uint64_t bytes = 0;
    if (!open_regular_file(file.string(), in, bytes).empty())
        return {};
    std::string text(bytes, '\0');
    text.resize(std::fread(text.data(), 1, text.size(), in));
    std::fclose(in);
    return text;
}

PlayerLevel refused(std::string why)
{
    return {std::move(why), {}};
}

// map1.map holds a text: its words go to map1.txt (or are there already),
// then the level it describes is written over map1.map. The words name the
// files as they stand in the folder, where the command is to be run.
PlayerLevel build_in_place(const fs::path& folder, const fs::path& map, const fs::path& text)
{
    const std::string build = "ledgeshot-level build " + text.filename().string() + " " + map.filename().string()
                              + " in " + folder.string();
    const std::string what = map.filename().string() + " is a level's text";
    const TextLoad load = load_level_text(map.string());
    if (!load.good()) {
        std::string first = load.error.empty() ? load.mistakes.front() : load.error;
        if (first.starts_with(map.string() + ":"))
            first = "line " + first.substr(map.string().size() + 1);
        return refused(what + " with a mistake (" + first + "): move it to " + text.filename().string()
                       + ", mend it and run " + build);
    }
    bool taken = false;
    if (std::string error = copy_new_file(map.string(), text.string(), taken); !error.empty())
        return refused(what + " that could not be kept as " + text.filename().string() + " (" + error + "): run "
                       + build);
    if (taken && bytes_of(text) != bytes_of(map))
        return refused(what + ", and " + text.filename().string()
                       + " beside it holds other words: keep the one to play as " + text.filename().string()
                       + " and run " + build);
    if (std::string error = write_file_safely(map.string(), write_level, {text.string()}); !error.empty())
        return refused(what + " that could not be built into place (" + error + "): run " + build);
    return {{},
            map.filename().string() + " was a level's text: it is built into a level file, its words kept as "
                + text.filename().string()};
}

}  // namespace

PlayerLevel ready_player_level(const fs::path& folder)
{
    const fs::path map = folder / "map1.map";
    struct stat info {};
    if (stat(map.c_str(), &info) != 0 && errno == ENOENT)
        return {};  // the game makes an empty one
    PlayerLevel ready;
    if (holds_text(map.string()))
        ready = build_in_place(folder, map, folder / "map1.txt");
    if (!ready.problem.empty())
        return ready;
    // The game reads a short file as the level it starts with and the rest
    // empty, and leaves an empty one behind itself: only what is in it counts.
    std::string problem;
    if (std::error_code ignored; fs::file_size(map, ignored) < level_file_bytes && !holds_text(map.string())) {
        uint64_t bytes = 0;
        problem = load_level_file(map.string(), bytes);
        if (const CheckResult checked = check_level(level_file_bytes); problem.empty() && !checked.findings.empty())
            problem = checked.findings.front();
    } else {
        problem = load_checked_level(map);
    }
    if (!problem.empty())
        ready.problem = problem.starts_with(map.string()) ? problem : map.string() + ": " + problem;
    return ready;
}
