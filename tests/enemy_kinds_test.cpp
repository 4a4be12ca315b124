// SPDX-License-Identifier: GPL-3.0-or-later
// The enemy kind table as the one home of the kinds: the editor, the level
// tool's check and the docs follow its rows, so a new row is all they need.
#include <array>
#include <fstream>
#include <iterator>
#include <regex>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "editor_help.h"
#include "gameplay/enemy_kinds.h"
#include "level_check.h"
#include "level_things.h"
#include "world/world.h"

namespace {

// The words in a file with every run of blanks and line ends one space, so a
// list wrapped over lines still reads as one phrase.
std::string prose(const std::string& relative)
{
    std::ifstream in(std::string(LEDGESHOT_SOURCE_DIR) + "/" + relative);
    if (!in)
        ADD_FAILURE() << relative << " cannot be read";
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    text = std::regex_replace(text, std::regex("\\\\n"), " ");  // line ends inside a CMake string
    return std::regex_replace(text, std::regex("\\s+"), " ");
}

std::string number_word(std::size_t n)
{
    constexpr std::array<const char*, 13> words{"no",  "one", "two", "three", "four",   "five",  "six",
                                                "seven", "eight", "nine", "ten", "eleven", "twelve"};
    return n < words.size() ? words[n] : std::to_string(n);
}

// "beetles, frogs, bats, birds and wisps"
std::string plural_list(std::span<const EnemyKind> kinds)
{
    std::string list;
    for (std::size_t i = 0; i < kinds.size(); ++i)
        list += (i == 0 ? "" : i + 1 == kinds.size() ? " and " : ", ") + std::string(kinds[i].plural);
    return list;
}

// "0 empty, 1 beetle, 2 frog, ..." as the text form's table of fields has it.
std::string numbered_list(std::span<const EnemyKind> kinds)
{
    std::string list = "0 empty";
    for (const EnemyKind& kind : kinds)
        list += ", " + std::to_string(kind.type) + " " + kind.name;
    return list;
}

// "| 6 7 8 9 0 | palette: beetle, frog, bat, bird, wisp |" in the editor's key table.
std::string palette_row(std::span<const EnemyKind> kinds)
{
    std::string keys;
    std::string names;
    for (const EnemyKind& kind : kinds) {
        keys += std::string(keys.empty() ? "" : " ") + kind.palette_key;
        names += std::string(names.empty() ? "" : ", ") + kind.name;
    }
    return "| " + keys + " | palette: " + names + " |";
}

// Where the docs, man pages and package texts fall behind the given table.
std::vector<std::string> doc_problems(std::span<const EnemyKind> kinds)
{
    std::vector<std::string> problems;
    const auto expect = [&](const std::string& file, const std::string& phrase) {
        if (prose(file).find(phrase) == std::string::npos)
            problems.push_back(file + " lacks \"" + phrase + "\"");
    };

    // Counts said in words, wherever prose says how many kinds there are.
    const std::regex count("\\b([A-Za-z]+) enemy kinds\\b");
    for (const char* file : {"README.md", "docs/editor.md", "docs/levels.md", "docs/behaviour.md",
                             "packaging/man/ledgeshot.6", "packaging/man/ledgeshot-edit.6",
                             "packaging/man/ledgeshot-level.6", "data/sprites/README.md"}) {
        const std::string text = prose(file);
        for (auto it = std::sregex_iterator(text.begin(), text.end(), count); it != std::sregex_iterator(); ++it)
            if ((*it)[1] != number_word(kinds.size()) && (*it)[1] != "the")
                problems.push_back(std::string(file) + " says \"" + it->str() + "\"");
    }

    // The lists of every kind.
    for (const char* file : {"packaging/man/ledgeshot.6", "packaging/man/ledgeshot-game.6", "debian/control",
                             "packaging/ledgeshot.metainfo.xml.in"})
        expect(file, "the " + plural_list(kinds));
    // The level tool's sample summaries count every type: "(type 1: 4, ..., type 5: 2)".
    std::string types;
    for (const EnemyKind& kind : kinds)
        types += (types.empty() ? "" : ", ") + std::string("type ") + std::to_string(kind.type) + ": N";
    const std::string levels_text = prose("docs/levels.md");
    const std::regex summary("\\((type [0-9]+: [0-9]+(, )?)+\\)");
    for (auto it = std::sregex_iterator(levels_text.begin(), levels_text.end(), summary); it != std::sregex_iterator();
         ++it)
        if (std::regex_replace(it->str(), std::regex(": [0-9]+"), ": N") != "(" + types + ")")
            problems.push_back("docs/levels.md shows \"" + it->str() + "\"");
    expect("docs/levels.md", numbered_list(kinds));
    expect("docs/editor.md", palette_row(kinds));
    for (const EnemyKind& kind : kinds) {
        expect("README.md", kind.plural);
        expect("data/sprites/README.md", "enemy " + std::to_string(kind.type) + " " + kind.name + " (");
        // The level makers' notes on how each kind moves: "Beetles (type 1)", "bats (type 3)".
        std::string heading = std::string(kind.plural) + " (type " + std::to_string(kind.type) + ")";
        std::string text = prose("docs/levels.md");
        heading[0] = static_cast<char>(std::toupper(heading[0]));
        std::string lower = heading;
        lower[0] = static_cast<char>(std::tolower(lower[0]));
        if (text.find(heading) == std::string::npos && text.find(lower) == std::string::npos)
            problems.push_back("docs/levels.md lacks \"" + lower + "\"");
    }
    return problems;
}

void stay_put(Enemy&) {}

// The game's kinds and one more, as a contributor would add it.
std::vector<EnemyKind> with_a_moth()
{
    std::vector<EnemyKind> kinds(enemy_kinds().begin(), enemy_kinds().end());
    kinds.push_back({static_cast<int32_t>(kinds.size()) + 1, "moth", "moths", 'n', stay_put});
    return kinds;
}

TEST(EnemyKindDocs, EveryDocThatListsTheKindsFollowsTheTable)
{
    EXPECT_EQ(doc_problems(enemy_kinds()), std::vector<std::string>{});
}

TEST(EnemyKindDocs, ARowTheDocsDoNotKnowOrAMissingRowFailsTheCheck)
{
    const std::vector<std::string> more = doc_problems(with_a_moth());
    const std::string all_more = [&] {
        std::ostringstream out;
        for (const std::string& p : more)
            out << p << "\n";
        return out.str();
    }();
    const EnemyKind& last = enemy_kinds().back();
    const std::string moth = std::to_string(last.type + 1);
    std::string keys;
    for (const EnemyKind& kind : enemy_kinds())
        keys += std::string{kind.palette_key, ' '};
    EXPECT_NE(all_more.find(" enemy kinds\""), std::string::npos) << all_more;  // a count in words
    EXPECT_NE(all_more.find(std::string(last.plural) + " and moths"), std::string::npos) << all_more;
    EXPECT_NE(all_more.find(std::to_string(last.type) + " " + last.name + ", " + moth + " moth"), std::string::npos)
        << all_more;
    EXPECT_NE(all_more.find(keys + "n"), std::string::npos) << all_more;
    EXPECT_NE(all_more.find("enemy " + moth + " moth ("), std::string::npos) << all_more;
    EXPECT_NE(all_more.find("moths (type " + moth + ")"), std::string::npos) << all_more;
    EXPECT_NE(all_more.find("docs/levels.md shows \"(type 1: "), std::string::npos) << all_more;

    const std::vector<EnemyKind> fewer(enemy_kinds().begin(), enemy_kinds().end() - 1);
    EXPECT_FALSE(doc_problems(fewer).empty());
}

TEST(EnemyKindTable, ANewRowReachesTheEditorsPaletteAndHelp)
{
    const std::vector<EnemyKind> kinds = with_a_moth();
    const std::vector<PaletteEntry> entries = palette_of(kinds);
    const std::optional<std::size_t> moth = palette_index_of_key(entries, 'n');
    ASSERT_TRUE(moth);
    EXPECT_EQ(entries[*moth].kind, Kind::enemy);
    EXPECT_EQ(entries[*moth].image_or_type, static_cast<int32_t>(kinds.size()));
    EXPECT_EQ(palette_name(entries[*moth]), "moth");
    // Between the game's last kind and the masks.
    EXPECT_EQ(palette_name(entries[*moth - 1]), enemy_kinds().back().name);
    EXPECT_EQ(entries[*moth + 1].kind, Kind::mask);
    EXPECT_EQ(palette_index_of_key(entries, '6'), palette_index_of_key(palette(), '6'));
    EXPECT_FALSE(palette_index_of_key(palette(), 'n'));

    std::string names;
    for (const EnemyKind& kind : kinds)
        names += std::string(names.empty() ? "" : " ") + kind.name;
    const std::vector<std::string> help = help_lines_for(kinds);
    const std::string keys = std::string{kinds.front().palette_key, '-', 'n'};
    EXPECT_NE(std::find_if(help.begin(), help.end(),
                           [&](const std::string& line) {
                               return line.find(" " + keys + " ") != std::string::npos
                                      && line.ends_with(", " + names + ", masks");
                           }),
              help.end());
}

TEST(EnemyKindTable, ANewRowIsATypeTheLevelToolsCheckCounts)
{
    const std::vector<EnemyKind> kinds = with_a_moth();
    const int32_t moth = static_cast<int32_t>(kinds.size());
    const std::string game_range = "(1 to " + std::to_string(moth - 1) + ", 0 = empty)";
    EXPECT_EQ(enemy_type_problem(moth), "type " + std::to_string(moth) + " names no enemy " + game_range);
    EXPECT_EQ(enemy_type_problem(moth, kinds), "");
    EXPECT_EQ(enemy_type_problem(moth + 1, kinds),
              "type " + std::to_string(moth + 1) + " names no enemy (1 to " + std::to_string(moth) + ", 0 = empty)");

    reset_world();
    enemies[1].type = moth;
    enemies[2].type = beetle_type;
    std::string counts;  // the beetle and the moth counted, every other kind 0
    for (const EnemyKind& kind : kinds)
        counts += ", type " + std::to_string(kind.type) + ": "
                  + (kind.type == beetle_type || kind.type == moth ? "1" : "0");
    EXPECT_EQ(level_summary(kinds), "0 platforms, 2 enemies (" + counts.substr(2) + "), 0 masks");
    const std::string game_counts = counts.substr(2, counts.rfind(", type") - 2);
    EXPECT_EQ(level_summary(), "0 platforms, 1 enemy (" + game_counts + "), 0 masks");
    reset_world();
}

}  // namespace
