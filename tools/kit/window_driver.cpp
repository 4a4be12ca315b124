// Choosing SDL's video driver for our windows before SDL can fall back to the terminal.
#include "window_driver.h"

#include <cstdlib>

namespace {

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
        setenv("SDL_VIDEODRIVER", "x11", 1);
        return {};
    }
    if (set_in_environment("WAYLAND_DISPLAY")) {
        setenv("SDL_VIDEODRIVER", "wayland", 1);
        return {};
    }
    return "no display to open a window on: DISPLAY is not set (SDL_VIDEODRIVER names a driver to use instead)";
}
