// SPDX-License-Identifier: GPL-3.0-or-later
// input.cfg: the four bindings in their many spellings, and files that are not there.
#include "input/key_bindings.h"

#include <array>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/scratch_files.h"

namespace {

// Writes input.cfg texts into a scratch folder, loads them with load_key_bindings and compares the
// four global key codes in the order right, left, jump, fire. The first two tests set the globals
// to 99 before each load, so a binding that the load leaves alone shows up as a mismatch.
std::array<int32_t, 4> bindings()
{
    return {key_right, key_left, key_jump, key_fire};
}

void bind_all_to(int32_t code)
{
    key_right = key_left = key_jump = key_fire = code;
}

} // namespace

TEST(LoadKeyBindings, ReadsFourNumbersHoweverTheyAreLaidOut)
{
    // 4294967328 is 2^32 + 32: cut to 32 bits it would bind 32, while holding it at the limit
    // gives this value.
    constexpr int32_t max = 2147483647;
    struct Case {
        std::string text;
        std::array<int32_t, 4> codes;
    };
    ScratchDir dir;
    // The 14 digits of "00000000275276" split into "00000000275" and "276", which bind 275 and
    // 276. A number ends at the first character that does not fit, so "1e3" gives 1 and "&H20"
    // gives 0. The fifth value, 999, binds nothing.
    for (const Case& c : std::vector<Case>{
             {"275\n276\n122\n120\n", {275, 276, 122, 120}},
             {"275 276 122 120", {275, 276, 122, 120}},
             {"275,276,122,120", {275, 276, 122, 120}},
             {"275, 276\r\n\t122 ,120", {275, 276, 122, 0}},  // the blank ends 122, the comma an empty token
             {"\"275\",\"276\" \"122\"\n120", {275, 276, 122, 120}},
             {"275\n276", {275, 276, 0, 0}},
             {",,,7", {0, 0, 0, 7}},
             {"00000000275276 122 120", {275, 276, 122, 120}},  // 11 characters, then the rest
             {"4294967328 -5 abc 32.9", {max, -5, 0, 32}},
             {"&H20 1e3 321 326 999", {0, 1, 321, 326}},
             {"", {0, 0, 0, 0}},
         }) {
        bind_all_to(99);
        load_key_bindings(dir.write("input.cfg", c.text).c_str());
        EXPECT_EQ(bindings(), c.codes) << "\"" << c.text << "\"";
    }
}

TEST(LoadKeyBindings, MissingOrUnreadableFileBindsEverythingToZero)
{
    ScratchDir dir;
    bind_all_to(99);
    load_key_bindings((dir.path() / "input.cfg").c_str());
    EXPECT_EQ(bindings(), (std::array<int32_t, 4>{0, 0, 0, 0}));

    bind_all_to(99);
    load_key_bindings(dir.path().c_str());  // a folder opens but reads nothing
    EXPECT_EQ(bindings(), (std::array<int32_t, 4>{0, 0, 0, 0}));
}

TEST(LoadKeyBindings, DefaultNameIsInputCfgInTheWorkingDirectory)
{
    ScratchDir dir;
    dir.write("input.cfg", "1 2 3 4");
    std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(dir.path());
    load_key_bindings();
    // Put back before the comparison: the working directory belongs to the whole process, and
    // later tests would inherit it.
    std::filesystem::current_path(previous);
    EXPECT_EQ(bindings(), (std::array<int32_t, 4>{1, 2, 3, 4}));
}
