// SPDX-License-Identifier: GPL-3.0-or-later
// A scenery's files: sceneries/NAME/*.bmp to images/, sounds/music-NAME.wav
// to the level's music.
#include "scenery_files.h"

#include <algorithm>
#include <system_error>

#include "audio/sounds.h"

namespace fs = std::filesystem;

namespace {

// Lists the files a scenery lends to a run, as pairs of paths, and copies nothing itself. A name
// that passes plain_name picks the folder to look through, regular sifts what is there, and the
// tune comes last, after the sorted pictures and only if there are some.
constexpr char images_folder[] = "images";

bool plain_name(const std::string& name)
{
    return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-';
    });
}

// symlink_status does not follow links, so a link to a file does not count; nor does a file that
// cannot be looked at.
bool regular(const fs::path& file)
{
    std::error_code failure;
    return fs::is_regular_file(fs::symlink_status(file, failure));
}

}  // namespace

std::vector<SceneryFile> scenery_files(const fs::path& defaults, const std::string& name)
{
    std::vector<SceneryFile> files;
    if (!plain_name(name))
        return files;
    const fs::path set = fs::path(sceneries_folder) / name;
    std::error_code failure;
    // A missing folder sets failure and leaves the list empty.
    for (fs::directory_iterator entry(defaults / set, failure), end; !failure && entry != end; entry.increment(failure))
        if (entry->path().extension() == ".bmp" && regular(entry->path()))
            files.push_back({set / entry->path().filename(), fs::path(images_folder) / entry->path().filename()});
    std::sort(files.begin(), files.end(), [](const SceneryFile& a, const SceneryFile& b) { return a.from < b.from; });
    if (files.empty())
        return files;
    const fs::path tune = fs::path(sounds_folder) / (std::string(scenery_music_prefix) + name + ".wav");
    if (regular(defaults / tune))
        files.push_back({tune, fs::path(sounds_folder) / (std::string(level_music) + ".wav")});
    return files;
}
