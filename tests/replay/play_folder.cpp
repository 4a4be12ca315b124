// Copying a game folder into a fresh scratch folder, with standard C++ only.
#include "play_folder.h"

#include <random>
#include <system_error>

namespace fs = std::filesystem;

PlayFolder::PlayFolder(const fs::path& game_dir, const fs::path& map)
{
    std::random_device random;
    std::error_code failure;
    for (int attempt = 0; attempt < 100 && path_.empty(); ++attempt) {
        fs::path candidate = fs::temp_directory_path(failure) / ("ledgeshot-play-" + std::to_string(random()));
        if (!failure && fs::create_directory(candidate, failure))
            path_ = candidate;
    }
    if (path_.empty()) {
        error_ = "cannot make a scratch folder";
        return;
    }
    for (const char* name : {"config.cfg", "input.cfg"}) {
        if (!fs::copy_file(game_dir / name, path_ / name, failure)) {
            error_ = "cannot copy " + (game_dir / name).string() + ": " + failure.message();
            return;
        }
    }
    fs::copy(game_dir / "images", path_ / "images", fs::copy_options::recursive, failure);
    if (failure) {
        error_ = "cannot copy " + (game_dir / "images").string() + ": " + failure.message();
        return;
    }
    const fs::path level = map.empty() ? game_dir / "map1.map" : map;
    if (!fs::copy_file(level, path_ / "map1.map", failure))
        error_ = "cannot copy " + level.string() + ": " + failure.message();
}

PlayFolder::~PlayFolder()
{
    std::error_code ignored;
    if (!path_.empty())
        fs::remove_all(path_, ignored);
}
