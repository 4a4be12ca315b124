// SPDX-License-Identifier: GPL-3.0-or-later
// Finding the game folders from the environment and from /proc/self/exe, and
// filling the player's one from the defaults without replacing anything.
#include "game_folder.h"

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <system_error>

#include "safe_file.h"

namespace fs = std::filesystem;

namespace {

// Locates the player's folder and the defaults that sit near the running program, then adds,
// restores or compares files between the two. A folder taken from the environment counts only when
// it is absolute, and an empty path stands for nothing found. Adding and resetting both put files
// in place through place_copy, which gives way to whatever is already there. A reset therefore has
// to move a changed copy aside before the default can go in.
fs::path absolute_from(const char* value)
{
    if (value == nullptr || value[0] != '/')
        return {};
    return value;
}

fs::path home_folder()
{
    if (fs::path home = absolute_from(std::getenv("HOME")); !home.empty())
        return home;
    // Reached when HOME is unset, empty or relative; the account's own entry is held to the same
    // absolute-path rule.
    const passwd* entry = getpwuid(getuid());
    return entry != nullptr ? absolute_from(entry->pw_dir) : fs::path{};
}

bool holds_game(const fs::path& folder)
{
    // An empty message from the check means config.cfg passed, and that one file marks a folder as
    // holding the game.
    return check_regular_file(folder / "config.cfg").empty();
}

}  // namespace

fs::path player_folder()
{
    if (fs::path data = absolute_from(std::getenv("XDG_DATA_HOME")); !data.empty())
        return data / "ledgeshot";
    const fs::path home = home_folder();
    return home.empty() ? home : home / ".local/share/ledgeshot";
}

fs::path program_folder()
{
    std::error_code error;
    // The kernel's link names the real executable, so a program started through a symlink still
    // finds the files installed beside it.
    const fs::path self = fs::read_symlink("/proc/self/exe", error);
    return error ? fs::path{} : self.parent_path();
}

std::string doc_path(const std::string& installed, const std::string& in_source)
{
    const fs::path here = program_folder();
    if (here.empty())
        return in_source + " of the source";
    // A Debian package has the longer docs compressed.
    const fs::path doc = (here / LEDGESHOT_DOC_FROM_BIN / installed).lexically_normal();
    // The plain file is preferred; the name with .gz added is tried only when that one is absent.
    for (const fs::path& file : {doc, fs::path(doc.string() + ".gz")}) {
        std::error_code error;
        if (fs::is_regular_file(file, error))
            return file.string();
    }
    return in_source + " of the source";
}

fs::path default_folder()
{
    const fs::path here = program_folder();
    if (here.empty())
        return {};
    for (const fs::path& candidate : {here / LEDGESHOT_DATA_FROM_BIN, here / "game"})
        if (holds_game(candidate))
            return candidate.lexically_normal();
    return {};
}

namespace {

bool exists_at_all(const fs::path& path)
{
    std::error_code ignored;
    // The link itself is looked at, not its target, so a dangling link counts as present. So does
    // a path that cannot be examined, which keeps callers from writing there.
    return fs::symlink_status(path, ignored).type() != fs::file_type::not_found;
}

// A default is written to a temporary name first and linked into place: a
// file cut short never poses as the player's, and a file that appears
// meanwhile is never replaced. False when the place was taken.
bool place_copy(const fs::path& from, const fs::path& to)
{
    fs::create_directories(to.parent_path());
    bool taken = false;
    // Cleared so that a failure below cannot report a stale errno; EIO stands in when the copy
    // fails without setting one.
    errno = 0;
    if (std::string error = copy_new_file(from, to, taken); !error.empty())
        throw fs::filesystem_error(error, to, std::error_code(errno != 0 ? errno : EIO, std::generic_category()));
    return !taken;
}

bool same_bytes(const fs::path& a, const fs::path& b)
{
    std::ifstream one(a, std::ios::binary), other(b, std::ios::binary);
    if (!one || !other)
        return false;
    // With both ends given, equal also compares lengths, so a file that is merely the start of the
    // other differs.
    return std::equal(std::istreambuf_iterator<char>(one), std::istreambuf_iterator<char>(),
                      std::istreambuf_iterator<char>(other), std::istreambuf_iterator<char>());
}

// A size is looked at before any byte, so a huge file of the player's is never read.
bool unlike_default(const fs::path& target, const fs::path& source)
{
    std::error_code error;
    // The link test comes first because is_regular_file follows links and would accept a link to a
    // regular file.
    if (fs::is_symlink(target, error) || !fs::is_regular_file(target, error))
        return true;
    const auto size = fs::file_size(target, error);
    // The first error is tested before the second file_size call, which would clear it.
    return error || size != fs::file_size(source, error) || error || !same_bytes(target, source);
}

// True when nothing at `target` differs from the defaults: a file with the
// default's bytes, or a folder holding only such files (some may be missing).
bool holds_only_defaults(const fs::path& target, const fs::path& source)
{
    std::error_code error;
    // A link is the player's own doing even if it leads to identical bytes, so a reset keeps it as
    // a backup.
    if (fs::is_symlink(target, error))
        return false;
    if (!fs::is_directory(target, error))
        return fs::is_regular_file(target, error) && same_bytes(target, source);
    if (!fs::is_directory(source, error))
        return false;
    for (auto entry = fs::recursive_directory_iterator(target, error);
         !error && entry != fs::recursive_directory_iterator(); entry.increment(error)) {
        if (entry->is_directory() && !entry->is_symlink())
            continue;
        // A file the defaults lack has no counterpart to open, so same_bytes is false and the
        // whole folder counts as changed.
        if (!entry->is_regular_file() || entry->is_symlink()
            || !same_bytes(entry->path(), source / entry->path().lexically_relative(target)))
            return false;
    }
    // A walk that broke off proves nothing about the rest, so the folder is treated as changed.
    return !error;
}

}  // namespace

