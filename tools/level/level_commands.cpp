// SPDX-License-Identifier: GPL-3.0-or-later
// The commands of ledgeshot-level, each reading its arguments, doing its one
// job and saying plainly what went wrong.
#include "level_commands.h"

#include <SDL.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <array>
#include <map>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string_view>

#include "game_folder.h"
#include "graphics/picture_set.h"
#include "graphics/scene.h"
#include "input/tokens.h"
#include "driver/video_settings.h"
#include "level_bounds.h"
#include "level_check.h"
#include "level_goal.h"
#include "level_files.h"
#include "level_link.h"
#include "level_reach.h"
#include "level_render.h"
#include "level_text.h"
#include "safe_file.h"
#include "world/level_file.h"
#include "world/world.h"

namespace {

// A string rather than a plain literal because doc_path's answer is joined in when the program
// starts.
const std::string main_help_text = std::string("usage: ledgeshot-level COMMAND ARGUMENTS\n"
                             "\n"
                             "  build LEVEL.txt OUT.map      make a level file from its text form (or a link)\n"
                             "  dump FILE.map                print a level file in the text form\n"
                             "  check FILE.map               list the values the game will not use as written\n"
                             "  render FILE.map OUT.bmp      draw the whole level (OUT.png for PNG)\n"
                             "  reach FILE.map               which platforms the character can stand on\n"
                             "  link FILE.map                print the level as a link to the web page\n"
                             "\n"
                             "'ledgeshot-level COMMAND --help' tells more. The text form is described\n"
                             "in ") + doc_path("docs/levels.md", "docs/levels.md") + ".\n";
// Points into main_help_text, so it must stay below that string, which is then built first, and
// the string must not change afterwards.
const char* const main_help = main_help_text.c_str();

constexpr char build_help[] = "usage: ledgeshot-level build LEVEL.txt OUT.map\n"
                              "       ledgeshot-level build LINK OUT.map\n"
                              "\n"
                              "Reads the text form of a level and writes the level file OUT.map.\n"
                              "Each error is reported with its line number; OUT.map is written only\n"
                              "when the whole text is good, and replaced in one step, so an existing\n"
                              "level is never lost or half written. A value that names no picture\n"
                              "(the game passes its slot over) is warned about but written as given.\n"
                              "A written level is summed up in one line. A level file is refused as\n"
                              "LEVEL.txt: 'dump' prints its text.\n"
                              "\n"
                              "LINK is a level's link (from 'link' or the web page's Share), or a file\n"
                              "holding one; it gives back the level's bytes. A cut or garbled link is\n"
                              "refused and OUT.map is not written.\n";

constexpr char dump_help[] = "usage: ledgeshot-level dump FILE.map\n"
                             "\n"
                             "Prints every slot of the level file that holds anything, with its slot\n"
                             "number and every non-zero field. 'build' of that text gives back the\n"
                             "same bytes for a file of the full length. A level's text form, or a file\n"
                             "that is neither, is refused.\n";

// Its numbers come from where the game keeps them, so the text follows them.
const std::string check_help = "usage: ledgeshot-level check FILE.map\n"
                               "\n"
                               "Lists, by slot, every value the game will not use as written: platform\n"
                               "images outside 0.."
                               + std::to_string(platform_pictures) + ", mask images outside 0.."
                               + std::to_string(mask_pictures)
                               + ", enemy types outside\n"
                                 "0.."
                               + std::to_string(enemy_kinds().size())
                               + ", facing or anim other than 0 or 1 on an enemy, and a file that is\n"
                                 "not "
                               + std::to_string(level_file_bytes)
                               + " bytes long. Exits with 1 when there is any; a clean level\n"
                                 "prints one line of what it holds. Notes (things beyond slot "
                               + std::to_string(drawn_slots)
                               + ", which\n"
                                 "the game never draws) do not change the exit code. A level's text form\n"
                                 "is not checked: 'build' it first.\n";

// The page address and the letter limit are taken from the constants the link command itself uses,
// so the help changes with them.
const std::string link_help = "usage: ledgeshot-level link FILE.map [--page URL]\n"
                              "\n"
                              "Prints the level as a link to the web page: the whole level, packed into\n"
                              "the part after '#', so opening the link plays it and no server ever sees\n"
                              "it. URL is where the page is published (default: "
                              + std::string(default_page_address)
                              + ", the\n"
                                "README's local server). 'build LINK OUT.map' turns the link back into\n"
                                "the same bytes. A level that 'check' finds values in is refused, as the\n"
                                "page would refuse to play it, and so is one whose link would be longer\n"
                                "than "
                              + std::to_string(link_code_limit) + " letters.\n";

constexpr char render_help[] = "usage: ledgeshot-level render FILE.map OUT.bmp [--game DIR]\n"
                               "\n"
                               "Draws the whole level onto one picture with the game's own pictures:\n"
                               "background, the floor line (yellow), the player where it comes to rest\n"
                               "from its start, platforms, enemies where the game's first update puts\n"
                               "them (a beetle stands on its platform), and masks. FILE.map may also be\n"
                               "a level's text form. Says what it wrote.\n"
                               "OUT ends in .bmp or .png (in any letter case). The pictures are\n"
                               "read from DIR/images, DIR being the game folder (default: the one beside\n"
                               "this program, PREFIX/share/ledgeshot once installed, BUILD/game in the build).\n";

// The conditions told here for --min-walls and --walls are tested at the end of reach, and the two
// have to be changed together.
constexpr char reach_help[] =
    "usage: ledgeshot-level reach FILE.map [--render OUT.png] [--min-walls N] [--walls N|header] [--game DIR]\n"
    "\n"
    "Finds, with the game's own player rules and picture sizes, where the\n"
    "character can go from its start, enemies left out: walking both ways,\n"
    "jumping with a direction held or not, steering in the air and walking\n"
    "off edges. Prints the platforms it can stand on and those it cannot, the\n"
    "x ranges of the floor line it can stand on, and the walls: places where\n"
    "the floor route going right ends and only a ledge leads on.\n"
    "Exits with 1 when a platform it must reach cannot be reached, when fewer\n"
    "walls than --min-walls stand on the floor line, or when the level is not\n"
    "what --walls asks; with 2 for a wrong command line.\n"
    "It also tells whether each end of the floor it reaches is closed by a wall,\n"
    "and how high a jump from anywhere it stands takes the character in the view\n"
    "of the game folder's config.cfg; the platforms past a closed end need not\n"
    "be reached. --walls N asks for a closed level: both ends closed, exactly N\n"
    "walls, and no jump off the top of the view; --walls header takes N from\n"
    "the '# walls: N' line of a level's text.\n"
    "--render draws the level as render does, with reachable platforms outlined\n"
    "in green, unreachable ones in red, the floor it reaches in green and the\n"
    "walls in orange. The pictures come from the game folder, as for render.\n"
    "FILE.map may also be a level's text form.\n";

bool wants_help(const std::vector<std::string>& args)
{
    for (const std::string& arg : args)
        if (arg == "--help" || arg == "-h")
            return true;
    return false;
}

constexpr char program[] = "ledgeshot-level";

// For a wrong command line, where report below is for work that failed. Both hand back the exit
// code, so a command can end with a single return.
int usage(std::FILE* err, const std::string& problem)
{
    return report_usage(err, program, problem);
}

int report(std::FILE* err, const std::string& message)
{
    return report_failure(err, program, message);
}

// The default folder beside the program; empty when there is none.
std::string default_game_dir()
{
    return default_folder().string();
}

// What a command is given: its file names, the game folder for render and
// reach, and the values of its other options.
struct Arguments {
    // In the order given. The commands index this without a test, because run_ledgeshot_level has
    // already compared the count with the command's row.
    std::vector<std::string> files;
    // Filled in for every command, and replaced by --game where that is taken. An empty name is
    // refused only in load_level_and_pictures, so commands without pictures work with no game
    // folder.
    std::string game_dir = default_game_dir();
    // Keyed by the option as typed, dashes included. An option given twice keeps its last value.
    std::map<std::string, std::string, std::less<>> options;
};

void print_lines(std::FILE* err, const std::vector<std::string>& lines)
{
    // Lines may quote a level's text or a file name, so they go through "%s", where a percent sign
    // in them is printed and not taken as a format.
    for (const std::string& line : lines)
        std::fprintf(err, "%s\n", line.c_str());
}

// A file small enough to hold a link, read whole; nullopt for anything else.
std::optional<std::string> read_small_file(const std::string& path)
{
    std::FILE* in = nullptr;
    uint64_t bytes = 0;
    if (!open_regular_file(path, in, bytes).empty())
        return std::nullopt;
    std::optional<std::string> text;
    // Twice the code limit leaves room for the page address and blanks around the code. The size
    // is tested before the buffer is made, so a huge file costs no memory.
    if (bytes <= 2 * link_code_limit) {
        text.emplace(bytes, '\0');
        // A read that comes up short counts as no text at all, and the file is still closed below.
        // An empty file gives an empty string, not nullopt.
        if (std::fread(text->data(), 1, text->size(), in) != text->size())
            text.reset();
    }
    std::fclose(in);
    return text;
}

// True when no file answers to the name: a link, however long, is no name of
// one (past NAME_MAX letters the system refuses even to look it up).
bool names_nothing(const std::string& path)
{
    // lstat looks at the name itself, so a symbolic link that leads nowhere still counts as
    // something. Other failures, such as a folder that may not be searched, do not show that the
    // name is free and give false.
    struct stat info {};
    return lstat(path.c_str(), &info) != 0 && (errno == ENOENT || errno == ENAMETOOLONG || errno == ENOTDIR);
}

// build's other source: a link on the command line or in a file.
int build_from_link(const std::string& link, const std::vector<std::string>& inputs, const std::string& map_path,
                    std::FILE* out, std::FILE* err)
{
    // The reset has to come before the read: what read_level_link puts in the tables is what
    // check_level, write_level and level_summary then work on.
    reset_world();
    if (std::string problem = read_level_link(link); !problem.empty())
        return report(err, problem + "; " + map_path + " was not written");
    // A link has no file length to judge, so the full length is passed. The findings are only
    // warnings here, and the level is written all the same.
    for (const std::string& finding : check_level(level_file_bytes).findings)
        std::fprintf(err, "ledgeshot-level: warning: %s\n", finding.c_str());
    // inputs names the file the link was read from, which must not be written over; it is empty
    // when the link stood on the command line.
    if (std::string error = write_file_safely(map_path, write_level, inputs); !error.empty())
        return report(err, error);
    std::fprintf(out, "%s: written: %s\n", map_path.c_str(), level_summary().c_str());
    return exit_ok;
}

// Tries its first argument in three ways: as a small file holding a link, as a link itself, and
// then as a level's text. The order matters, because a real file wins over a name that merely
// looks like a link.
int build(const Arguments& args, std::FILE* out, std::FILE* err)
{
    const std::string& text_path = args.files[0];
    const std::string& map_path = args.files[1];
    // No value means the file is absent, unreadable or too big for a link. A big file is then left
    // to the text loader, as is a small one that holds no link.
    if (std::optional<std::string> held = read_small_file(text_path)) {
        if (looks_like_link(*held))
            return build_from_link(*held, {text_path}, map_path, out, err);
    } else if (looks_like_link(text_path) && names_nothing(text_path)) {
        // Both tests above are needed: an existing file with a link-like name goes on to be read
        // as text.
        return build_from_link(text_path, {}, map_path, out, err);
    }
    const TextLoad text = load_level_text(text_path);
    // An error stops the build with its one message, mistakes are all printed before the refusal,
    // and warnings let the level be written.
    if (!text.error.empty())
        return report(err, text.error);
    if (!text.mistakes.empty()) {
        print_lines(err, text.mistakes);
        return report(err, map_path + " was not written");
    }
    print_lines(err, text.warnings);
    // Reached only when the text has no mistakes, so a bad text leaves an existing OUT.map as it
    // was.
    if (std::string error = write_file_safely(map_path, write_level, {text_path}); !error.empty())
        return report(err, error);
    std::fprintf(out, "%s: written: %s\n", map_path.c_str(), level_summary().c_str());
    return exit_ok;
}

int dump(const Arguments& args, std::FILE* out, std::FILE* err)
{
    const std::string& map_path = args.files[0];
    uint64_t bytes = 0;
    if (std::string error = load_level_file(map_path, bytes); !error.empty())
        return report(err, error);
    // The note goes to err so that out holds nothing but the level's text and can be sent straight
    // into a file.
    if (bytes != level_file_bytes)
        std::fprintf(err, "ledgeshot-level: note: %s is %llu bytes, not %zu; 'check' tells more\n", map_path.c_str(),
                     static_cast<unsigned long long>(bytes), level_file_bytes);
    std::string shown = map_path;  // kept on its comment line whatever the name holds
    // A line break in the name would end the comment early: for a file called "a", line break,
    // "b.map", the second half would stand as a line of the level's text.
    for (char& c : shown)
        c = (c == '\n' || c == '\r') ? '?' : c;
    std::fprintf(out, "# Ledgeshot level, dumped from %s\n", shown.c_str());
    write_level_text(out);
    // A stream keeps its error mark once set, so one look after the writing also catches a failure
    // recorded part way through.
    return std::ferror(out) ? report(err, "the text could not be written") : exit_ok;
}

int check(const Arguments& args, std::FILE* out, std::FILE* err)
{
    const std::string& map_path = args.files[0];
    uint64_t bytes = 0;
    if (std::string error = load_level_file(map_path, bytes); !error.empty())
        return report(err, error);
    // The real length is passed, unlike in link, so a short or long file is a finding here and
    // fails the check.
    CheckResult result = check_level(bytes);
    for (const std::string& finding : result.findings)
        std::fprintf(out, "%s: %s\n", map_path.c_str(), finding.c_str());
    for (const std::string& note : result.notes)
        std::fprintf(out, "%s: note: %s\n", map_path.c_str(), note.c_str());
    // Notes alone do not lead here. The findings themselves go to out and only their count to err,
    // so the list can be kept without the closing message.
    if (!result.findings.empty()) {
        std::fprintf(err, "ledgeshot-level: %s in %s the game will not use as written\n",
                     counted(static_cast<long long>(result.findings.size()), "value", "values").c_str(),
                     map_path.c_str());
        return exit_failed;
    }
    // Without findings the command ends with exit_ok, even when the level has no flag: that is
    // told as a note only.
    std::fprintf(out, "%s: ok: %s\n", map_path.c_str(), level_summary().c_str());
    // A run of the level is won at its flag; the front end and the page need one.
    if (const int32_t flag = flag_slot(); flag != 0)
        std::fprintf(out, "%s: goal: the flag at %d, %d\n", map_path.c_str(), masks[flag].x, masks[flag].y);
    else
        std::fprintf(out, "%s: note: no flag (mask 2): a run of it has no goal\n", map_path.c_str());
    return exit_ok;
}

int link(const Arguments& args, std::FILE* out, std::FILE* err)
{
    const std::string& map_path = args.files[0];
    std::string page = default_page_address;
    if (auto given = args.options.find("--page"); given != args.options.end())
        page = given->second;
    // The '#' is put between the address and the code when the link is printed, so one inside the
    // address would make the code start too early, and a blank would cut the link where it is
    // pasted. Tested before the file is opened.
    if (page.find('#') != std::string::npos || page.find_first_of(" \t\r\n") != std::string::npos)
        return usage(err, "--page takes the page's address, without blanks or '#'");
    uint64_t bytes = 0;
    if (std::string error = load_level_file(map_path, bytes); !error.empty())
        return report(err, error);
    // Comes before check_level, so that someone who gave a text is told to build it first and does
    // not get a list of findings about it.
    if (holds_text(map_path))
        return report(err, map_path + " is a level's text form, not a level file: build it first (" + program
                               + " build " + map_path + " OUT.map) and link OUT.map");
    // A file of another length is not refused, since the link is made from the loaded tables and
    // not from the file's own bytes.
    if (bytes != level_file_bytes)
        std::fprintf(err, "ledgeshot-level: note: %s is %llu bytes, not %zu; the link holds it as the game reads it\n",
                     map_path.c_str(), static_cast<unsigned long long>(bytes), level_file_bytes);
    // The full length is passed because the length was dealt with above; with the real one, a
    // short file would be refused for its length.
    const CheckResult result = check_level(level_file_bytes);
    if (!result.findings.empty()) {
        for (const std::string& finding : result.findings)
            std::fprintf(err, "%s: %s\n", map_path.c_str(), finding.c_str());
        return report(err, std::to_string(result.findings.size()) + " value(s) in " + map_path
                               + " the game will not use as written: no link made ('check' tells more)");
    }
    const std::string code = level_link_code();
    // The limit is on the code alone, without the page address, and a code of exactly the limit
    // still passes.
    if (code.size() > link_code_limit)
        return report(err, map_path + " is too large for a link: " + std::to_string(code.size())
                               + " letters, more than the " + std::to_string(link_code_limit)
                               + " a link may hold; send the file itself");
    std::fprintf(out, "%s#%s\n", page.c_str(), code.c_str());
    return exit_ok;
}

enum class PictureFormat { bmp, png };

// The format a picture's name asks for by its ending, in any letter case.
std::optional<PictureFormat> picture_format(const std::string& path)
{
    // Only the ending counts, so "Map.PNG" is a PNG. An empty path has no format, which reach
    // meets when --render is not given.
    const std::string name = lower_case_ascii(path);
    if (name.ends_with(".bmp"))
        return PictureFormat::bmp;
    if (name.ends_with(".png"))
        return PictureFormat::png;
    return std::nullopt;
}

// Shared by render and reach, so that both refuse a name in the same words.
std::string cannot_write_picture(const std::string& path)
{
    return "cannot write '" + path + "': the picture's name ends in .bmp or .png";
}

// Either form of the level, then the game folder's pictures; the text's
// findings go to err as build prints them.
// findings go to err as build prints them; a text's header comes back in header.
std::string load_level_and_pictures(const std::string& map_path, const std::string& game_dir, std::FILE* err,
                                    LevelHeader* header = nullptr)
{
    // The loader fills in form and bytes, but nothing here depends on them: both forms of a level
    // go on alike.
    LevelForm form{};
    uint64_t bytes = 0;
    const TextLoad load = load_either_level(map_path, form, bytes);
    if (!load.error.empty())
        return load.error;
    // Copied before the mistakes are looked at, so a caller must not use the header when this
    // function returns an error.
    if (header != nullptr)
        *header = load.notes.header;
    // Nothing is printed for an empty list. The mistakes go out one by one, and the returned
    // message only sums them up.
    print_lines(err, load.mistakes);
    if (!load.mistakes.empty())
        return map_path + " has errors in its text";
    print_lines(err, load.warnings);
    // Tested after the level has loaded, so faults in the level are told first, even when there is
    // no game folder.
    if (game_dir.empty())
        return "no game folder beside ledgeshot-level: name one with --game DIR";
    return load_game_pictures(game_dir);
}

// Writes the picture, never over the level it shows, and frees it.
std::string write_picture(SDL_Surface* picture, const std::string& path, PictureFormat format,
                          const std::string& map_path)
{
    // The level's own path is passed as an input, so naming the same file for the picture does not
    // destroy the level.
    std::string error = write_file_safely(path,
                                          [&](std::FILE* file) {
                                              return format == PictureFormat::png ? write_png(picture, file)
                                                                                  : write_bmp(picture, file);
                                          },
                                          {map_path});
    // Freed whether or not the writing worked. The caller gives the picture up with the call and
    // must not touch it afterwards.
    SDL_FreeSurface(picture);
    return error;
}

int render(const Arguments& args, std::FILE* out, std::FILE* err)
{
    const std::string& map_path = args.files[0];
    const std::string& picture_path = args.files[1];
    // Settled before anything is loaded, so a wrong ending is reported as a usage mistake without
    // reading the level or the pictures.
    const std::optional<PictureFormat> format = picture_format(picture_path);
    if (!format)
        return usage(err, cannot_write_picture(picture_path));
    if (std::string error = load_level_and_pictures(map_path, args.game_dir, err); !error.empty())
        return report(err, error);
    Rendered rendered = render_level();
    // Nothing has to be freed on this path, since there is no picture.
    if (rendered.picture == nullptr)
        return report(err, "no room for the picture");
    if (rendered.cut)
        std::fprintf(err,
                     "ledgeshot-level: note: the level is larger than %d x %d pixels; "
                     "the picture shows the part around the player's start\n",
                     render_width_limit, render_height_limit);
    // The size is copied now because write_picture frees the picture, and the closing line still
    // needs the numbers.
    const int w = rendered.picture->w;
    const int h = rendered.picture->h;
    if (std::string error = write_picture(rendered.picture, picture_path, *format, map_path); !error.empty())
        return report(err, error);
    std::fprintf(out, "%s: written: %d x %d pixels, %s\n", picture_path.c_str(), w, h, level_summary().c_str());
    return exit_ok;
}

// Slots 3 and 5 give "3, 5", and an empty list gives an empty string, which the wall lines in
// reach count on.
std::string list_of(const std::vector<int32_t>& slots)
{
    std::string text;
    for (int32_t slot : slots)
        text += (text.empty() ? "" : ", ") + std::to_string(slot);
    return text;
}

// An open side prints as dots and its number is not used. A span open to the left with right at
// 400, followed by one from 520 to 900, reads "x ... to 400; x 520 to 900".
std::string floor_text(const std::vector<FloorSpan>& floor)
{
    std::string text;
    for (const FloorSpan& span : floor) {
        text += text.empty() ? "x " : "; x ";
        text += span.open_left ? "..." : std::to_string(span.left);
        text += " to ";
        text += span.open_right ? "..." : std::to_string(span.right);
    }
    return text.empty() ? "none" : text;
}

// end is read only when the side is closed, because LevelBounds gives it a meaning only then.
std::string end_text(bool closed, int32_t end)
{
    return closed ? "closed at x " + std::to_string(end) : std::string("open");
}

// The screen the game folder's config.cfg asks for; the default folder's size without it.
constexpr int32_t default_screen_w = 640;
constexpr int32_t default_screen_h = 480;

// Goes through the shared video settings, which are reset before the config is read, so that
// earlier values cannot stand in for absent ones, and again afterwards, so that this config's
// values do not stay behind.
LevelBounds level_bounds(const LevelReach& reach, const std::string& game_dir)
{
    reset_video_settings();
    load_video_settings((game_dir + "/config.cfg").c_str());
    // Width and height are taken together or not at all: a config with width 800 and height 0
    // gives 640 x 480, not 800 x 480.
    const bool sized = video_width > 0 && video_height > 0;
    LevelBounds bounds = find_level_bounds(reach, sized ? video_width : default_screen_w,
                                           sized ? video_height : default_screen_h);
    reset_video_settings();
    return bounds;
}

// Tests the options, loads the level, searches, prints what was found, draws the picture if one is
// asked for, and only then settles the exit code. A level that fails still gets its full report
// and its picture.
int reach(const Arguments& args, std::FILE* out, std::FILE* err)
{
    const std::string& map_path = args.files[0];
    std::string picture_path;
    if (auto given = args.options.find("--render"); given != args.options.end())
        picture_path = given->second;
    // A count is never below 0, so without the option the last test cannot fail.
    long min_walls = 0;
    if (auto given = args.options.find("--min-walls"); given != args.options.end()) {
        char* end = nullptr;
        // strtol stops at the first character it cannot use, so end has to stand on the closing
        // zero: "3x" is refused. An empty value would pass that test as 0 and has a test of its
        // own. A number too large for long comes back as the largest long and fails the upper
        // limit.
        min_walls = std::strtol(given->second.c_str(), &end, 10);
        if (given->second.empty() || *end != '\0' || min_walls < 0 || min_walls > platform_slots)
            return usage(err, "--min-walls takes a whole number from 0 to " + std::to_string(platform_slots));
    }
    // A whole number, or "header": the count a level's text gives on its "# walls:" line.
    const auto whole_walls = [](const std::string& text) {
        // Everything refused comes back as -1, a typed "-2" included, so callers need only ask
        // whether the answer is below 0.
        char* end = nullptr;
        const long count = std::strtol(text.c_str(), &end, 10);
        return text.empty() || *end != '\0' || count < 0 || count > platform_slots ? -1 : count;
    };
    // Stays -1 when --walls is not given, which switches off the closed-level test at the end.
    long walls = -1;
    const auto walls_given = args.options.find("--walls");
    const bool walls_from_header = walls_given != args.options.end() && walls_given->second == "header";
    if (walls_given != args.options.end() && !walls_from_header) {
        walls = whole_walls(walls_given->second);
        if (walls < 0)
            return usage(err,
                         "--walls takes a whole number from 0 to " + std::to_string(platform_slots) + ", or header");
    }
    // Has no value when no picture is asked for, and that is a mistake only if a name was given.
    // The later *format is reached only with a name, so it always has a value there.
    const std::optional<PictureFormat> format = picture_format(picture_path);
    if (!picture_path.empty() && !format)
        return usage(err, cannot_write_picture(picture_path));
    LevelHeader header;
    if (std::string error = load_level_and_pictures(map_path, args.game_dir, err, &header); !error.empty())
        return report(err, error);
    // The count is set inside the condition, and only for --walls header. It has to wait until
    // here, because the header is known only once the level has loaded.
    if (walls_from_header && (walls = whole_walls(header.walls)) < 0)
        return report(err, map_path + " has no '# walls: N' line in its header for --walls header");
    // Comes after the pictures are loaded, since the search goes by their sizes.
    const LevelReach found = find_level_reach();
    const char* name = map_path.c_str();
    std::fprintf(out, "%s: reachable: %zu of %zu platforms\n", name, found.reachable.size(),
                 found.reachable.size() + found.unreachable.size());
    // Worked out before the unreachable platforms are listed, because each of those lines says
    // whether its platform lies past an end.
    const LevelBounds bounds = level_bounds(found, args.game_dir);
    for (int32_t slot : found.unreachable) {
        const bool past_end = std::find(bounds.past_ends.begin(), bounds.past_ends.end(), slot)
                              != bounds.past_ends.end();
        std::fprintf(out, "%s: unreachable: platform %d at x %d, y %d (image %d)%s\n", name, slot, platforms[slot].x,
                     platforms[slot].y, platforms[slot].image, past_end ? ", past an end" : "");
    }
    std::fprintf(out, "%s: floor line: %s\n", name, floor_text(found.floor).c_str());
    // Walls are numbered from 1 in the output. One without platforms prints two empty strings, so
    // its line ends after the x values.
    for (std::size_t i = 0; i < found.walls.size(); ++i) {
        const FloorWall& wall = found.walls[i];
        std::fprintf(out, "%s: wall %zu: going right the floor ends at x %d, and goes on from x %d%s%s\n", name, i + 1,
                     wall.left, wall.right, wall.platforms.empty() ? "" : "; platforms ",
                     list_of(wall.platforms).c_str());
    }
    std::fprintf(out, "%s: %s that only the ledges lead over\n", name,
                 counted(static_cast<long long>(found.walls.size()), "wall", "walls").c_str());
    std::fprintf(out, "%s: ends: left %s, right %s\n", name, end_text(bounds.left_closed, bounds.left_end).c_str(),
                 end_text(bounds.right_closed, bounds.right_end).c_str());
    // Slot 0 stands for the floor line. The string made for a platform lives until the whole
    // fprintf call is done, so its c_str may be used there but must not be kept in a variable.
    std::fprintf(out, "%s: highest jump: the player's top at y %d, from %s\n", name, bounds.highest_top,
                 bounds.highest_from == 0 ? "the floor line"
                                          : ("platform " + std::to_string(bounds.highest_from)).c_str());
    if (!bounds.out_of_view.empty())
        std::fprintf(out, "%s: out of view: a jump from %s %s goes off the top (%d frames at most)\n", name,
                     bounds.out_of_view.size() == 1 ? "platform" : "platforms", list_of(bounds.out_of_view).c_str(),
                     bounds.frames_out_of_view);
    // Goes to err and does not change the exit code by itself. The tests below still run on what
    // was found, so a platform may count as unreachable only because the search ended early.
    if (!found.complete)
        std::fprintf(err, "ledgeshot-level: note: the search stopped at its limit; more may be reachable\n");

    if (!picture_path.empty()) {
        Rendered rendered = render_level();
        if (rendered.picture == nullptr)
            return report(err, "no room for the picture");
        // The outlines must be drawn before write_picture, which writes the picture and frees it.
        outline_reach(rendered, found);
        if (std::string error = write_picture(rendered.picture, picture_path, *format, map_path); !error.empty())
            return report(err, error);
    }
    // Past a closed end lies the world outside the level, which nobody is meant to reach.
    if (found.unreachable.size() > bounds.past_ends.size()) {
        // past_ends holds only unreachable slots, so the difference cannot drop below zero. With
        // five unreachable and three of them past an end, two are reported and the level fails.
        std::fprintf(
            err, "ledgeshot-level: %s in %s cannot be reached\n",
            counted(static_cast<long long>(found.unreachable.size() - bounds.past_ends.size()), "platform", "platforms")
                .c_str(),
            name);
        return exit_failed;
    }
    // The count has to match exactly: with --walls 4 a level with five walls fails, though
    // --min-walls 4 would accept it. Only the first test that fails gets its message.
    if (walls >= 0
        && (!bounds.left_closed || !bounds.right_closed || !bounds.out_of_view.empty()
            || static_cast<long>(found.walls.size()) != walls)) {
        std::fprintf(err, "ledgeshot-level: %s is not a closed level with %s that keeps the player in view\n", name,
                     counted(walls, "wall", "walls").c_str());
        return exit_failed;
    }
    // The count is cast so that both sides are signed and of one type.
    if (static_cast<long>(found.walls.size()) < min_walls) {
        std::fprintf(err, "ledgeshot-level: %s has %s on the floor line, fewer than %ld\n", name,
                     counted(static_cast<long long>(found.walls.size()), "wall", "walls").c_str(), min_walls);
        return exit_failed;
    }
    return exit_ok;
}

// One row of the command table. run_ledgeshot_level goes by it to read the arguments, so a new
// command needs a function and a row, but no parsing of its own.
struct Command {
    std::string_view name;
    const char* help;
    // Must cover every index the command's function uses in files, as this count is the only guard
    // on it.
    std::size_t files;                        // how many file names it takes
    const char* takes;                        // what it says when given another number of them
    bool takes_game_folder;                   // --game DIR
    // Places not used are empty names, which the parser must not match. A command with more than
    // three options needs a larger array here.
    std::array<std::string_view, 3> options;  // others, each followed by its value
    int (*run)(const Arguments& args, std::FILE* out, std::FILE* err);
};

// Must stand below the help strings, whose c_str pointers are taken while the table is built. The
// size has to equal the number of rows: a spare row would have an empty name and no function to
// run.
const std::array<Command, 6> commands{{
    {"build", build_help, 2, "build takes LEVEL.txt and OUT.map", false, {}, build},
    {"dump", dump_help, 1, "dump takes one FILE.map", false, {}, dump},
    {"check", check_help.c_str(), 1, "check takes one FILE.map", false, {}, check},
    {"render", render_help, 2, "render takes FILE.map and OUT.bmp", true, {}, render},
    {"reach", reach_help, 1, "reach takes one FILE.map", true, {"--render", "--min-walls", "--walls"}, reach},
    {"link", link_help.c_str(), 1, "link takes one FILE.map", false, {"--page"}, link},
}};

}  // namespace

