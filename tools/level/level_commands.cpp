// The commands of ledgeshot-level, each reading its arguments, doing its one
// job and saying plainly what went wrong.
#include "level_commands.h"

#include <SDL.h>
#include <sys/stat.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <string_view>

#include "game_folder.h"
#include "level_check.h"
#include "level_files.h"
#include "level_render.h"
#include "level_text.h"
#include "world/level_file.h"
#include "world/world.h"

namespace {

constexpr char main_help[] = "usage: ledgeshot-level COMMAND ARGUMENTS\n"
                             "\n"
                             "  build LEVEL.txt OUT.map      make a level file from its text form\n"
                             "  dump FILE.map                print a level file in the text form\n"
                             "  check FILE.map               list the values the game will not use as written\n"
                             "  render FILE.map OUT.bmp      draw the whole level (OUT.png for PNG)\n"
                             "\n"
                             "'ledgeshot-level COMMAND --help' tells more. The text form is described\n"
                             "in docs/levels.md.\n";

constexpr char build_help[] = "usage: ledgeshot-level build LEVEL.txt OUT.map\n"
                              "\n"
                              "Reads the text form of a level and writes the level file OUT.map.\n"
                              "Each error is reported with its line number; OUT.map is written only\n"
                              "when the whole text is good, and replaced in one step, so an existing\n"
                              "level is never lost or half written.\n";

constexpr char dump_help[] = "usage: ledgeshot-level dump FILE.map\n"
                             "\n"
                             "Prints every slot of the level file that holds anything, with its slot\n"
                             "number and every non-zero field. 'build' of that text gives back the\n"
                             "same bytes for a file of the full length.\n";

constexpr char check_help[] = "usage: ledgeshot-level check FILE.map\n"
                              "\n"
                              "Lists, by slot, every value the game will not use as written: platform\n"
                              "images outside 0..5, mask images outside 0..3, enemy types outside\n"
                              "0..5, facing or anim other than 0 or 1 on an enemy, and a file that is\n"
                              "not 412000 bytes long. Exits with 1 when there is any; a clean level\n"
                              "prints one line of what it holds. Notes (things beyond slot 1000, which\n"
                              "the game never draws) do not change the exit code.\n";

constexpr char render_help[] = "usage: ledgeshot-level render FILE.map OUT.bmp [--game DIR]\n"
                               "\n"
                               "Draws the whole level onto one picture with the game's own pictures:\n"
                               "background, the floor line (yellow), the player where it comes to rest\n"
                               "from its start, platforms, enemies where the game's first update puts\n"
                               "them (a beetle stands on its platform), and masks.\n"
                               "OUT ending in .png gives a PNG, anything else a BMP. The pictures are\n"
                               "read from DIR/images, DIR being the game folder (default: the one beside\n"
                               "this program, PREFIX/share/ledgeshot once installed, BUILD/game in the build).\n";

bool wants_help(const std::vector<std::string>& args)
{
    for (const std::string& arg : args)
        if (arg == "--help" || arg == "-h")
            return true;
    return false;
}

constexpr char program[] = "ledgeshot-level";

int usage(std::FILE* err, const char* help, const std::string& problem)
{
    return report_usage(err, program, problem, help);
}

int report(std::FILE* err, const std::string& message)
{
    return report_failure(err, program, message);
}

// The default folder beside the program; the build's own for the tests,
// which run the commands from a program elsewhere.
std::string default_game_dir()
{
    const std::filesystem::path beside = default_folder();
    return beside.empty() ? std::string(LEDGESHOT_GAME_DIR) : beside.string();
}

// What a command is given: its file names, and the game folder for render.
struct Arguments {
    std::vector<std::string> files;
    std::string game_dir = default_game_dir();
};

int build(const Arguments& args, std::FILE*, std::FILE* err)
{
    const std::string& text_path = args.files[0];
    const std::string& map_path = args.files[1];
    std::FILE* in = nullptr;
    uint64_t bytes = 0;
    if (std::string error = open_regular_file(text_path, in, bytes); !error.empty())
        return report(err, error);
    reset_world();
    std::vector<TextError> errors = read_level_text(in);
    std::fclose(in);
    if (!errors.empty()) {
        for (const TextError& error : errors) {
            if (error.line > 0)
                std::fprintf(err, "%s:%lld: %s\n", text_path.c_str(), static_cast<long long>(error.line),
                             error.message.c_str());
            else
                std::fprintf(err, "%s: %s\n", text_path.c_str(), error.message.c_str());
        }
        if (errors.size() >= text_error_limit)
            std::fprintf(err, "%s: too many errors, stopped reading\n", text_path.c_str());
        return report(err, map_path + " was not written");
    }
    if (std::string error = write_file_safely(map_path, write_level, {text_path}); !error.empty())
        return report(err, error);
    return exit_ok;
}

int dump(const Arguments& args, std::FILE* out, std::FILE* err)
{
    const std::string& map_path = args.files[0];
    uint64_t bytes = 0;
    if (std::string error = load_level_file(map_path, bytes); !error.empty())
        return report(err, error);
    if (bytes != level_file_bytes)
        std::fprintf(err, "ledgeshot-level: note: %s is %llu bytes, not %zu; 'check' tells more\n", map_path.c_str(),
                     static_cast<unsigned long long>(bytes), level_file_bytes);
    std::string shown = map_path;  // kept on its comment line whatever the name holds
    for (char& c : shown)
        c = (c == '\n' || c == '\r') ? '?' : c;
    std::fprintf(out, "# Ledgeshot level, dumped from %s\n", shown.c_str());
    write_level_text(out);
    return std::ferror(out) ? report(err, "the text could not be written") : exit_ok;
}

int check(const Arguments& args, std::FILE* out, std::FILE* err)
{
    const std::string& map_path = args.files[0];
    uint64_t bytes = 0;
    if (std::string error = load_level_file(map_path, bytes); !error.empty())
        return report(err, error);
    CheckResult result = check_level(bytes);
    for (const std::string& finding : result.findings)
        std::fprintf(out, "%s: %s\n", map_path.c_str(), finding.c_str());
    for (const std::string& note : result.notes)
        std::fprintf(out, "%s: note: %s\n", map_path.c_str(), note.c_str());
    if (!result.findings.empty()) {
        std::fprintf(err, "ledgeshot-level: %zu value(s) in %s the game will not use as written\n",
                     result.findings.size(), map_path.c_str());
        return exit_failed;
    }
    std::fprintf(out, "%s: ok: %s\n", map_path.c_str(), level_summary().c_str());
    return exit_ok;
}

bool ends_with_png(const std::string& path)
{
    if (path.size() < 4)
        return false;
    std::string tail = path.substr(path.size() - 4);
    for (char& c : tail)
        c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return tail == ".png";
}

int render(const Arguments& args, std::FILE*, std::FILE* err)
{
    const std::string& map_path = args.files[0];
    const std::string& picture_path = args.files[1];
    uint64_t bytes = 0;
    if (std::string error = load_level_file(map_path, bytes); !error.empty())
        return report(err, error);
    if (std::string error = load_game_pictures(args.game_dir); !error.empty())
        return report(err, error);
    Rendered rendered = render_level();
    if (rendered.picture == nullptr)
        return report(err, "no room for the picture");
    if (rendered.cut)
        std::fprintf(err,
                     "ledgeshot-level: note: the level is larger than %d x %d pixels; "
                     "the picture shows the part around the player's start\n",
                     render_width_limit, render_height_limit);
    const bool png = ends_with_png(picture_path);
    std::string error = write_file_safely(picture_path, [&](std::FILE* file) {
        return png ? write_png(rendered.picture, file) : write_bmp(rendered.picture, file);
    }, {map_path});
    SDL_FreeSurface(rendered.picture);
    return error.empty() ? exit_ok : report(err, error);
}

struct Command {
    std::string_view name;
    const char* help;
    std::size_t files;       // how many file names it takes
    const char* takes;       // what it says when given another number of them
    bool takes_game_folder;  // --game DIR
    int (*run)(const Arguments& args, std::FILE* out, std::FILE* err);
};

constexpr std::array<Command, 4> commands{{
    {"build", build_help, 2, "build takes LEVEL.txt and OUT.map", false, build},
    {"dump", dump_help, 1, "dump takes one FILE.map", false, dump},
    {"check", check_help, 1, "check takes one FILE.map", false, check},
    {"render", render_help, 2, "render takes FILE.map and OUT.bmp", true, render},
}};

}  // namespace

int run_level_tool(const std::vector<std::string>& args, std::FILE* out, std::FILE* err)
{
    if (args.empty())
        return usage(err, main_help, "no command given");
    const std::string& name = args[0];
    const std::vector<std::string> rest(args.begin() + 1, args.end());
    if (name == "--help" || name == "-h" || name == "help") {
        std::fputs(main_help, out);
        return exit_ok;
    }
    for (const Command& command : commands) {
        if (name != command.name)
            continue;
        if (wants_help(rest))
            return std::fputs(command.help, out), exit_ok;
        Arguments given;
        for (std::size_t i = 0; i < rest.size(); ++i) {
            if (command.takes_game_folder && rest[i] == "--game") {
                if (i + 1 == rest.size())
                    return usage(err, command.help, "--game needs a folder");
                given.game_dir = rest[++i];
            } else {
                given.files.push_back(rest[i]);
            }
        }
        if (given.files.size() != command.files)
            return usage(err, command.help, command.takes);
        return command.run(given, out, err);
    }
    return usage(err, main_help, "unknown command '" + name + "'");
}
