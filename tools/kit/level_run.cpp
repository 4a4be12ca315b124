// SPDX-License-Identifier: GPL-3.0-or-later
// Filling a run's folder from the player's game folder and reading its result.
#include "level_run.h"

#include <stdlib.h>

#include <system_error>

#include "audio/sounds.h"
#include "safe_file.h"
#include "scenery_files.h"
#include "world/level_file.h"

namespace fs = std::filesystem;

namespace {

// A folder of the pictures folder (images/, sounds/) linked whole, or, when
// the level's scenery puts files in it, a folder of links to each file with
// the scenery's own standing in for the plain ones. Nothing is written through.
std::string link_folder(const fs::path& folder, const RunSource& source, const fs::path& name,
                        const std::vector<SceneryFile>& scenery)
{
    std::error_code error;
    const fs::path from = fs::absolute(source.pictures / name, error);
    if (!fs::is_directory(from, error))
        return {};
    std::vector<SceneryFile> here;
    for (const SceneryFile& file : scenery)
        if (*file.to.begin() == name)
            here.push_back(file);
    if (here.empty()) {
        fs::create_directory_symlink(from, folder / name, error);
        return error ? (folder / name).string() + ": " + error.message() : std::string{};
    }
    fs::create_directory(folder / name, error);
    for (auto entry = fs::directory_iterator(from, error); !error && entry != fs::directory_iterator();
         entry.increment(error))
        fs::create_symlink(entry->path(), folder / name / entry->path().filename(), error);
    for (const SceneryFile& file : here) {
        if (error)
            break;
        fs::remove(folder / file.to, error);
        fs::create_symlink(fs::absolute(source.pictures / file.from, error), folder / file.to, error);
    }
    return error ? (folder / name).string() + ": " + error.message() : std::string{};
}

}  // namespace

std::vector<fs::path> folder_settings(const fs::path& folder)
{
    std::vector<fs::path> found;
    for (const char* name : run_settings_files)
        if (check_regular_file((folder / name).string()).empty())
            found.push_back(folder / name);
    return found;
}

std::string fill_run_folder(const fs::path& folder, const RunSource& source)
{
    // The folder is new and our own, so nothing can be in the way.
    bool taken = false;
    if (std::string error = write_new_file((folder / "map1.map").string(), write_level, taken); !error.empty())
        return error;
    const std::vector<SceneryFile> scenery = scenery_files(source.pictures, source.scenery);
    for (const char* name : {"images", sounds_folder})
        if (std::string error = link_folder(folder, source, name, scenery); !error.empty())
            return error;
    for (const fs::path& settings : source.settings)
        if (std::string failed = copy_new_file(settings.string(), (folder / settings.filename()).string(), taken);
            !failed.empty())
            return failed;
    if (source.goal) {
        const std::string text = run_file_text(*source.goal);
        const auto write = [&](std::FILE* file) { return std::fputs(text.c_str(), file) >= 0; };
        if (std::string failed = write_new_file((folder / run_file).string(), write, taken); !failed.empty())
            return failed;
    }
    return {};
}

std::optional<fs::path> make_run_folder()
{
    std::error_code error;
    fs::path base = fs::temp_directory_path(error);
    if (error)
        base = "/tmp";
    std::string pattern = (base / "ledgeshot-run-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr)
        return std::nullopt;
    return fs::path(pattern);
}

std::optional<RunTally> run_result(const fs::path& folder, const RunSource& source)
{
    if (!source.goal)
        return std::nullopt;
    return read_run_result((folder / source.goal->result).c_str());
}
