// SPDX-License-Identifier: GPL-3.0-or-later
// Reading and writing replay scripts, and their events as SDL events.
#include "replay_script.h"

#include <algorithm>
#include <limits>
#include <sstream>

#include "input/keyboard.h"

namespace {

// Turns replay scripts into events and back, and those events into SDL events and back.
// read_script gives each line to read_line, which checks it word by word and fills the script; the
// rules that span lines, such as frame order and leaving the title, are checked once all lines are
// in. write_script puts out the same syntax, so its output can be read again. The SDL conversions
// share one layout with the parser: code holds the key, button, axis or hat, and dx also carries
// an axis or hat value.
bool read_number(std::istringstream& words, int64_t low, int64_t high, int64_t& value)
{
    std::string word;
    if (!(words >> word))
        return false;
    // stoll stops at the first character that is no digit, so the count of characters used must
    // match the word: "12x" uses 2 of 3 and is refused.
    std::size_t used = 0;
    try {
        // Throws for a word without a number and for one too large for 64 bits; both become a
        // plain false.
        value = std::stoll(word, &used, 10);
    } catch (const std::exception&) {
        return false;
    }
    // The value is stored even when it is out of range, so callers may use it only after true.
    return used == word.size() && value >= low && value <= high;
}

// What follows "pad": button down/up N, axis N VALUE, hat N VALUE, pulled, plugged.
bool read_pad_event(std::istringstream& words, ScriptEvent& event, std::string& why)
{
    using Kind = ScriptEvent::Kind;
    std::string what, direction;
    words >> what;
    int64_t index = 0, value = 0;
    if (what == "pulled" || what == "plugged") {
        event.kind = what == "pulled" ? Kind::pad_pulled : Kind::pad_plugged;
        // These two take no number, so they leave before the shared code assignment below.
        return true;
    }
    if (what == "button") {
        words >> direction;
        if ((direction != "down" && direction != "up") || !read_number(words, 0, 255, index)) {
            why = "'pad button' is followed by down or up and a button 0 to 255";
            return false;
        }
        event.kind = direction == "down" ? Kind::pad_button_down : Kind::pad_button_up;
    } else if (what == "axis" || what == "hat") {
        const bool axis = what == "axis";
        // The index is read before the value, as || runs left to right. A hat value is a set of
        // four direction bits, hence 0 to 15: up is 1 and right is 2, so up-right is 3.
        if (!read_number(words, 0, 255, index) || !read_number(words, axis ? INT16_MIN : 0, axis ? INT16_MAX : 15, value)) {
            why = axis ? "'pad axis' takes an axis 0 to 255 and a value -32768 to 32767"
                       : "'pad hat' takes a hat 0 to 255 and a value 0 to 15";
            return false;
        }
        event.kind = axis ? Kind::pad_axis : Kind::pad_hat;
        event.dx = static_cast<int32_t>(value);
    } else {
        why = "'pad' is followed by button, axis, hat, pulled or plugged";
        return false;
    }
    event.code = static_cast<int32_t>(index);
    return true;
}

// One line of the script; false with a reason when it is not understood.
bool read_line(const std::string& line, ReplayScript& script, bool& has_end, std::string& why)
{
    // Without a '#', find gives npos and substr keeps the whole line. The key names that
    // write_script adds after '#' are dropped here.
    std::istringstream words(line.substr(0, line.find('#')));
    std::string first;
    if (!(words >> first))
        return true;  // blank or comment
    std::istringstream frame_word(first);
    int64_t frame = 0;
    // The largest 32-bit number is left out because the runner computes end_frame + 1, which would
    // otherwise wrap to 0.
    if (!read_number(frame_word, 0, std::numeric_limits<uint32_t>::max() - 1, frame)) {
        why = "a line starts with its frame number";
        return false;
    }
    ScriptEvent event;
    event.frame = static_cast<uint32_t>(frame);
    std::string what, direction;
    // A line with nothing but a frame number leaves this empty and ends in the unknown word
    // branch.
    words >> what;
    if (what == "key" || what == "button") {
        words >> direction;
        if (direction != "down" && direction != "up") {
            why = "'" + what + "' is followed by down or up";
            return false;
        }
        const bool key = what == "key";
        int64_t code = 0;
        // SDL numbers mouse buttons from 1, while key codes start at 0.
        if (!read_number(words, key ? 0 : 1, key ? SDLK_LAST - 1 : 255, code)) {
            why = key ? "a key is its SDL key code, 0 to 322" : "a mouse button is 1 to 255";
            return false;
        }
        event.code = static_cast<int32_t>(code);
        event.kind = key ? (direction == "down" ? ScriptEvent::Kind::key_down : ScriptEvent::Kind::key_up)
                         : (direction == "down" ? ScriptEvent::Kind::button_down : ScriptEvent::Kind::button_up);
    } else if (what == "move") {
        int64_t dx = 0, dy = 0;
        if (!read_number(words, INT16_MIN, INT16_MAX, dx) || !read_number(words, INT16_MIN, INT16_MAX, dy)) {
            why = "'move' takes the relative x and y motion";
            return false;
        }
        event.kind = ScriptEvent::Kind::move;
        event.dx = static_cast<int32_t>(dx);
        event.dy = static_cast<int32_t>(dy);
    } else if (what == "pad") {
        if (!read_pad_event(words, event, why))
            return false;
    } else if (what == "shot") {
        // Shots are kept apart from the events, since they ask the runner for a picture and are no
        // input.
        script.shots.push_back(event.frame);
    } else if (what == "end") {
        if (has_end) {
            why = "a second 'end'";
            return false;
        }
        has_end = true;
        script.end_frame = event.frame;
        std::string quiet;
        // A bare "20 end" fails this read and leaves quiet empty, so ends_itself becomes false and
        // the runner pushes Escape at frame 21. After "20 end quiet" it pushes none.
        if (words >> quiet && quiet != "quiet") {
            why = "'end' is followed by nothing or 'quiet'";
            return false;
        }
        script.ends_itself = quiet == "quiet";
    } else {
        why = "unknown word '" + what + "' (key, button, move, pad, shot or end)";
        return false;
    }
    // Each branch has taken the words it knows, so what is left is an error: "5 key down 32 7" is
    // refused for its 7.
    std::string extra;
    if (words >> extra) {
        why = "unexpected '" + extra + "' at the end";
        return false;
    }
    // The shot and end branches have already stored what they read; only input becomes an event.
    if (what == "key" || what == "button" || what == "move" || what == "pad")
        script.events.push_back(event);
    return true;
}

} // namespace

