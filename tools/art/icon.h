// SPDX-License-Identifier: GPL-3.0-or-later
// The application icon for desktops: the sprite sources' icon part scaled to
// the sizes of the hicolor theme, written as PNG with the key colour clear,
// and as an SVG of its cells.
#pragma once

#include <string>

#include "sprite_source.h"

inline constexpr int icon_sizes[] = {32, 48, 64, 128, 192, 256, 512};  // the desktop's, and the page's too

// Writes OUTPUT_DIR/ledgeshot-SIZE.png for each size and OUTPUT_DIR/ledgeshot.svg; throws SourceError when
// the part is missing or does not scale to a size, false when a file cannot
// be written.
bool write_icons(const SpriteSet& art, const std::string& output_dir);
