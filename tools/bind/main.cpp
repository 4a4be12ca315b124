// SPDX-License-Identifier: GPL-3.0-or-later
// ledgeshot-bind: sets the game's four keys and the pad's inputs in the
// player's game folder, in a window that asks for each in turn, or from the
// command line.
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
#include "level_files.h"
#include "bindings_file.h"
#include "game_folder.h"
#include "input/keyboard.h"
#include "input_names.h"
#include "pad_answers.h"
#include "pad_file.h"
#include "tool_messages.h"
#include "window_driver.h"

namespace fs = std::filesystem;

namespace {

// Reads the command line, then shows or changes the bindings in one game folder. The pad's two
// options branch off to pad_command before SDL is started; the key options and the window go on
// through main, which loads the current bindings, changes them by words or by questions, and saves
// them. Settings are loaded before they are changed, so whatever the player does not name or
// answer keeps its value.
const char* const usage = "usage: ledgeshot-bind [--folder DIR]                  ask for each key in a window\n"
                          "       ledgeshot-bind [--folder DIR] --show           print the keys\n"
                          "       ledgeshot-bind [--folder DIR] --set ACTION=KEY...\n"
                          "ACTION is right, left, jump or fire; KEY is SDL's name of a key (a, space,\n"
                          "left shift, [1] for keypad 1...), or one of left button, middle button,\n"
                          "right button, wheel up, wheel down, mouse left, mouse right, mouse up,\n"
                          "mouse down. Escape cannot be bound: it ends the game; in the window it cancels.\n"
                          "       ledgeshot-bind [--folder DIR] --pad-show       print the pad's inputs\n"
                          "       ledgeshot-bind [--folder DIR] --pad-set ACTION=INPUT...\n"
                          "In the window a pad's button, stick or d-pad answers as well, for the pad.\n"
                          "For the pad ACTION is also start or back, INPUT is button N, axis N +,\n"
                          "axis N -, hat N up|right|down|left or none; an action given again gets\n"
                          "one more way; dead_zone=N (0 to 32767) is how far a stick must go.\n"
                          "The keys live in DIR/input.cfg and the pad's in DIR/pad.cfg; DIR is the\n"
                          "player's game folder unless given.\n";

constexpr char program[] = "ledgeshot-bind";

// Hands back the exit code, so that a caller can report and leave in one return statement.
int fail(const std::string& message)
{
    return report_failure(stderr, program, message);
}

// Only a space brings quotes: left shift becomes "left shift", while space stays as it is.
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
    // symlink_status looks at a link itself, so a link to nothing still counts as present and goes
    // to read_bindings instead of being passed over for the defaults. The error code keeps a
    // failed look-up from throwing.
    std::error_code ignored;
    if (fs::exists(fs::symlink_status(file, ignored)))
        return read_bindings(file, bindings);
    // With no default folder either, the four codes stay 0, and that is no error.
    bindings = {};
    const fs::path defaults = default_folder();
    return defaults.empty() ? std::string{} : read_bindings(defaults / "input.cfg", bindings);
}

// The folder's pad.cfg, else the default folder's, else the game's defaults.
std::string current_pad(const fs::path& file, PadSettings& settings)
{
    // The same choice as for input.cfg: a link that leads nowhere is not taken for a missing file.
    std::error_code ignored;
    if (fs::exists(fs::symlink_status(file, ignored)))
        return read_pad_file(file, settings);
    settings = default_pad_settings();
    const fs::path defaults = default_folder();
    return defaults.empty() ? std::string{} : read_pad_file(defaults / "pad.cfg", settings);
}

// --pad-show and --pad-set, which need neither SDL nor input.cfg.
int pad_command(const fs::path& folder, bool show, const std::vector<std::string_view>& words)
{
    const fs::path file = folder / "pad.cfg";
    PadSettings settings;
    if (std::string fault = current_pad(file, settings); !fault.empty())
        return fail(fault);
    // The words go over the settings just loaded, so actions they do not name are written back as
    // they were. A bad word returns before the folder is made or the file touched, which matters
    // because the parser may have changed settings by then.
    if (!show) {
        if (std::string fault = parse_pad_settings(words, settings); !fault.empty())
            return report_failure(stderr, program, fault), exit_usage;  // a slip in the command line
        std::error_code error;
        fs::create_directories(folder, error);
        if (error)
            return fail("cannot make " + folder.string() + ": " + error.message());
        if (std::string fault = write_pad_file(file, settings); !fault.empty())
            return fail(fault);
        // No line break here: the settings printed below finish the line, and --pad-show prints
        // them alone.
        std::printf("Saved in %s: ", file.c_str());
    }
    std::printf("%s\n", pad_settings_words(settings).c_str());
    return exit_ok;
}

