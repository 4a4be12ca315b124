// SPDX-License-Identifier: GPL-3.0-or-later
// Choosing SDL's video driver for our windows before SDL can fall back to the terminal.
#include "window_driver.h"

#include <SDL.h>

#include <cstdlib>
#include <string_view>

namespace {

// Settles SDL's driver through the environment before SDL starts, and asks afterwards which one it
// took. A driver already named is left alone; otherwise DISPLAY goes before WAYLAND_DISPLAY, so
// x11 wins where both are set.
constexpr std::string_view desktop_drivers[] = {"x11", "dga", "wayland"};

bool set_in_environment(const char* name)
{
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0';
}

}  // namespace

std::string window_driver_problem()
{
    if (set_in_environment("SDL_VIDEODRIVER"))
        return {};
    if (set_in_environment("DISPLAY")) {
        // The 1 overwrites a variable that is there but empty, which counts as not set.
        setenv("SDL_VIDEODRIVER", "x11", 1);
        return {};
    }
    if (set_in_environment("WAYLAND_DISPLAY")) {
        setenv("SDL_VIDEODRIVER", "wayland", 1);
        return {};
    }
    return "no display to open a window on: DISPLAY is not set (SDL_VIDEODRIVER names a driver to use instead)";
}

bool desktop_driver_in_use()
{
    // Stays empty, and so matches none, while SDL has no video driver running.
    char name[32] = "";
    SDL_VideoDriverName(name, sizeof name);
    for (std::string_view driver : desktop_drivers)
        if (driver == name)
            return true;
    return false;
}
