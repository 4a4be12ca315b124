// ledgeshot-bind: sets the game's four keys in the player's game folder, in a
// window that asks for each in turn, or from the command line.
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "bind_window.h"
#include "bindings_file.h"
#include "game_folder.h"
#include "input/keyboard.h"
#include "input_names.h"
#include "tool_messages.h"
#include "window_driver.h"

namespace fs = std::filesystem;

namespace {

const char* const usage = "usage: ledgeshot-bind [--folder DIR]                  ask for each key in a window\n"
                          "       ledgeshot-bind [--folder DIR] --show           print the keys\n"
                          "       ledgeshot-bind [--folder DIR] --set ACTION=KEY...\n"
                          "ACTION is right, left, jump or fire; KEY is SDL's name of a key (a, space,\n"
                          "left shift, [1] for keypad 1...), or one of left button, middle button,\n"
                          "right button, wheel up, wheel down, mouse left, mouse right, mouse up,\n"
                          "mouse down. Escape cannot be bound: it ends the game.\n"
                          "The keys live in DIR/input.cfg; DIR is the player's game folder unless given.\n";

constexpr char program[] = "ledgeshot-bind";

int fail(const std::string& message)
{
    return report_failure(stderr, program, message);
}

std::string quoted(const std::string& name)
{
    return name.find(' ') == std::string::npos ? name : "\"" + name + "\"";
}

std::string listed(const Bindings& bindings)
{
    std::string text;
    for (size_t i = 0; i < actions.size(); ++i) {
        if (i > 0)
            text += ' ';
        text += actions[i].name;
        text += '=';
        text += quoted(input_name(bindings[i]));
    }
    return text;
}

// The folder's input.cfg, else the defaults the launcher would copy there.
std::string current_bindings(const fs::path& file, Bindings& bindings)
{
    std::error_code ignored;
    if (fs::exists(fs::symlink_status(file, ignored)))
        return read_bindings(file, bindings);
    bindings = {};
    const fs::path defaults = default_folder();
    return defaults.empty() ? std::string{} : read_bindings(defaults / "input.cfg", bindings);
}

// Each ACTION=KEY in turn; nothing is written unless all of them are good.
std::string parse_settings(const std::vector<std::string_view>& settings, Bindings& bindings)
{
    if (settings.empty())
        return "--set needs at least one ACTION=KEY";
    std::array<bool, actions.size()> given{};
    for (const std::string_view setting : settings) {
        const size_t equals = setting.find('=');
        const std::string_view action = setting.substr(0, equals);
        size_t index = 0;
        while (index < actions.size() && actions[index].name != action)
            ++index;
        if (equals == std::string_view::npos || index == actions.size())
            return "'" + std::string(setting) + "' is not ACTION=KEY with ACTION one of right, left, jump, fire";
        if (given[index])
            return std::string(action) + " is given twice";
        given[index] = true;
        const std::string_view name = setting.substr(equals + 1);
        const std::optional<int32_t> code = input_code_named(name);
        if (!code)
            return "no key is called '" + std::string(name) + "' (see --help for the names)";
        if (*code == key_escape)
            return "escape cannot be bound: it ends the game";
        bindings[index] = *code;
    }
    // One key for two actions would do both at once in the game.
    for (std::size_t i = 0; i < actions.size(); ++i)
        if (const std::optional<std::size_t> other = action_with(bindings, bindings[i], i, i))
            return input_name(bindings[i]) + " is " + std::string(actions[*other].name) + "'s key already; "
                   + std::string(actions[i].name) + " needs another";
    return {};
}

// What a player should know of keys the game cannot use as they stand.
void note_odd_bindings(const Bindings& bindings)
{
    for (std::size_t i = 0; i < actions.size(); ++i) {
        const std::string name = input_name(bindings[i]);
        if (bindings[i] <= 0 || bindings[i] >= key_state_size || name.rfind("code ", 0) == 0)
            std::fprintf(stderr, "%s: note: %s is %s, which no key or mouse gives: it is unbound in the game\n",
                         program, std::string(actions[i].name).c_str(), bindings[i] == 0 ? "0" : name.c_str());
        else if (const std::optional<std::size_t> other = action_with(bindings, bindings[i], i, i))
            std::fprintf(stderr, "%s: note: %s and %s share %s\n", program, std::string(actions[*other].name).c_str(),
                         std::string(actions[i].name).c_str(), name.c_str());
    }
}

}  // namespace

int main(int argc, char** argv)
{
    std::vector<std::string_view> args(argv + 1, argv + argc);
    fs::path folder;
    if (args.size() >= 2 && args[0] == "--folder") {
        folder = args[1];
        args.erase(args.begin(), args.begin() + 2);
    }
    const bool show = !args.empty() && args[0] == "--show";
    const bool set = !args.empty() && args[0] == "--set";
    if (!args.empty())
        if (const std::optional<int> answered = answer_common_option(args[0], program, usage))
            return *answered;
    if (show && args.size() != 1)
        return report_usage(stderr, program, "--show takes nothing more", usage);
    if (!args.empty() && !show && !set)
        return args[0].starts_with("-") ? report_unknown_option(stderr, program, args[0], usage)
                                        : report_usage(stderr, program, "unknown argument '" + std::string(args[0]) + "'", usage);
    if (folder.empty())
        folder = player_folder();
    if (folder.empty())
        return fail("no game folder: neither XDG_DATA_HOME nor HOME is set");
    const fs::path file = folder / "input.cfg";

    // Key names exist only once SDL's video is started; the command-line forms need no window.
    if (show || set)
        setenv("SDL_VIDEODRIVER", "dummy", 1);
    else if (std::string problem = window_driver_problem(); !problem.empty())
        return fail(problem);
    if (SDL_Init(SDL_INIT_VIDEO) != 0)
        return fail(std::string("cannot start SDL's video: ") + SDL_GetError());
    std::atexit(SDL_Quit);

    Bindings bindings{};
    if (std::string fault = current_bindings(file, bindings); !fault.empty())
        return fail(fault);
    if (show) {
        std::printf("%s\n", listed(bindings).c_str());
        note_odd_bindings(bindings);
        return exit_ok;
    }
    if (set) {
        if (std::string fault = parse_settings({args.begin() + 1, args.end()}, bindings); !fault.empty())
            return report_failure(stderr, program, fault), exit_usage;  // a slip in the command line
    } else {
        const std::optional<Bindings> asked = ask_bindings(bindings);
        if (!asked)
            return fail(SDL_GetVideoSurface() ? "stopped before the end: " + file.string() + " is unchanged"
                                              : std::string("cannot open a window: ") + SDL_GetError());
        bindings = *asked;
    }
    std::error_code error;
    fs::create_directories(folder, error);
    std::string fault = error ? "cannot make " + folder.string() + ": " + error.message() : write_bindings(file, bindings);
    if (!fault.empty()) {
        if (!set)
            show_not_saved(bindings, fault);
        return fail(fault);
    }
    if (!set)
        show_saved(bindings, file.string());
    std::printf("Saved in %s: %s\n", file.c_str(), listed(bindings).c_str());
    return exit_ok;
}