// Each ACTION=KEY in turn; nothing is written unless all of them are good.
std::string parse_settings(const std::vector<std::string_view>& settings, Bindings& bindings)
{
    if (settings.empty())
        return "--set needs at least one ACTION=KEY";
    std::array<bool, actions.size()> given{};
    for (const std::string_view setting : settings) {
        // Without an equals sign find gives npos, and substr then takes the whole word as the
        // action.
        const size_t equals = setting.find('=');
        const std::string_view action = setting.substr(0, equals);
        size_t index = 0;
        while (index < actions.size() && actions[index].name != action)
            ++index;
        // This has to come before equals + 1 is used. npos + 1 wraps to 0, so a bare "jump" would
        // pass as an action and then be looked up as a key called jump.
        if (equals == std::string_view::npos || index == actions.size())
            return "'" + std::string(setting) + "' is not ACTION=KEY with ACTION one of right, left, jump, fire";
        if (given[index])
            return std::string(action) + " is given twice";
        given[index] = true;
        const std::string_view name = setting.substr(equals + 1);
        const std::optional<int32_t> code = input_code_named(name);
        if (!code)
            return "no key is called '" + std::string(name) + "' (see --help for the names)";
        // Tested on the code and not the word, so the capitals the player typed make no
        // difference.
        if (*code == key_escape)
            return "escape cannot be bound: it ends the game";
        // Clashes are looked for only after the last word is applied. If right is d and left is a,
        // then right=a left=d swaps them in one command, though the two agree for a moment after
        // the first word.
        bindings[index] = *code;
    }
    // One key for two actions would do both at once in the game.
    for (std::size_t i = 0; i < actions.size(); ++i)
        if (const std::optional<std::size_t> other = action_with(bindings, bindings[i], i, i))
            return input_name(bindings[i]) + " is " + std::string(actions[*other].name) + "'s key already; "
                   + std::string(actions[i].name) + " needs another";
    // Passing i as the count compares an action with the earlier ones alone. With a given to both
    // right and jump, right finds nothing before it, and jump, at index 2, finds right at 0 and is
    // the one told to change.
    return {};
}

