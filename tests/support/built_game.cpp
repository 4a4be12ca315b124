// SPDX-License-Identifier: GPL-3.0-or-later
// The build tree a test program runs in, and the game folder the build made there.
#include "support/built_game.h"

#include <cstdio>
#include <cstdlib>
#include <optional>

#include "graphics/images.h"

namespace fs = std::filesystem;

fs::path build_dir() { return fs::canonical("/proc/self/exe").parent_path().parent_path(); }

void load_built_pictures()
{
    const fs::path before = fs::current_path();
    fs::current_path(build_dir() / "game");
    if (const std::optional<PictureFailure> failure = load_images()) {
        std::fprintf(stderr, "%s\n", failure->line.c_str());
        std::exit(1);  // every test of such a program needs the whole set
    }
    fs::current_path(before);
}