bool read_script(std::istream& in, ReplayScript& script, std::string& error)
{
    // Drops what the caller's script held, so nothing from an earlier reading is mixed in. After a
    // failure it may hold the lines read so far.
    script = {};
    bool has_end = false;
    std::string line;
    // Blank and comment lines count too, so the number in an error matches the one an editor
    // shows.
    for (uint64_t number = 1; std::getline(in, line); ++number) {
        std::string why;
        if (!read_line(line, script, has_end, why)) {
            error = "line " + std::to_string(number) + ": " + why;
            return false;
        }
    }
    if (!has_end || script.end_frame == 0) {
        error = "the script needs an 'end' after frame 0";
        return false;
    }
    auto by_frame = [](const ScriptEvent& a, const ScriptEvent& b) { return a.frame < b.frame; };
    // Lines may come in any frame order, but the runner walks the events once from front to back.
    // The stable sort keeps events of one frame as written, so a key's down and up in the same
    // frame do not swap.
    std::stable_sort(script.events.begin(), script.events.end(), by_frame);
    // The runner looks shots up with a binary search, which needs this order.
    std::sort(script.shots.begin(), script.shots.end());
    // After sorting, the last entry has the highest frame, so one comparison covers each list. An
    // event on the end frame itself is allowed.
    if ((!script.events.empty() && script.events.back().frame > script.end_frame) ||
        (!script.shots.empty() && script.shots.back() > script.end_frame)) {
        error = "an event or shot comes after the 'end'";
        return false;
    }
    // The title loop looks at nothing but Space and the pad's Start, and never
    // at the clock; the runner checks that a pad button is Start.
    bool leaves_title = std::any_of(script.events.begin(), script.events.end(), [](const ScriptEvent& e) {
        // Any pad button passes here, because the meaning of a button depends on the folder's
        // pad.cfg, which is not read in this function.
        return e.frame == 0 && ((e.kind == ScriptEvent::Kind::key_down && e.code == key_space)
                                || e.kind == ScriptEvent::Kind::pad_button_down);
    });
    if (!leaves_title) {
        error = "the title is left only with '0 key down 32' (Space) or '0 pad button down N' (Start)";
        return false;
    }
    return true;
}

