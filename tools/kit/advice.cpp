// SPDX-License-Identifier: GPL-3.0-or-later
// The launcher's plain words, from the system's error codes and from the
// game's own picture lines (whose openings the game's image loader declares).
#include "advice.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <string_view>

#include "graphics/images.h"

namespace {

// Turns three kinds of failure into text: a system error code, the game's last printed line, and
// the signal that ended it. plain_reason and what_to_do look up the same table through row_for, so
// a reason and its advice come from one row. The trouble functions fill what, command and remedy
// together, and leave the command empty when they have no file to put back.
constexpr char launcher[] = "ledgeshot";

struct ReasonRow {
    int code;
    const char* reason;
    const char* to_do;
};

constexpr ReasonRow reasons[] = {
    {EACCES, "permission denied", "Check who owns the folder, or set XDG_DATA_HOME to a folder of your own."},
    {EPERM, "permission denied", "Check who owns the folder, or set XDG_DATA_HOME to a folder of your own."},
    {EROFS, "the disk is read-only", "Set XDG_DATA_HOME to a folder on a disk you can write."},
    {ENOSPC, "the disk is full", "Make room on the disk and start again."},
    {EDQUOT, "your disk quota is used up", "Make room in your home folder and start again."},
    {EIO, "the disk could not be read or written", "The disk may be failing: copy what you need to keep."},
    {ENOTDIR, "a file stands where a folder should be", "Move that file away and start again."},
    {EEXIST, "something else is already there", "Move it away and start again."},
    {ENAMETOOLONG, "the name is too long", "Set XDG_DATA_HOME to a shorter path."},
};

const ReasonRow* row_for(const std::error_code& error)
{
    // The table holds errno values; the same number in another category would mean a different
    // error, so other categories find no row.
    if (error.category() != std::generic_category() && error.category() != std::system_category())
        return nullptr;
    for (const ReasonRow& row : reasons)
        if (row.code == error.value())
            return &row;
    return nullptr;
}

// The game's name of a picture ("images\plat3.bmp") as the player's folder has it.
std::string folder_path(std::string name)
{
    for (char& c : name)
        if (c == '\\')
            c = '/';
    return name;
}

std::string reset_command(const std::string& file)
{
    return std::string(launcher) + " --reset " + file;
}

// Named in full up to this many; the first is the one the command puts back.
constexpr size_t named_suspects = 3;

}  // namespace

std::string plain_reason(const std::error_code& error)
{
    if (const ReasonRow* row = row_for(error))
        return row->reason;
    // Codes without a row use the system's own message, its first letter made small so it reads on
    // within a sentence like the table's reasons.
    std::string reason = error.message();
    if (!reason.empty() && reason[0] >= 'A' && reason[0] <= 'Z')
        reason[0] = static_cast<char>(reason[0] - 'A' + 'a');
    return reason;
}

std::string what_to_do(const std::error_code& error)
{
    const ReasonRow* row = row_for(error);
    return row != nullptr ? row->to_do : "";
}

GameTrouble game_trouble(const std::string& line)
{
    const std::string_view said = line;
    const std::string keeps = "puts the default back and keeps yours as ";
    for (std::string_view opening : {std::string_view(file_picture_message), std::string_view(enemy_picture_message)}) {
        // The line must go on past the opening, or there is no file name to build a command from;
        // a bare opening falls through to the general answer at the end.
        if (said.starts_with(opening) && said.size() > opening.size()) {
            // What follows the opening is the picture's name: "images\plat3.bmp" becomes
            // "images/plat3.bmp", and the command "ledgeshot --reset images/plat3.bmp".
            const std::string file = folder_path(line.substr(opening.size()));
            return {"The picture " + file + " is missing or broken.", reset_command(file), keeps + file + ".bak"};
        }
    }
    if (said == player_picture_message)
        return {"A picture of the player (images/vantu1.bmp to vantu16.bmp) is missing or broken.",
                reset_command("images"), "puts every default picture back and keeps yours as images.bak"};
    // Must come before the last return, which would otherwise quote an empty line.
    if (said.empty())
        return {"The game could not open its window with the video mode in config.cfg, or there is no display.",
                reset_command("config.cfg"), keeps + "config.cfg.bak"};
    return {"The game stopped with: " + line, "", "try starting it again from a terminal to see more"};
}

bool crash_signal(int signal)
{
    return signal != SIGINT && signal != SIGTERM && signal != SIGHUP;
}

GameTrouble crash_trouble(int signal, const std::vector<std::filesystem::path>& suspects)
{
    // strsignal may give null, in which case the message shows the number alone.
    const char* name = strsignal(signal);
    std::string what = "The game stopped unexpectedly (signal " + std::to_string(signal)
                       + (name != nullptr ? ", " + std::string(name) : "") + ").";
    // With no changed file to suspect there is nothing to reset, so the command stays empty. Past
    // this point front() is valid.
    if (suspects.empty())
        return {what + " Every file of your game folder is the default one.", "",
                "try starting it again from a terminal to see more"};
    const std::string first = suspects.front().string();
    if (suspects.size() == 1) {
        what += " It was likely reading " + first + ", which is not the default file.";
    } else {
        what += " It was likely reading one of your own files: ";
        // With five suspects, the first three are named, then " and 2 more."; with three or fewer
        // the list ends in a full stop.
        for (size_t i = 0; i < suspects.size() && i < named_suspects; ++i)
            what += (i == 0 ? "" : ", ") + suspects[i].string();
        what += suspects.size() > named_suspects ? " and " + std::to_string(suspects.size() - named_suspects) + " more."
                                                 : ".";
    }
    // However many are named, the command resets just the first, so the caller's order, likeliest
    // first, decides which file that is.
    return {what, reset_command(first), "puts the default back and keeps yours as " + first + ".bak"};
}