std::vector<fs::path> add_missing_defaults(const fs::path& defaults, const fs::path& folder)
{
    std::vector<fs::path> added;
    fs::create_directories(folder);
    for (const auto& entry : fs::recursive_directory_iterator(defaults)) {
        // Folders are skipped because place_copy makes the parents a file needs; a default folder
        // with no files in it is not created.
        if (!entry.is_regular_file())
            continue;
        const fs::path relative = entry.path().lexically_relative(defaults);
        const fs::path target = folder / relative;
        // A file that turns up between the test and the copy makes place_copy return false, and so
        // is not listed as added.
        if (!exists_at_all(target) && place_copy(entry.path(), target))
            added.push_back(relative);
    }
    return added;
}

fs::path reset_default(const fs::path& defaults, const fs::path& folder, const fs::path& file)
{
    const fs::path relative = file.lexically_normal();
    std::error_code ignored;
    const fs::path source = defaults / relative;
    const bool whole_folder = fs::is_directory(source, ignored);
    // Checked after normalising, when any ".." left in a relative path stands at its front:
    // "images/../input.cfg" passes as "input.cfg", while "images/../../x" becomes "../x" and is
    // refused.
    if (relative.empty() || relative == "." || relative.is_absolute() || *relative.begin() == ".."
        || !(whole_folder || check_regular_file(source).empty()))
        throw std::invalid_argument(file.string() + " is not one of the default files");
    const fs::path target = folder / relative;
    fs::path backup;
    if (exists_at_all(target) && !holds_only_defaults(target, source)) {
        backup = target.string() + ".bak";
        // With FILE.bak and FILE.bak2 both taken, the loop stops at FILE.bak3.
        for (int n = 2; exists_at_all(backup); ++n)
            backup = target.string() + ".bak" + std::to_string(n);
        // Renamed before the default is written, so if the copy then throws, the player's version
        // is still there under the backup name.
        fs::rename(target, backup);
    }
    // When nothing was renamed, a folder only gains its missing files, and a file already holding
    // the default's bytes is left as it is.
    if (whole_folder)
        add_missing_defaults(source, target);
    else
        place_copy(source, target);
    return backup;
}

std::vector<fs::path> files_unlike_defaults(const fs::path& defaults, const fs::path& folder)
{
    std::vector<fs::path> unlike;
    std::error_code error;
    // A failure to open or advance the walk ends it quietly, and the files found so far are still
    // returned.
    for (auto entry = fs::recursive_directory_iterator(defaults, error);
         !error && entry != fs::recursive_directory_iterator(); entry.increment(error)) {
        if (!entry->is_regular_file())
            continue;
        const fs::path relative = entry->path().lexically_relative(defaults);
        if (exists_at_all(folder / relative) && unlike_default(folder / relative, entry->path()))
            unlike.push_back(relative);
    }
    const auto read_by_sdl = [](const fs::path& file) {
        return file.extension() == ".bmp" || file.extension() == ".wav";
    };
    std::sort(unlike.begin(), unlike.end(), [&](const fs::path& a, const fs::path& b) {
        // When just one of the two is a picture or sound it goes first, so "images/plat1.bmp"
        // precedes "config.cfg"; otherwise the paths decide.
        return read_by_sdl(a) != read_by_sdl(b) ? read_by_sdl(a) : a < b;
    });
    return unlike;
}
