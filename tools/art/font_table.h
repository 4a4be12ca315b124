// SPDX-License-Identifier: GPL-3.0-or-later
// The font of the sprite sources written out as a C++ source, the glyph table
// of tools/kit, so our programs letter their windows like the game's art.
#pragma once

#include <string>

#include "sprite_source.h"

// Throws SourceError when a printable character has no glyph or a glyph is not
// a full cell; false when the file cannot be written.
bool write_font_table(const SpriteSet& art, const std::string& path);
