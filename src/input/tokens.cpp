// SPDX-License-Identifier: GPL-3.0-or-later
// Splitting the settings files into tokens, and reading numbers out of them.
#include "input/tokens.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <limits>

#include <sys/stat.h>

#include "base/numbers.h"
#include "base/regular_file.h"

namespace {

// Cuts settings files into tokens and turns tokens into numbers. read_token does the cutting: it
// consumes characters up to a separator, a line end or the length limit, and the next call goes on
// from there. Bindings use its number mode with number_token_value; files of keys and values use
// read_setting_token and read_setting_number, with settings_file_end called first to give
// more_settings_to_read its bound.
bool is_blank(int c) { return c == ' ' || c == '\t'; }
bool is_line_end(int c) { return c == '\r' || c == '\n'; }
bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool is_upper_case(char c) { return c >= 'A' && c <= 'Z'; }

// An &b, &o or &h number's characters are not checked: each counts as its
// distance from '0', a character past '9' as a letter from 'A' counting on
// from 10, and one past upper_case_last ('G') as the lower case letter.
constexpr int32_t letters_gap = 'A' - '0' - 10;
constexpr int32_t upper_case_last = 'G' - 'A' + 10;
constexpr int32_t case_gap = 'a' - 'A';

// The longest beginning of text that forms a decimal number: sign, digits
// with at most one point (one digit at least), then an optional exponent.
std::size_t decimal_prefix_length(const std::string& text)
{
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        ++i;
    std::size_t digits = 0;
    bool point = false;
    while (i < text.size() && (is_digit(text[i]) || (text[i] == '.' && !point))) {
        if (text[i] == '.')
            point = true;
        else
            ++digits;
        ++i;
    }
    if (digits == 0)
        return 0;
    // An exponent counts only when it has digits: "2e+" is taken as "2", with length 1.
    std::size_t number_end = i;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < text.size() && (text[j] == '+' || text[j] == '-'))
            ++j;
        std::size_t exponent_start = j;
        while (j < text.size() && is_digit(text[j]))
            ++j;
        if (j > exponent_start)
            number_end = j;
    }
    return number_end;
}

long double ampersand_value(const std::string& token)
{
    uint32_t base = 0;
    // The caller has checked that there are two characters. An unknown base letter gives NaN,
    // which makes read_setting_number keep the old value.
    switch (token[1]) {
    case 'b': case 'B': base = 2; break;
    case 'o': case 'O': base = 8; break;
    case 'h': case 'H': base = 16; break;
    default: return std::numeric_limits<long double>::quiet_NaN();
    }
    uint32_t value = 0;
    for (std::size_t i = 2; i < token.size(); ++i) {
        // For "&hff" each 'f' is 54 from '0', 47 after letters_gap and 15 after case_gap, so the
        // value is 15 * 16 + 15 = 255.
        int32_t digit = static_cast<unsigned char>(token[i]) - '0';
        if (base == 16 && digit > 9) {
            digit -= letters_gap;
            if (digit > upper_case_last)
                digit -= case_gap;
        }
        // Unsigned arithmetic wraps where a signed sum would overflow; "&hffffffff" then comes out
        // as -1.
        value = value * base + static_cast<uint32_t>(digit);
    }
    return static_cast<int32_t>(value);
}

} // namespace

std::string read_token(std::FILE* file, TokenMode mode)
{
    const std::size_t limit = mode == TokenMode::number ? number_token_limit : text_token_limit;
    std::string token;
    int c = std::fgetc(file);
    // Empty lines yield no token, but a comma is not skipped here: one met first gives an empty
    // token.
    while (c != EOF && (is_blank(c) || is_line_end(c)))
        c = std::fgetc(file);
    bool quoted = false;
    for (; c != EOF; c = std::fgetc(file)) {
        if (c == '\n')
            break;
        if (c == '\r') {
            // "\r\n" is one line end. After a lone '\r' the character read belongs to the next
            // token and is put back.
            int next = std::fgetc(file);
            if (next != '\n' && next != EOF)
                std::ungetc(next, file);
            break;
        }
        if (c == '"') {
            // Quotes are not kept. Between them a comma is an ordinary character, but a line end
            // still ends the token.
            quoted = !quoted;
            if (!quoted && mode == TokenMode::text)
                break;
            continue;
        }
        if (c == ',' && !quoted)
            break;
        if (is_blank(c)) {
            if (token.empty())
                continue;
            if (mode == TokenMode::number && !quoted)
                break;
        }
        token.push_back(static_cast<char>(c));
        // What exceeds the limit stays in the stream and begins the next token.
        if (token.size() >= limit)
            break;
    }
    return token;
}

