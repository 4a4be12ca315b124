// Finding the game folders from the environment and from /proc/self/exe.
#include "game_folder.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// Finds folders by trying sources in order and returns an empty path when none will do, so callers
// test for empty. Paths from the environment or the user database count only when absolute. The
// default folder is looked for relative to the running program and must hold a config.cfg.
fs::path absolute_from(const char* value) {
    if (value == nullptr || value[0] != '/') return {};
    return value;
}

fs::path home_folder() {
    if (fs::path home = absolute_from(std::getenv("HOME")); !home.empty()) return home;
    const passwd* entry = getpwuid(getuid());
    return entry != nullptr ? absolute_from(entry->pw_dir) : fs::path{};
}

bool holds_game(const fs::path& folder) {
    std::error_code ignored;
    return fs::is_regular_file(folder / "config.cfg", ignored);
}

}  // namespace

fs::path player_folder() {
    if (fs::path data = absolute_from(std::getenv("XDG_DATA_HOME")); !data.empty()) return data / "ledgeshot";
    const fs::path home = home_folder();
    return home.empty() ? home : home / ".local/share/ledgeshot";
}

fs::path program_folder() {
    std::error_code error;
    // The link names the executable itself, so the result does not depend on the working directory
    // or on how the program was started.
    const fs::path self = fs::read_symlink("/proc/self/exe", error);
    return error ? fs::path{} : self.parent_path();
}

fs::path default_folder() {
    const fs::path here = program_folder();
    if (here.empty()) return {};
    for (const fs::path& candidate : {here / LEDGESHOT_DATA_FROM_BIN, here / "game"})
        if (holds_game(candidate)) return candidate.lexically_normal();
    return {};
}
