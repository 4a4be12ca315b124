// SPDX-License-Identifier: GPL-3.0-or-later
// Reading level files, sniffing text, and loading a game folder's pictures.
#include "level_files.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <optional>
#include <vector>

#include "graphics/images.h"
#include "level_check.h"
#include "level_text.h"
#include "safe_file.h"
#include "world/level_file.h"
#include "world/world.h"

namespace {

// This much text at its start tells a level's text form from a level file.
constexpr std::size_t text_sniff_bytes = 4096;

// Bytes from 0x80 up pass, so UTF-8 letters count as text; a zero byte, other control codes and
// delete do not.
bool is_text_byte(unsigned char c)
{
    constexpr unsigned char delete_code = 0x7f;
    return c == '\t' || c == '\n' || c == '\r' || (c >= ' ' && c != delete_code);
}

// Only words the message: callers must already have found text with holds_text.
std::string text_is_no_level_file(const std::string& path)
{
    return path + " is a level's text form, not a level file: build it first (ledgeshot-level build " + path
           + " OUT.map)";
}

std::string no_level(const std::string& path)
{
    return path
           + " is neither a level file nor a level's text form: nothing in it is a platform, an enemy or a"
             " mask of the game's";
}

// The level file's bytes into the tables; the error says why they are no level.
std::string read_level_bytes(const std::string& path, uint64_t& file_bytes)
{
    // Callers tell success by the empty string alone. The world is cleared only once the file has
    // opened, so a path that cannot be opened leaves the tables as they were, while a later
    // failure leaves them cleared or partly filled.
    std::FILE* file = nullptr;
    if (std::string error = open_regular_file(path, file, file_bytes); !error.empty())
        return error;
    reset_world();
    read_level(file);
    // The stream's error flag has to be read before fclose, which ends the stream's life.
    bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed)
        return file_error(path, "cannot read");
    return holds_no_level() ? no_level(path) : std::string{};
}

std::string with_line(const std::string& path, const char* what, const TextError& error)
{
    return error.line > 0 ? path + ":" + std::to_string(error.line) + ": " + what + error.message
                          : path + ": " + what + error.message;
}

}  // namespace

std::string load_level_file(const std::string& path, uint64_t& file_bytes)
{
    // Sniffing comes first so that a text gets the hint to build it instead of being read as
    // records.
    if (holds_text(path))
        return text_is_no_level_file(path);
    return read_level_bytes(path, file_bytes);
}

// The file stays open at its start in `in` while holds_text and read_level_bytes open the path
// again for themselves, so the text reader still begins at the first byte. Each early return has
// to close `in` itself.
TextLoad load_level_text(const std::string& path)
{
    TextLoad load;
    std::FILE* in = nullptr;
    uint64_t bytes = 0;
    if (load.error = open_regular_file(path, in, bytes); !load.error.empty())
        return load;
    // The size is checked before any of the content is read.
    if (bytes > text_level_limit) {
        std::fclose(in);
        load.error = path + " is " + std::to_string(bytes) + " bytes, more than the "
                     + std::to_string(text_level_limit) + " a level's text may be: not read";
        return load;
    }
    // Bytes that are no level either are read as text, whose errors then
    // say where (a stray zero byte in a text gets its line).
    if (bytes > 0 && !holds_text(path) && read_level_bytes(path, bytes).empty()) {
        // The trial read succeeded and filled the tables, so they are cleared again before the
        // file is refused.
        std::fclose(in);
        reset_world();
        load.error = path + " is a level file, not a level's text form: 'ledgeshot-level dump " + path
                     + "' prints its text";
        return load;
    }
    // Needed even after a failed trial read, which may have left records behind that would mix
    // with the text's.
    reset_world();
    TextRead text = read_level_text(in);
    std::fclose(in);
    load.notes = std::move(text.notes);
    for (const TextError& error : text.errors)
        load.mistakes.push_back(with_line(path, "", error));
    // Reaching the limit is taken to mean the reader gave up there, so the list may not be
    // complete.
    if (text.errors.size() >= text_error_limit)
        load.mistakes.push_back(path + ": too many errors, stopped reading");
    // Warnings past the limit are counted, not listed: three over the limit give the full list and
    // then "3 more warnings".
    for (std::size_t i = 0; i < text.warnings.size() && i < text_error_limit; ++i)
        load.warnings.push_back(with_line(path, "warning: ", text.warnings[i]));
    if (text.warnings.size() > text_error_limit)
        load.warnings.push_back(path + ": " + std::to_string(text.warnings.size() - text_error_limit)
                                + " more warnings");
    return load;
}

TextLoad load_either_level(const std::string& path, LevelForm& form, uint64_t& file_bytes)
{
    // A file that is empty or cannot be opened does not hold text, so it takes the level file
    // path, and an open error is reported from there. file_bytes is set only on that path; a text
    // leaves it as it was.
    form = holds_text(path) ? LevelForm::text : LevelForm::level_file;
    if (form == LevelForm::text)
        return load_level_text(path);
    TextLoad load;
    load.error = read_level_bytes(path, file_bytes);
    return load;
}

bool holds_text(const std::string& path)
{
    std::FILE* file = nullptr;
    uint64_t bytes = 0;
    if (!open_regular_file(path, file, bytes).empty())
        return false;
    // Only the bytes really read are judged. Without the resize, a file shorter than the buffer
    // would be tested with the vector's zero bytes at its end and fail as text.
    std::vector<unsigned char> start(text_sniff_bytes);
    std::size_t read = std::fread(start.data(), 1, start.size(), file);
    std::fclose(file);
    start.resize(read);
    return read > 0 && std::all_of(start.begin(), start.end(), is_text_byte);
}

std::string load_game_pictures(const std::string& game_dir)
{
    // Checked while still in the caller's folder, so a wrong game folder is named before the
    // working folder changes.
    struct stat info {};
    if (stat((game_dir + "/images").c_str(), &info) != 0 || !S_ISDIR(info.st_mode))
        return game_dir + ": no images folder here (--game names the game folder)";
    // The way back is stored before leaving, because game_dir may be relative and cannot be undone
    // from inside.
    std::vector<char> here(4096);
    if (getcwd(here.data(), here.size()) == nullptr)
        return "cannot tell the working folder";
    if (chdir(game_dir.c_str()) != 0)
        return game_dir + ": cannot enter";
    // The result is kept, not returned at once, so that the working folder is restored whether or
    // not the pictures loaded. The working folder belongs to the whole process, so other code
    // using relative paths must not run in between.
    std::optional<PictureFailure> failure = load_images();
    if (chdir(here.data()) != 0)
        return "cannot return to the working folder";
    // The failing path is relative to the game folder, hence the prefix.
    if (failure)
        return game_dir + "/" + failure->path + ": missing, or not a picture the game can load";
    return {};
}
