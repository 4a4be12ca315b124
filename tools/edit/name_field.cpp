// SPDX-License-Identifier: GPL-3.0-or-later
// Typing a name in UTF-8, and the names the file system will not take.
#include "name_field.h"

#include <string_view>

#include "safe_file.h"

namespace {

// Longer than any path the system takes: typing stops there.
constexpr std::size_t longest_typed = 4096;

// Bytes after the first of a UTF-8 letter have the form 10xxxxxx. In C3 B1, B1 masks to 80 and
// continues; C3 masks to C0 and starts the letter.
bool continues_letter(char byte)
{
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

// 00F1 becomes C3 B1, and 20AC becomes E2 82 AC. Three bytes are enough for any 16-bit code;
// type() has already turned surrogates away.
void append_utf8(std::string& text, uint16_t code)
{
    if (code < 0x80) {
        text += static_cast<char>(code);
    } else if (code < 0x800) {
        text += static_cast<char>(0xC0 | (code >> 6));
        text += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        text += static_cast<char>(0xE0 | (code >> 12));
        text += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (code & 0x3F));
    }
}

}  // namespace

void NameField::start(std::string name)
{
    text_ = std::move(name);
    selected_ = true;
}

void NameField::type(uint16_t unicode)
{
    // C0 and C1 controls and DEL; half of a surrogate pair is no letter on its own.
    const bool control = unicode < 0x20 || (unicode >= 0x7F && unicode < 0xA0);
    const bool surrogate = unicode >= 0xD800 && unicode < 0xE000;
    // Leaving before the selection is touched means a key that types no letter does not wipe the
    // selected name.
    if (control || surrogate)
        return;
    if (selected_)
        text_.clear();
    selected_ = false;
    // Tested before the letter is added, so a letter is never cut in half; from 4095 bytes the
    // text can reach 4098.
    if (text_.size() < longest_typed)
        append_utf8(text_, unicode);
}

void NameField::erase()
{
    if (selected_) {
        text_.clear();
        selected_ = false;
        return;
    }
    // Takes off the trailing bytes, then the first byte below: C3 B1 goes as one letter, and an
    // ASCII letter skips the loop.
    while (!text_.empty() && continues_letter(text_.back()))
        text_.pop_back();
    if (!text_.empty())
        text_.pop_back();
}

std::string NameField::shown() const
{
    std::string shown;
    for (const char byte : text_)
        if (!continues_letter(byte))
            shown += static_cast<unsigned char>(byte) < 0x80 ? byte : '?';
    return shown;
}

std::string file_name_problem(const std::string& name)
{
    if (name.empty())
        return "type a name for the level's file";
    const std::string_view path(name);
    // With no slash, rfind gives npos, and npos + 1 wraps to 0: the whole name is the last part.
    const std::string_view last = path.substr(path.rfind('/') + 1);
    if (last.empty() || last == "." || last == "..")
        return "'" + name + "' names a folder: type a name for the level's file in it";
    for (std::size_t start = 0; start < path.size();) {
        const std::size_t slash = path.find('/', start);
        const std::string_view part = path.substr(start, slash == std::string_view::npos ? path.npos : slash - start);
        // Folder parts are measured too, in bytes and not letters.
        if (part.size() > longest_file_name)
            return "that name is too long for a file: at most " + std::to_string(longest_file_name)
                   + " bytes between slashes (a letter such as \xC3\xB1 takes two)";
        start = slash == std::string_view::npos ? path.size() : slash + 1;
    }
    return {};
}