// Expects events and shots in frame order, as read_script leaves them; it does not sort.
void write_script(std::ostream& out, const ReplayScript& script)
{
    out << "# Ledgeshot replay: frame, then key/button down/up CODE, move DX DY, pad ..., shot or end\n";
    std::size_t shot = 0;
    // The index is captured by reference and only moves forward, so a shot is written once. With
    // shots at 3 and 7 and events at 5 and 9, "3 shot" comes before event 5 and "7 shot" before
    // event 9.
    auto write_shots_until = [&](uint32_t frame) {
        for (; shot < script.shots.size() && script.shots[shot] <= frame; ++shot)
            out << script.shots[shot] << " shot\n";
    };
    for (const ScriptEvent& e : script.events) {
        write_shots_until(e.frame);
        out << e.frame;
        switch (e.kind) {
        case ScriptEvent::Kind::key_down: out << " key down " << e.code; break;
        case ScriptEvent::Kind::key_up: out << " key up " << e.code; break;
        case ScriptEvent::Kind::button_down: out << " button down " << e.code; break;
        case ScriptEvent::Kind::button_up: out << " button up " << e.code; break;
        case ScriptEvent::Kind::move: out << " move " << e.dx << ' ' << e.dy; break;
        case ScriptEvent::Kind::pad_button_down: out << " pad button down " << e.code; break;
        case ScriptEvent::Kind::pad_button_up: out << " pad button up " << e.code; break;
        case ScriptEvent::Kind::pad_axis: out << " pad axis " << e.code << ' ' << e.dx; break;
        case ScriptEvent::Kind::pad_hat: out << " pad hat " << e.code << ' ' << e.dx; break;
        case ScriptEvent::Kind::pad_pulled: out << " pad pulled"; break;
        case ScriptEvent::Kind::pad_plugged: out << " pad plugged"; break;
        }
        // The name is for human readers only; the code before it is what gets read back.
        if (e.kind == ScriptEvent::Kind::key_down || e.kind == ScriptEvent::Kind::key_up)
            out << "  # " << SDL_GetKeyName(static_cast<SDLKey>(e.code));
        out << '\n';
    }
    // Writes the shots that come after the last event, or all of them when there are no events.
    write_shots_until(script.end_frame);
    out << script.end_frame << (script.ends_itself ? " end quiet\n" : " end\n");
}

// The runner asks this before to_sdl_event, since these two kinds change its pad count and have no
// SDL event to push.
bool changes_pad_count(const ScriptEvent& event)
{
    return event.kind == ScriptEvent::Kind::pad_pulled || event.kind == ScriptEvent::Kind::pad_plugged;
}