int run_ledgeshot_level(const std::vector<std::string>& args, std::FILE* out, std::FILE* err)
{
    // Has to come first, since args[0] is read right after it.
    if (args.empty())
        return usage(err, "no command given");
    const std::string& name = args[0];
    const std::vector<std::string> rest(args.begin() + 1, args.end());
    // Whatever follows the word help is ignored; a command's own help is had with --help after its
    // name.
    if (name == "help")
        return std::fputs(main_help, out), exit_ok;
    if (const std::optional<int> answered = answer_common_option(name, program, main_help, out))
        return *answered;
    for (const Command& command : commands) {
        if (name != command.name)
            continue;
        // Asked before the arguments are sorted, so help is given even when file names are absent
        // or an option is wrong.
        if (wants_help(rest))
            return std::fputs(command.help, out), exit_ok;
        Arguments given;
        for (std::size_t i = 0; i < rest.size(); ++i) {
            // An empty argument would match the empty places in options, so it is kept out here
            // and counts as a file name.
            const bool option = !rest[i].empty()
                                && std::find(command.options.begin(), command.options.end(), rest[i])
                                       != command.options.end();
            // Refused when it comes last, as no folder follows. Otherwise the next argument is
            // taken whatever it looks like, even with a leading dash, and skipped by the ++i
            // below.
            if (command.takes_game_folder && rest[i] == "--game") {
                if (i + 1 == rest.size())
                    return usage(err, "--game needs a folder");
                given.game_dir = rest[++i];
            } else if (option) {
                if (i + 1 == rest.size())
                    return usage(err, rest[i] + " needs a value");
                // The value is stored as typed; each command judges its own, as reach does with
                // --min-walls.
                given.options[rest[i]] = rest[i + 1];
                ++i;
            } else if (rest[i].size() > 1 && rest[i][0] == '-') {
                // A single "-" is short enough to pass as a file name. A file whose name begins
                // with a dash can be given as "./-name".
                return report_unknown_option(err, program, rest[i]);
            } else {
                given.files.push_back(rest[i]);
            }
        }
        // Counted after all arguments are read, so options may stand before, between or after the
        // file names.
        if (given.files.size() != command.files)
            return usage(err, command.takes);
        return command.run(given, out, err);
    }
    // No command matched. A name with a leading dash is reported as an unknown option, not as an
    // unknown command.
    if (name.size() > 1 && name[0] == '-')
        return report_unknown_option(err, program, name);
    return usage(err, "unknown command '" + name + "'");
}
