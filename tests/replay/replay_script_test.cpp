// SPDX-License-Identifier: GPL-3.0-or-later
// Replay scripts: what the recorder writes reads back the same, and a script
// that could not be played (no way out of the title, no end) is refused.
#include "replay_script.h"

#include <sstream>

#include <gtest/gtest.h>

namespace {

ReplayScript read_ok(const std::string& text)
{
    std::istringstream in(text);
    ReplayScript script;
    std::string error;
    EXPECT_TRUE(read_script(in, script, error)) << error;
    return script;
}

TEST(ReplayScript, WrittenScriptReadsBackTheSame)
{
    ReplayScript script = read_ok("0 key down 32\n"
                                  "7 button down 1  # a comment\n"
                                  "3 move -3 4\n"  // out of order: sorted by frame
                                  "7 key up 275\n"
                                  "9 shot\n"
                                  "\n"
                                  "10 pad button down 7\n"
                                  "10 pad axis 0 -32768\n"
                                  "11 pad hat 0 8\n"
                                  "11 pad pulled\n"
                                  "12 pad plugged\n"
                                  "12 end quiet\n");
    ASSERT_EQ(script.events.size(), 9u);
    EXPECT_EQ(script.events[5].dx, -32768);
    EXPECT_TRUE(script.ends_itself);
    EXPECT_EQ(script.events[1].frame, 3u);
    EXPECT_EQ(script.events[2].kind, ScriptEvent::Kind::button_down);  // same frame: kept in order
    EXPECT_EQ(script.events[3].code, 275);
    EXPECT_EQ(script.end_frame, 12u);

    std::ostringstream out;
    write_script(out, script);
    ReplayScript again = read_ok(out.str());
    ASSERT_EQ(again.events.size(), script.events.size());
    for (std::size_t i = 0; i < script.events.size(); ++i) {
        EXPECT_EQ(again.events[i].frame, script.events[i].frame);
        EXPECT_EQ(again.events[i].kind, script.events[i].kind);
        EXPECT_EQ(again.events[i].code, script.events[i].code);
        EXPECT_EQ(again.events[i].dx, script.events[i].dx);
        EXPECT_EQ(again.events[i].dy, script.events[i].dy);
    }
    EXPECT_EQ(again.shots, script.shots);
    EXPECT_EQ(again.end_frame, script.end_frame);
    EXPECT_EQ(again.ends_itself, script.ends_itself);
}

TEST(ReplayScript, UnplayableScriptsAreRefused)
{
    const char* bad[] = {
        "5 end\n",                                   // the title is never left
        "0 key down 32\n",                           // never ends
        "0 key down 32\n0 end\n",                    // ends in the title
        "0 key down 32\n5 end\n6 end\n",             // two ends
        "0 key down 32\n9 key down 275\n5 end\n",    // input after the end
        "0 key down 32\nfive key down 1\n5 end\n",   // frame not a number
        "0 key down 32\n1 key press 1\n5 end\n",     // neither down nor up
        "0 key down 32\n1 key down 400\n5 end\n",    // no such key
        "0 key down 32\n1 button down 0\n5 end\n",   // no such button
        "0 key down 32\n1 move 1\n5 end\n",          // motion needs x and y
        "0 key down 32\n1 jump\n5 end\n",            // unknown word
        "0 key down 32\n1 key down 32 33\n5 end\n",  // trailing word
        "0 pad button down 300\n5 end\n",           // no such pad button
        "0 pad button down 7\n1 pad axis 0 40000\n5 end\n",  // past an axis's range
        "0 pad button down 7\n1 pad hat 0 16\n5 end\n",      // no such hat value
        "0 pad button down 7\n1 pad stick 0\n5 end\n",       // unknown pad word
        "0 pad axis 0 100\n5 end\n",               // the title is never left
        "0 key down 32\n5 end loudly\n",           // end takes only quiet
    };
    for (const char* text : bad) {
        std::istringstream in(text);
        ReplayScript script;
        std::string error;
        EXPECT_FALSE(read_script(in, script, error)) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
}

} // namespace
