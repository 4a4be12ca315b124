// Where the player's own game folder lives and where the build or the install
// put the default one; shared by the launcher and the key helper.
#pragma once

#include <filesystem>

// $XDG_DATA_HOME/ledgeshot, else ~/.local/share/ledgeshot (an unset, empty or
// relative XDG_DATA_HOME is ignored); empty when there is no home either.
std::filesystem::path player_folder();

// The default game folder beside the running program: PREFIX/share/ledgeshot
// once installed, BUILD/game in the build tree; empty when neither holds one.
std::filesystem::path default_folder();

// The folder the running program sits in, where the game sits too.
std::filesystem::path program_folder();