int32_t number_token_value(const std::string& token)
{
    std::size_t i = 0;
    bool negative = false;
    if (i < token.size() && (token[i] == '+' || token[i] == '-')) {
        negative = token[i] == '-';
        ++i;
    }
    constexpr int64_t highest = std::numeric_limits<int32_t>::max();
    constexpr int64_t lowest = std::numeric_limits<int32_t>::min();
    int64_t value = 0;
    // Stops at the first other character: "12abc" gives 12 and "abc" gives 0.
    for (; i < token.size() && is_digit(token[i]); ++i) {
        value = value * 10 + (token[i] - '0');
        if (value > -lowest)
            value = -lowest;  // already past both limits; keeps the sum in range
    }
    // The cap of 2147483648 lies one past the highest value, so "99999999999" becomes 2147483647
    // and "-99999999999" becomes -2147483648.
    value = negative ? -value : value;
    if (value > highest)
        return std::numeric_limits<int32_t>::max();
    if (value < lowest)
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}

std::string lower_case_ascii(std::string_view text)
{
    std::string lowered(text);
    for (char& c : lowered)
        if (is_upper_case(c))
            c = static_cast<char>(c + case_gap);
    return lowered;
}

long double text_token_value(const std::string& token)
{
    if (token.empty())
        return 0.0L;
    if (token.size() >= 2 && token[0] == '&')
        return ampersand_value(token);
    std::size_t length = decimal_prefix_length(token);
    if (length == 0)
        return 0.0L;
    // Only the decimal beginning is passed on, since strtold would also accept "inf" or "0x10";
    // the latter gives 0 here.
    return std::strtold(token.substr(0, length).c_str(), nullptr);
}

std::string read_setting_token(std::FILE* file)
{
    std::string token = read_token(file, TokenMode::text);
    std::size_t first = token.find_first_not_of(' ');
    if (first == std::string::npos)
        return {};
    return lower_case_ascii(token.substr(first, token.find_last_not_of(' ') - first + 1));
}

void read_setting_number(std::FILE* file, int32_t most, int32_t& value)
{
    const std::string token = read_setting_token(file);
    // A word such as "loud" leaves value alone, while an empty token is no word and counts as 0.
    const bool word = !token.empty() && decimal_prefix_length(token) == 0 && !(token.size() >= 2 && token[0] == '&');
    long double read = text_token_value(token);
    if (word || std::isnan(read))
        return;
    // Limited before rounding, so that a huge number fits an int32_t: with most at 32767, 40000
    // gives 32767 and -5 gives 0.
    read = read < 0 ? 0 : read > most ? most : read;
    value = round_to_int32(read);
}

std::FILE* open_optional_settings(const char* file_name)
{
    std::FILE* file = open_regular_file(file_name, "r");
    struct stat info {};
    // A file that did not open is returned as null without a message; one of exactly the limit is
    // accepted.
    if (file == nullptr || fstat(fileno(file), &info) != 0 || info.st_size <= optional_settings_limit)
        return file;
    std::fclose(file);
    std::fprintf(stderr, "%s: %lld bytes, more than the %ld a settings file may hold: not read\n", file_name,
                 static_cast<long long>(info.st_size), optional_settings_limit);
    return nullptr;
}

long settings_file_end(std::FILE* file)
{
    // If seeking fails, -1 remains and more_settings_to_read refuses at once.
    long end = -1;
    if (std::fseek(file, 0, SEEK_END) == 0)
        end = std::ftell(file);
    std::rewind(file);
    return end;
}

bool more_settings_to_read(std::FILE* file, long end)
{
    if (std::ferror(file) || std::feof(file))
        return false;
    // After a final line break feof is not yet set; comparing positions avoids reading one more,
    // empty token.
    long position = std::ftell(file);
    return position >= 0 && position < end;
}