// What a player should know of keys the game cannot use as they stand.
void note_odd_bindings(const Bindings& bindings)
{
    for (std::size_t i = 0; i < actions.size(); ++i) {
        // Names come from SDL, so its video must be started before this is called.
        const std::string name = input_name(bindings[i]);
        // rfind from position 0 can match only at the start, so this asks whether the name begins
        // with "code ". That is input_name's answer for a code without a name, and it catches
        // codes that are within the range but that no key has.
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
    // The views point into argv, which lasts as long as the program, so nothing needs copying.
    std::vector<std::string_view> args(argv + 1, argv + argc);
    fs::path folder;
    // The folder is accepted only as the first option. Taking its two words out leaves the command
    // at args[0], where the tests below look for it.
    if (!args.empty() && args[0] == "--folder") {
        if (args.size() < 2 || args[1].starts_with("--"))
            return report_usage(stderr, program, "--folder needs the game folder's name");
        folder = args[1];
        args.erase(args.begin(), args.begin() + 2);
        // A slip in the name would show, or make, a folder of defaults the game never reads.
        std::error_code error;
        if (!fs::is_directory(folder, error))
            return fail("no folder " + folder.string() + ": give a game folder that is there");
    }
    const bool show = !args.empty() && args[0] == "--show";
    const bool set = !args.empty() && args[0] == "--set";
    const bool pad_show = !args.empty() && args[0] == "--pad-show";
    const bool pad_set = !args.empty() && args[0] == "--pad-set";
    // Asked after the folder is dealt with, so a wrong folder is reported even when a common
    // option follows it.
    if (!args.empty())
        if (const std::optional<int> answered = answer_common_option(args[0], program, usage))
            return *answered;
    if (show && args.size() != 1)
        return report_usage(stderr, program, "--show takes nothing more");
    if (pad_show && args.size() != 1)
        return report_usage(stderr, program, "--pad-show takes nothing more");
    // No words at all is a valid call: it opens the window.
    if (!args.empty() && !show && !set && !pad_show && !pad_set)
        return args[0].starts_with("-")
                   ? report_unknown_option(stderr, program, args[0])
                   : report_usage(stderr, program, "unknown argument '" + std::string(args[0]) + "'");
    if (folder.empty())
        folder = player_folder();
    if (folder.empty())
        return fail("no game folder: neither XDG_DATA_HOME nor HOME is set");
    if (pad_show || pad_set)
        return pad_command(folder, pad_show, {args.begin() + 1, args.end()});
    const fs::path file = folder / "input.cfg";

    // Key names exist only once SDL's video is started; the command-line forms need no window.
    if (show || set)
        setenv("SDL_VIDEODRIVER", "dummy", 1);
    else if (std::string problem = window_driver_problem(); !problem.empty())
        return fail(problem);
    // SDL picks its video driver here, so the environment variable must be set before this call.
    if (SDL_Init(SDL_INIT_VIDEO) != 0)
        return fail(std::string("cannot start SDL's video: ") + SDL_GetError());
    // Runs after main's own variables are gone, so the pad listener closes its joysticks while SDL
    // is still up.
    std::atexit(SDL_Quit);

    Bindings bindings{};
    if (std::string fault = current_bindings(file, bindings); !fault.empty())
        return fail(fault);
    if (show) {
        // The bindings go to standard output and the notes to standard error, so a script reading
        // the output gets the one line alone.
        std::printf("%s\n", listed(bindings).c_str());
        note_odd_bindings(bindings);
        return exit_ok;
    }
    if (set) {
        if (std::string fault = parse_settings({args.begin() + 1, args.end()}, bindings); !fault.empty())
            return report_failure(stderr, program, fault), exit_usage;  // a slip in the command line
    }
    // The window's pad answers go to pad.cfg, which is written only when the pad gave one.
    PadSettings pad;
    // --set changes keys only, so a faulty pad.cfg does not stop it.
    if (std::string fault = set ? std::string{} : current_pad(folder / "pad.cfg", pad); !fault.empty())
        return fail(fault);
    // Left empty for --set, which then never starts the joystick subsystem. For the window, the
    // dead zone from pad.cfg decides how far a stick must go to answer.
    std::optional<PadListener> pads;
    if (!set) {
        pads.emplace(pad.dead_zone);
        load_game_pictures(folder.string());  // the menu's background, where the folder has it
        const Asked asked = ask_bindings(bindings, &*pads);
        // Three outcomes: cancelled by the player, which is a success with nothing written; no
        // bindings, which is a failure; or a full set to save.
        if (asked.cancelled) {
            std::printf("Cancelled: %s is unchanged\n", file.c_str());
            return exit_ok;
        }
        // A video surface means that the window did open and was left early. Without one the
        // window itself failed, and SDL's error says why.
        if (!asked.bindings)
            return fail(SDL_GetVideoSurface() ? "stopped before the end: " + file.string() + " is unchanged"
                                              : std::string("cannot open a window: ") + SDL_GetError());
        bindings = *asked.bindings;
    }
    // A folder that is already there is no error. The player's default folder may not exist yet on
    // a first run.
    std::error_code error;
    fs::create_directories(folder, error);
    // The fault is kept instead of returned at once, because the window still has to show it.
    std::string fault = error ? "cannot make " + folder.string() + ": " + error.message()
                              : write_bindings(file, bindings);
    const bool pad_answered = pads && pads->any_answer();
    const fs::path pad_file = folder / "pad.cfg";
    // pad.cfg is tried only once input.cfg is in place, so a failure on the keys leaves the pad's
    // file alone.
    if (fault.empty() && pad_answered) {
        // An answered action loses its former ways and keeps the one answer; the others stay as
        // loaded.
        pad = pads->answered_over(pad);
        fault = write_pad_file(pad_file, pad);
    }
    if (!fault.empty()) {
        // In the window the player may not see the terminal, so the fault is shown there before it
        // is reported and turned into the exit code.
        if (!set)
            show_not_saved(bindings, fault);
        return fail(fault);
    }
    // pads holds a listener here, since it is made whenever --set is not given.
    if (!set)
        show_saved(bindings, file.string() + (pad_answered ? " and pad.cfg" : ""), &*pads);
    std::printf("Saved in %s: %s\n", file.c_str(), listed(bindings).c_str());
    if (pad_answered)
        std::printf("Saved in %s: %s\n", pad_file.c_str(), pad_settings_words(pad).c_str());
    return exit_ok;
}
