// SPDX-License-Identifier: GPL-3.0-or-later
// The token reader of both settings files and the two ways a token becomes a number.
#include "input/tokens.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/numbers.h"
#include "support/scratch_files.h"

namespace {

// An empty string inside the list is a token of its own, as in "1,,2"; only its place tells it
// from the empty token at the end.
struct SplitCase {
    std::string text;
    std::vector<std::string> tokens;  // then one more read gives the empty end token
};

// All reads share one stream, so one wrong token also shifts those after it.
void expect_split(const SplitCase& c, TokenMode mode)
{
    std::FILE* file = open_text(c.text);
    for (const std::string& expected : c.tokens)
        EXPECT_EQ(read_token(file, mode), expected) << "in \"" << c.text << "\"";
    EXPECT_EQ(read_token(file, mode), "") << "after \"" << c.text << "\"";
    // An empty token alone does not prove the end. Were the row for "1,,2" to list just "1", the
    // next read would give the empty token between the commas and pass the check above, but feof
    // would still be 0.
    EXPECT_NE(std::feof(file), 0) << "\"" << c.text << "\" not read to its end";
    std::fclose(file);
}

} // namespace

TEST(ReadToken, NumberModeSplitsOnBlanksCommasAndLineEnds)
{
    // A token is cut at 11 characters and the rest starts the next: 15 digits come back as 11 and
    // 4. A blank right after a full token is used up without adding an empty one.
    for (const SplitCase& c : std::vector<SplitCase>{
             {"275\n276\n122\n120", {"275", "276", "122", "120"}},
             {"275 276,122\t120\n", {"275", "276", "122", "120"}},
             {"  \t\r\n 12  ", {"12"}},
             {"1\r\n2\r3\n\n4", {"1", "2", "3", "4"}},
             {"1,,2", {"1", "", "2"}},
             {"1 ,2", {"1", "", "2"}},  // the blank ends "1", the comma an empty token
             {"\"275\" \"2 7\"", {"275", "2 7"}},
             {"\" 5\"", {"5"}},                // a blank right after the opening quote is skipped
             {"\"12\"34 5", {"1234", "5"}},    // a closing quote does not end a number token
             {"\"1,2\",3", {"1,2", "3"}},
             {"123456789012345", {"12345678901", "2345"}},
             {"12345678901 2", {"12345678901", "2"}},
         })
        expect_split(c, TokenMode::number);
}

TEST(ReadToken, TextModeKeepsBlanksAndEndsAtAClosingQuote)
{
    const std::string long_run(1030, 'a');
    // A closing quote ends the token, so a comma behind it ends a further, empty one, while a line
    // end adds nothing. Blanks before a token are dropped, those after it kept. The 1030 letters
    // split at 1024 and leave 6.
    for (const SplitCase& c : std::vector<SplitCase>{
             {"xres,640\n", {"xres", "640"}},
             {"xres 640\r\n", {"xres 640"}},
             {" Depth, 32", {"Depth", "32"}},
             {"XRes , 640", {"XRes ", "640"}},
             {"xr\tes,1", {"xr\tes", "1"}},
             {"\"xres\",640", {"xres", "", "640"}},
             {"\"xres\" ,640", {"xres", "", "640"}},
             {"\"xres\"\n640", {"xres", "640"}},
             {"\"a, b\"", {"a, b"}},
             {"a\rb\r\nc", {"a", "b", "c"}},
             {"\n\n  \n", {}},
             {long_run, {std::string(1024, 'a'), std::string(6, 'a')}},
         })
        expect_split(c, TokenMode::text);
}

TEST(ReadToken, GarbageBytesNeverStallTheReader)
{
    std::string garbage;
    // 7919 is odd, so each run of 256 bytes holds every byte value once, quotes, separators and
    // zero included.
    for (uint32_t i = 0; i < 70000; ++i)
        garbage.push_back(static_cast<char>((i * 7919u) % 256));
    for (TokenMode mode : {TokenMode::number, TokenMode::text}) {
        std::FILE* file = open_text(garbage);
        int reads = 0;
        // Empty tokens can turn up mid-file, so feof has to end the loop. If each read takes at
        // least one byte, 70000 bytes stay far below 200000 reads; the cap turns a stalled reader
        // into a failed check.
        while (!std::feof(file) && reads < 200000) {
            std::string token = read_token(file, mode);
            EXPECT_LE(token.size(), mode == TokenMode::number ? number_token_limit : text_token_limit);
            ++reads;
        }
        EXPECT_NE(std::feof(file), 0);
        std::fclose(file);
    }
}

TEST(NumberTokenValue, DecimalDigitsAfterAnOptionalSignSaturating)
{
    constexpr int32_t max = 2147483647;
    constexpr int32_t min = -2147483647 - 1;
    struct Case { const char* token; int32_t value; };
    // Reading stops at the first character that is no digit, so "1e3" is 1 here but 1000 as a text
    // token. Values past either end stick to that end.
    for (Case c : {Case{"275", 275}, Case{"-5", -5}, Case{"+7", 7}, Case{"", 0}, Case{"abc", 0},
                   Case{"-", 0}, Case{"&H20", 0}, Case{"32.9", 32}, Case{"1e3", 1}, Case{"12ab", 12},
                   Case{"0000000275", 275}, Case{"2147483647", max}, Case{"-2147483648", min},
                   Case{"2147483648", max}, Case{"-2147483649", min},
                   Case{"4294967328", max},  // never wraps round to Space (32)
                   Case{"99999999999", max}, Case{"-9999999999", min}})
        EXPECT_EQ(number_token_value(c.token), c.value) << c.token;
}

TEST(TextTokenValue, AmpersandBasesAndTheLongestDecimalBeginning)
{
    struct Case { const char* token; int32_t value; };
    // The token's value is checked after rounding, where halves go to the even neighbour: 640.5
    // gives 640, 641.5 gives 642. Digits after an ampersand base are not held to that base, so
    // "&hg" counts g as 16. Rounding comes before the range check: 2147483647.4 still fits.
    for (Case c : {Case{"", 0}, Case{"640", 640}, Case{"640.5", 640}, Case{"641.5", 642},
                   Case{"1e3", 1000}, Case{"1E3", 1000}, Case{"2.5e-1x", 0}, Case{"-12.5", -12},
                   Case{"+.5e1", 5}, Case{"5.", 5}, Case{".", 0}, Case{"1e", 1}, Case{"1e+", 1},
                   Case{"1.2.3", 1}, Case{"32bits", 32}, Case{"abc", 0}, Case{"0x20", 0},
                   Case{"inf", 0}, Case{"nan", 0},
                   Case{"&h280", 640}, Case{"&H280", 640}, Case{"&b101", 5}, Case{"&o17", 15},
                   Case{"&h", 0}, Case{"&", 0}, Case{"&hff", 255}, Case{"&hFF", 255},
                   Case{"&hg", 16}, Case{"&b2", 2}, Case{"&o9", 9},
                   Case{"&hffffffff", -1}, Case{"&h100000280", 640},  // wraps in 32 bits
                   Case{"&x", int32_indefinite}, Case{"&1", int32_indefinite},
                   Case{"1e400", int32_indefinite}, Case{"2147483648", int32_indefinite},
                   Case{"-2147483648", -2147483647 - 1}, Case{"2147483647.4", 2147483647}})
        EXPECT_EQ(round_to_int32(text_token_value(c.token)), c.value) << c.token;
}