SDL_Event to_sdl_event(const ScriptEvent& event)
{
    // Zeroed first, so fields a script does not hold, such as the pointer's absolute position, are
    // 0.
    SDL_Event sdl{};
    switch (event.kind) {
    case ScriptEvent::Kind::key_down:
    case ScriptEvent::Kind::key_up:
        sdl.type = sdl.key.type = event.kind == ScriptEvent::Kind::key_down ? SDL_KEYDOWN : SDL_KEYUP;
        sdl.key.state = event.kind == ScriptEvent::Kind::key_down ? SDL_PRESSED : SDL_RELEASED;
        sdl.key.keysym.sym = static_cast<SDLKey>(event.code);
        break;
    case ScriptEvent::Kind::button_down:
    case ScriptEvent::Kind::button_up:
        sdl.type = sdl.button.type =
            event.kind == ScriptEvent::Kind::button_down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        sdl.button.state = event.kind == ScriptEvent::Kind::button_down ? SDL_PRESSED : SDL_RELEASED;
        sdl.button.button = static_cast<Uint8>(event.code);
        break;
    case ScriptEvent::Kind::move:
        sdl.type = sdl.motion.type = SDL_MOUSEMOTION;
        // read_line limits motion to 16 bits, so the cast loses nothing for events read from a
        // script.
        sdl.motion.xrel = static_cast<Sint16>(event.dx);
        sdl.motion.yrel = static_cast<Sint16>(event.dy);
        break;
    case ScriptEvent::Kind::pad_button_down:
    case ScriptEvent::Kind::pad_button_up:
        sdl.type = sdl.jbutton.type =
            event.kind == ScriptEvent::Kind::pad_button_down ? SDL_JOYBUTTONDOWN : SDL_JOYBUTTONUP;
        sdl.jbutton.state = event.kind == ScriptEvent::Kind::pad_button_down ? SDL_PRESSED : SDL_RELEASED;
        sdl.jbutton.button = static_cast<Uint8>(event.code);
        break;
    case ScriptEvent::Kind::pad_axis:
        sdl.type = sdl.jaxis.type = SDL_JOYAXISMOTION;
        sdl.jaxis.axis = static_cast<Uint8>(event.code);
        sdl.jaxis.value = static_cast<Sint16>(event.dx);
        break;
    case ScriptEvent::Kind::pad_hat:
        sdl.type = sdl.jhat.type = SDL_JOYHATMOTION;
        sdl.jhat.hat = static_cast<Uint8>(event.code);
        sdl.jhat.value = static_cast<Uint8>(event.dx);
        break;
    case ScriptEvent::Kind::pad_pulled:
    case ScriptEvent::Kind::pad_plugged:
        break;  // no event: the runner changes the pads it lists
    }
    return sdl;
}

bool from_sdl_event(const SDL_Event& sdl, uint32_t frame, ScriptEvent& event)
{
    // Reset before the type is known, so a false return still overwrites what the caller had in
    // event.
    event = {};
    event.frame = frame;
    switch (sdl.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        event.kind = sdl.type == SDL_KEYDOWN ? ScriptEvent::Kind::key_down : ScriptEvent::Kind::key_up;
        event.code = sdl.key.keysym.sym;
        return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        event.kind = sdl.type == SDL_MOUSEBUTTONDOWN ? ScriptEvent::Kind::button_down : ScriptEvent::Kind::button_up;
        event.code = sdl.button.button;
        return true;
    case SDL_MOUSEMOTION:
        event.kind = ScriptEvent::Kind::move;
        // Only the relative motion is kept; the pointer's position has no place in a script.
        event.dx = sdl.motion.xrel;
        event.dy = sdl.motion.yrel;
        return true;
    case SDL_JOYBUTTONDOWN:
    case SDL_JOYBUTTONUP:
        event.kind = sdl.type == SDL_JOYBUTTONDOWN ? ScriptEvent::Kind::pad_button_down : ScriptEvent::Kind::pad_button_up;
        event.code = sdl.jbutton.button;
        return true;
    case SDL_JOYAXISMOTION:
        event.kind = ScriptEvent::Kind::pad_axis;
        event.code = sdl.jaxis.axis;
        event.dx = sdl.jaxis.value;
        return true;
    case SDL_JOYHATMOTION:
        event.kind = ScriptEvent::Kind::pad_hat;
        event.code = sdl.jhat.hat;
        event.dx = sdl.jhat.value;
        return true;
    default:
        // Event types without a script word, such as a window being exposed, end here. The
        // recorder then skips them but still lets SDL queue them for the game.
        return false;
    }
}
