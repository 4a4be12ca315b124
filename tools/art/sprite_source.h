// SPDX-License-Identifier: GPL-3.0-or-later
// The sprite sources: a palette of one-character colours, then named grids
// of those characters. The format is described in data/sprites/README.md.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "canvas.h"

// Any fault in a source, with its file and line.
struct SourceError {
    std::string message;
};

struct SpriteSet {
    std::map<std::string, Canvas> pictures;           // written out as NAME.bmp
    std::map<std::string, Canvas> parts;              // pieces the scenery is built from
    std::map<char, std::vector<std::string>> glyphs;  // the pixel font, '#' is ink
};

// Reads every source file, then paints every grid; throws SourceError.
SpriteSet read_sprite_sources(const std::vector<std::string>& paths);
