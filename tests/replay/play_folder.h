// SPDX-License-Identifier: GPL-3.0-or-later
// A private copy of a game folder to play in, so a replay or a recording
// never touches the folder it came from. Removed when it goes out of scope.
#pragma once

#include <filesystem>
#include <string>

class PlayFolder {
public:
    // Copies config.cfg, input.cfg, pad.cfg (when it has one) and images/ from game_dir, and map1.map
    // from map (or from game_dir when map is empty). ok() tells whether it worked.
    PlayFolder(const std::filesystem::path& game_dir, const std::filesystem::path& map);
    ~PlayFolder();
    PlayFolder(const PlayFolder&) = delete;
    PlayFolder& operator=(const PlayFolder&) = delete;

    bool ok() const { return error_.empty(); }

    // What the game changed in the folder: each file whose bytes differ from
    // where it was copied from, and each file added or removed. Empty when
    // nothing changed.
    std::string changes() const;
    const std::string& error() const { return error_; }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path game_dir_;
    std::filesystem::path level_;
    std::filesystem::path path_;
    std::string error_;
};
