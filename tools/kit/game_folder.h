// SPDX-License-Identifier: GPL-3.0-or-later
// Where the player's own game folder lives and where the build or the install
// put the default one; shared by the launcher, ledgeshot-bind and the other programs.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

// $XDG_DATA_HOME/ledgeshot, else ~/.local/share/ledgeshot (an unset, empty or
// relative XDG_DATA_HOME is ignored); empty when there is no home either.
std::filesystem::path player_folder();

// The default game folder beside the running program: PREFIX/share/ledgeshot
// once installed, BUILD/game in the build tree; empty when neither holds one.
std::filesystem::path default_folder();

// Where the help texts send a reader: `installed` in the doc folder beside
// the running program (PREFIX/share/doc/ledgeshot, wherever PREFIX is), else,
// from the build tree, `in_source` of the source. A compressed one
// (FILE.gz, as Debian packages have them) counts.
std::string doc_path(const std::string& installed, const std::string& in_source);

// The folder the running program sits in, where the game sits too.
std::filesystem::path program_folder();

// Copies every file of `defaults` that `folder` lacks into it, keeping the
// subfolders; a file (or anything else) already there is never touched.
// Returns the files added, relative to the folder; throws
// std::filesystem::filesystem_error, with the system's reason, when one
// cannot be added.
std::vector<std::filesystem::path> add_missing_defaults(const std::filesystem::path& defaults,
                                                        const std::filesystem::path& folder);

// Puts the default `file` (relative, e.g. "input.cfg" or "images/plat1.bmp",
// or a whole subfolder such as "images") back into `folder`, first renaming
// the player's one to the first free FILE.bak, FILE.bak2, ...; returns that
// backup's path, empty when there was nothing to keep (no file, or only the
// defaults' own bytes there). Throws
// std::invalid_argument for a file that is not one of the defaults,
// std::runtime_error when it cannot be done.
std::filesystem::path reset_default(const std::filesystem::path& defaults, const std::filesystem::path& folder,
                                    const std::filesystem::path& file);

// The default files whose copy in `folder` is not the default's (other
// bytes, or no regular file; a missing copy is not counted), relative to the
// folder, the likeliest to have stopped the game first: pictures and sounds,
// which SDL's own readers take, then the rest, each by name.
std::vector<std::filesystem::path> files_unlike_defaults(const std::filesystem::path& defaults,
                                                         const std::filesystem::path& folder);
