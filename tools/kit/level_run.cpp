// SPDX-License-Identifier: GPL-3.0-or-later
// Filling a run's folder from the player's game folder and reading its result.
#include "level_run.h"

#include <stdlib.h>

#include <system_error>

#include "safe_file.h"
#include "world/level_file.h"

namespace fs = std::filesystem;

namespace {

// images/ linked whole, or, with a scenery, a folder of links to each
// picture where the scenery's own pictures stand in for the plain ones.
std::string link_pictures(const fs::path& folder, const RunSource& source)
{
    std::error_code error;
    const fs::path images = fs::absolute(source.pictures / "images", error);
    const fs::path scenery = source.scenery.empty() || source.scenery.find('/') != std::string::npos
                                 ? fs::path{}
                                 : fs::absolute(source.pictures / "sceneries" / source.scenery, error);
    if (scenery.empty() || !fs::is_directory(scenery, error)) {
        fs::create_directory_symlink(images, folder / "images", error);
        return error ? (folder / "images").string() + ": " + error.message() : std::string{};
    }
    fs::create_directory(folder / "images", error);
    for (const fs::path& from : {images, scenery})
        for (auto entry = fs::directory_iterator(from, error); !error && entry != fs::directory_iterator();
             entry.increment(error)) {
            const fs::path link = folder / "images" / entry->path().filename();
            fs::remove(link, error);
            fs::create_symlink(entry->path(), link, error);
        }
    return error ? (folder / "images").string() + ": " + error.message() : std::string{};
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
    if (std::string error = link_pictures(folder, source); !error.empty())
        return error;
    std::error_code error;
    if (const fs::path sounds = fs::absolute(source.pictures / "sounds", error); fs::is_directory(sounds, error)) {
        fs::create_directory_symlink(sounds, folder / "sounds", error);
        if (error)
            return (folder / "sounds").string() + ": " + error.message();
    }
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
