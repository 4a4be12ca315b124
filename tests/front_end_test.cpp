// SPDX-License-Identifier: GPL-3.0-or-later
// The front end's pages driven by keys, a pad's events and the mouse, its
// settings file, and its list of levels with the broken ones greyed.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "driver/video_settings.h"
#include "front_drawing.h"
#include "front_levels.h"
#include "front_menu.h"
#include "front_settings.h"
#include "player_level.h"
#include "support/dummy_video.h"
#include "support/scratch_files.h"
#include "support/sdl_events.h"
#include "world/level_file.h"
#include "world/world.h"

namespace {

SDL_Event key(SDLKey sym)
{
    return key_event(sym);
}

SDL_Event pad_hat(Uint8 value)
{
    return pad_hat_event(0, value);
}

// A left click in the middle of item `index` of the page as drawn.
SDL_Event click_on(const FrontMenu& menu, int index)
{
    const ItemBox box = item_boxes(menu, 640, 480)[index];
    SDL_Event event{};
    event.type = SDL_MOUSEBUTTONDOWN;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.x = static_cast<Uint16>(box.x + box.w / 2);
    event.button.y = static_cast<Uint16>(box.y + box.h / 2);
    return event;
}

// Two levels, the second one broken.
FrontMenu menu_with_levels()
{
    FrontMenu menu;
    menu.set_levels({{"First", Command::play_level, 0, true}, {"Broken", Command::play_level, 1, false}});
    return menu;
}

Request feed(FrontMenu& menu, const std::vector<SDL_Event>& events)
{
    Request last;
    for (const SDL_Event& event : events)
        last = menu.handle(event, item_boxes(menu, 640, 480));
    return last;
}

TEST(FrontMenu, KeysPadAndMouseEachChooseTheFirstLevel)
{
    const std::vector<std::vector<SDL_Event>> ways{
        {key(SDLK_DOWN), key(SDLK_RETURN), key(SDLK_RETURN)},
        {pad_hat(SDL_HAT_DOWN), pad_hat(SDL_HAT_CENTERED), pad_button_event(0), pad_button_event(0)},
        // A stick held down moves once, however many events it sends.
        {pad_axis_event(1, 30000), pad_axis_event(1, 31000), pad_axis_event(1, 0), pad_button_event(0), pad_button_event(0)},
    };
    for (const auto& events : ways) {
        FrontMenu menu = menu_with_levels();
        const Request request = feed(menu, events);
        EXPECT_EQ(request.command, Command::play_level);
        EXPECT_EQ(request.level, 0);
        EXPECT_EQ(menu.page(), Page::levels);
    }
    FrontMenu menu = menu_with_levels();
    EXPECT_EQ(menu.handle(click_on(menu, 1), item_boxes(menu, 640, 480)).command, Command::none);
    ASSERT_EQ(menu.page(), Page::levels);
    const Request clicked = menu.handle(click_on(menu, 0), item_boxes(menu, 640, 480));
    EXPECT_EQ(clicked.command, Command::play_level);
    EXPECT_EQ(clicked.level, 0);
}

TEST(FrontMenu, GreyedLevelIsNeverChosenAndBackReturns)
{
    FrontMenu menu = menu_with_levels();
    feed(menu, {key(SDLK_DOWN), key(SDLK_RETURN)});
    EXPECT_EQ(feed(menu, {key(SDLK_DOWN), key(SDLK_RETURN)}).command, Command::none);
    EXPECT_EQ(menu.handle(click_on(menu, 1), item_boxes(menu, 640, 480)).command, Command::none);
    feed(menu, {pad_button_event(6)});
    EXPECT_EQ(menu.page(), Page::front);
    // Escape on the front page quits nothing: Quit is chosen as an item.
    EXPECT_EQ(feed(menu, {key(SDLK_ESCAPE)}).command, Command::none);
    EXPECT_EQ(feed(menu, {key(SDLK_UP), key(SDLK_UP), key(SDLK_RETURN)}).command, Command::quit);
}

TEST(FrontMenu, SettingsStepWithLeftAndRight)
{
    FrontMenu menu;
    menu.set_settings({{"Window", Command::window_size}, {"Effects", Command::effects_volume}});
    EXPECT_EQ(feed(menu, {key(SDLK_DOWN), key(SDLK_DOWN), key(SDLK_DOWN), key(SDLK_DOWN), key(SDLK_RETURN)}).command,
              Command::settings);
    const Request left = feed(menu, {pad_axis_event(0, -30000)});
    EXPECT_EQ(left.command, Command::window_size);
    EXPECT_EQ(left.level, -1);
    EXPECT_EQ(feed(menu, {key(SDLK_RIGHT)}).level, 1);
    EXPECT_EQ(feed(menu, {key(SDLK_DOWN), key(SDLK_LEFT)}).command, Command::effects_volume);
}

// Leaving Settings with changes asks first; every way back out of the
// question keeps the player on Settings or goes where asked.
TEST(FrontMenu, LeavingChangedSettingsAsksFirst)
{
    const auto on_settings = [](bool unsaved) {
        FrontMenu menu;
        menu.set_settings({{"Window", Command::window_size}, {"Save", Command::save}});
        feed(menu, {key(SDLK_END), key(SDLK_UP), key(SDLK_RETURN)});
        menu.set_unsaved(unsaved);
        return menu;
    };
    FrontMenu saved = on_settings(false);
    feed(saved, {key(SDLK_ESCAPE)});
    EXPECT_EQ(saved.page(), Page::front);

    const struct {
        std::vector<SDL_Event> events;
        Page page;
        Command command;
    } cases[] = {
        {{key(SDLK_ESCAPE)}, Page::unsaved, Command::none},
        {{key(SDLK_END), key(SDLK_RETURN)}, Page::unsaved, Command::none},  // Back, the last item
        {{key(SDLK_ESCAPE), key(SDLK_ESCAPE)}, Page::settings, Command::none},
        {{key(SDLK_ESCAPE), key(SDLK_END), key(SDLK_RETURN)}, Page::settings, Command::none},  // Stay
        {{key(SDLK_ESCAPE), key(SDLK_DOWN), key(SDLK_RETURN)}, Page::front, Command::none},     // drop them
        {{key(SDLK_ESCAPE), key(SDLK_RETURN)}, Page::unsaved, Command::save_and_leave},  // the front end decides
    };
    for (const auto& c : cases) {
        FrontMenu menu = on_settings(true);
        EXPECT_EQ(feed(menu, c.events).command, c.command);
        EXPECT_EQ(menu.page(), c.page);
    }
    // Dropped changes are gone: the next Back goes straight out.
    FrontMenu menu = on_settings(true);
    feed(menu, {key(SDLK_ESCAPE), key(SDLK_DOWN), key(SDLK_RETURN), key(SDLK_END), key(SDLK_UP), key(SDLK_RETURN),
                key(SDLK_ESCAPE)});
    EXPECT_EQ(menu.page(), Page::front);
}

// The menu's pad is the player's pad.cfg: ways it rebinds move the menu and
// the defaults they replace no longer do.
TEST(FrontMenu, PadWorksTheMenuAsPadCfgBindsIt)
{
    ScratchDir dir;
    const std::string file = dir.write("pad.cfg", "jump, button 3\nstart, button 9\nback, button 1\n"
                                                  "right, hat 1 right\nleft, axis 3 -\n");
    const MenuPad pad = menu_pad(*load_pad_settings(file.c_str()));
    const struct {
        SDL_Event event;
        Move move;
    } cases[] = {
        {pad_button_event(3), Move::choose},          {pad_button_event(9), Move::choose},
        {pad_button_event(0), Move::none},            {pad_button_event(1), Move::back},
        {pad_button_event(6), Move::none},            {pad_hat(SDL_HAT_RIGHT), Move::none},  // hat 0
        {pad_axis_event(3, -30000), Move::left},     {pad_axis_event(3, 30000), Move::none},     // only its left is bound
        {pad_axis_event(4, -30000), Move::up},       {pad_axis_event(0, 30000), Move::none},
        {pad_axis_event(1, 30000), Move::none},
    };
    // Each event does to the Settings page what its move does.
    const auto on_settings = [&pad] {
        FrontMenu menu;
        menu.set_pad(pad);
        menu.set_settings({{"Window size", Command::window_size}});
        feed(menu, {key(SDLK_END), key(SDLK_UP), key(SDLK_RETURN)});
        return menu;
    };
    for (const auto& [event, move] : cases) {
        FrontMenu by_pad = on_settings();
        FrontMenu by_move = on_settings();
        ASSERT_EQ(by_pad.page(), Page::settings);
        const Request got = feed(by_pad, {event});
        const Request want = by_move.apply(move);
        EXPECT_EQ(got.command, want.command) << static_cast<int>(move);
        EXPECT_EQ(got.level, want.level) << static_cast<int>(move);
        EXPECT_EQ(by_pad.page(), by_move.page()) << static_cast<int>(move);
        EXPECT_EQ(by_pad.selected(), by_move.selected()) << static_cast<int>(move);
    }
    // A hat bound to walking moves up and down on the same hat.
    SDL_Event hat = pad_hat(SDL_HAT_UP);
    hat.jhat.hat = 1;
    FrontMenu menu;
    menu.set_pad(pad);
    feed(menu, {hat});
    EXPECT_EQ(menu.selected(), 5);
}

TEST(FrontSettings, WritesWhatTheGameReadsAndKeepsTheOldFileOnFailure)
{
    ScratchDir dir;
    const std::string file = dir.write("config.cfg", "xres,640\nyres,480\ndepth,32\nsdl_doublebuf\n# mine\n");
    VideoChoice choice = read_video_choice(file);
    EXPECT_EQ(choice.size, (WindowSize{640, 480}));
    choice.size = {800, 600};
    choice.set_full_screen(true);
    ASSERT_EQ(write_video_choice(file, choice), "");
    const VideoChoice read = read_video_choice(file);
    EXPECT_EQ(read.size, (WindowSize{800, 600}));
    EXPECT_EQ(read.depth, 32);
    EXPECT_TRUE(read.full_screen());
    EXPECT_EQ(read.flags & SDL_DOUBLEBUF, static_cast<uint32_t>(SDL_DOUBLEBUF));

    const std::string before = read_whole_file(file);
    ASSERT_EQ(chmod(file.c_str(), 0444), 0);
    choice.size = {1024, 768};
    EXPECT_NE(write_video_choice(file, choice), "");
    EXPECT_EQ(read_whole_file(file), before);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1) << "a leftover beside config.cfg";
}

// A Save changes the lines of what changed and nothing else: every key and
// flag the game knows, a comment and a word it does not know stay in place.
TEST(FrontSettings, SaveKeepsEveryLineButTheChangedOne)
{
    std::string every_key = "# my window\n";
    int32_t value = 100;
    for (const VideoKey& key : video_keys)
        every_key += std::string(key.name) + (key.value != nullptr ? "," + std::to_string(value++) : "") + "\n";
    every_key += "vsync\nDepth, 102\n";  // unknown, and an entry again in the player's own spelling
    const auto with = [&](const std::string& from, const std::string& to) {
        std::string text = every_key;
        const size_t at = text.find(from);
        return at == std::string::npos ? text : text.replace(at, from.size(), to);
    };
    const struct {
        const char* change;
        void (*apply)(VideoChoice&);
        std::string expected;
    } cases[] = {
        {"nothing", [](VideoChoice&) {}, every_key},
        {"the width", [](VideoChoice& c) { c.size.width = 800; }, with("xres,100\n", "xres,800\n")},
        {"full screen off", [](VideoChoice& c) { c.set_full_screen(false); }, with("sdl_fullscreen\n", "")},
    };
    for (const auto& c : cases) {
        ScratchDir dir;
        const std::string file = dir.write("config.cfg", every_key);
        VideoChoice choice = read_video_choice(file);
        c.apply(choice);
        ASSERT_EQ(write_video_choice(file, choice), "") << c.change;
        EXPECT_EQ(read_whole_file(file), c.expected) << c.change;
    }

    // What a file lacks goes at its end; a file without one gets its keys.
    ScratchDir dir;
    const std::string own = dir.write("config.cfg", "# mine\nyres,480");
    VideoChoice choice = read_video_choice(own);
    choice.size.width = 640;
    choice.set_full_screen(true);
    ASSERT_EQ(write_video_choice(own, choice), "");
    EXPECT_EQ(read_whole_file(own), "# mine\nyres,480\nxres,640\ndepth,0\nsdl_fullscreen\n");
    const std::string fresh = (dir.path() / "fresh.cfg").string();
    ASSERT_EQ(write_video_choice(fresh, choice), "");
    EXPECT_EQ(read_whole_file(fresh), "xres,640\nyres,480\ndepth,0\nsdl_fullscreen\n");

    // A flag on a line of several entries cannot be taken off that line: the
    // save is refused, the file as it was.
    const std::string packed = dir.write("packed.cfg", "xres,640,sdl_fullscreen\n");
    choice = read_video_choice(packed);
    choice.set_full_screen(false);
    EXPECT_NE(write_video_choice(packed, choice), "");
    EXPECT_EQ(read_whole_file(packed), "xres,640,sdl_fullscreen\n");
}

TEST(FrontSettings, VolumesStepWithinTheirRangeFromTheMenu)
{
    FrontMenu menu;
    menu.set_settings({{"Effects", Command::effects_volume}, {"Music", Command::music_volume}});
    feed(menu, {key(SDLK_END), key(SDLK_UP), key(SDLK_RETURN)});
    const struct {
        std::vector<SDL_Event> events;
        Command command;
        int32_t from, to;
    } cases[] = {
        {{key(SDLK_RIGHT)}, Command::effects_volume, 7, 8},
        {{key(SDLK_RETURN)}, Command::effects_volume, 9, 10},
        {{pad_axis_event(0, 30000)}, Command::effects_volume, 10, 10},
        {{key(SDLK_DOWN), key(SDLK_LEFT)}, Command::music_volume, 0, 0},
        {{pad_hat(SDL_HAT_LEFT)}, Command::music_volume, 3, 2},
    };
    for (const auto& step : cases) {
        const Request request = feed(menu, step.events);
        feed(menu, {pad_axis_event(0, 0), pad_hat(SDL_HAT_CENTERED)});
        EXPECT_EQ(request.command, step.command);
        EXPECT_EQ(stepped_volume(step.from, request.level), step.to);
    }
}

TEST(FrontSettings, VolumesAreWrittenAsTheGameReadsThemOrNotAtAll)
{
    ScratchDir dir;
    const std::string file = (dir.path() / "sound.cfg").string();
    for (const SoundVolumes volumes : {SoundVolumes{0, 10}, SoundVolumes{5, 3}}) {
        ASSERT_EQ(write_sound_volumes(file, volumes), "");
        const SoundVolumes read = load_sound_settings(file.c_str());
        EXPECT_EQ(read.effects, volumes.effects);
        EXPECT_EQ(read.music, volumes.music);
    }

    const std::string own = dir.write("sound.cfg", "music,4\n# quiet evenings\neffects,2\n");
    ASSERT_EQ(write_sound_volumes(own, {2, 6}), "");
    EXPECT_EQ(read_whole_file(own), "music,6\n# quiet evenings\neffects,2\n") << "only the changed line changes";
    ASSERT_EQ(write_sound_volumes(own, {2, 4}), "");
    ASSERT_EQ(chmod(own.c_str(), 0444), 0);
    EXPECT_NE(write_sound_volumes(own, {9, 9}), "");
    EXPECT_EQ(read_whole_file(own), "music,4\n# quiet evenings\neffects,2\n");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1) << "a leftover beside sound.cfg";
}

TEST(FrontSettings, WindowOffersAreTheGameAsMadeAtWholeScalesThatFit)
{
    const WindowShown plain{{640, 480}, false, {1, false}};
    const WindowShown twice{{640, 480}, false, {2, false}};
    const WindowShown thrice{{640, 480}, false, {3, false}};
    const WindowShown full{{640, 480}, false, {1, true}};
    EXPECT_EQ(window_offers(plain, {1920, 1080}), (std::vector<WindowShown>{plain, twice, full}));
    EXPECT_EQ(window_offers(full, {2560, 1440}), (std::vector<WindowShown>{plain, twice, thrice, full}));
    EXPECT_EQ(window_offers(plain, {800, 600}), (std::vector<WindowShown>{plain, full}));
    // A hand-written config.cfg is kept on offer, first, until the player moves off it.
    const WindowShown own{{800, 600}, true, {1, false}};
    EXPECT_EQ(window_offers(own, {1920, 1080}), (std::vector<WindowShown>{own, plain, twice, full}));
    EXPECT_FALSE(offered_by_us(own));
    EXPECT_EQ(window_label(own), "800 x 600 full screen (config.cfg)");
    EXPECT_EQ(window_label(twice), "640 x 480 at 2x");
    EXPECT_EQ(window_label(full), "full screen");

    ScratchDir dir;
    const std::string file = (dir.path() / "window.cfg").string();
    const VideoChoice video{{640, 480}, 32, 0};
    EXPECT_EQ(read_window_shown(video, file), plain);  // no window.cfg: the game as made
    for (const WindowShown& shown : {twice, full, plain}) {
        ASSERT_EQ(write_window_scale(file, shown.scale), "");
        EXPECT_EQ(read_window_shown(video, file), shown);
    }
    // A player's own lines stay; a folder in the file's place is refused.
    dir.write("window.cfg", "# big on the TV\nscale,3\n");
    ASSERT_EQ(write_window_scale(file, full.scale), "");
    EXPECT_EQ(read_whole_file(file), "# big on the TV\nscale,full\n");
    std::filesystem::remove(file);
    std::filesystem::create_directory(file);
    EXPECT_NE(write_window_scale(file, twice.scale), "");
}

// A ledge, and a second platform with the given picture.
std::string level_bytes(int platform_image)
{
    reset_world();
    platforms[1].x = 10;
    platforms[1].y = 100;
    platforms[1].image = 2;
    platforms[2].x = 200;
    platforms[2].y = 100;
    platforms[2].image = platform_image;
    ScratchDir scratch;
    const std::string file = (scratch.path() / "level.map").string();
    std::FILE* out = std::fopen(file.c_str(), "wb");
    write_level(out);
    std::fclose(out);
    return read_whole_file(file);
}

TEST(FrontLevels, ListsNamedLevelsAndGreysTheBrokenOnesWithTheReason)
{
    ScratchDir pack;
    pack.write("01-good.map", level_bytes(2));
    pack.write("01-good.txt", "# name: Good Start\n# about: A ledge.\n# walls: 0\nplatform x=10 y=100 image=2\n");
    pack.write("02-bad-picture.map", level_bytes(9));
    pack.write("03-short.map", "tiny");
    ScratchDir own;
    own.write("mine.txt", "# name: My Own\nplatform x=0 y=120 image=1\n");
    own.write("typo.txt", "platform x=zero\n");
    own.write("notes.md", "not a level");

    const std::vector<ListedLevel> levels = list_levels({pack.path(), own.path(), own.path() / "missing"}, false);
    ASSERT_EQ(levels.size(), 5u);
    EXPECT_EQ(levels[0].name, "Good Start");
    EXPECT_EQ(levels[0].about, "A ledge.");
    EXPECT_EQ(levels[0].problem, "");
    EXPECT_EQ(levels[1].name, "02-bad-picture");
    EXPECT_NE(levels[1].problem.find("image 9"), std::string::npos) << levels[1].problem;
    EXPECT_NE(levels[2].problem, "");
    EXPECT_EQ(levels[3].name, "My Own");
    EXPECT_EQ(levels[3].problem, "");
    EXPECT_NE(levels[4].problem.find("line 1"), std::string::npos) << levels[4].problem;

    // What is left in the tables is the level that was checked.
    ASSERT_EQ(load_checked_level(levels[0].file), "");
    EXPECT_EQ(platforms[1].image, 2);
}

// The player's map1.map, checked before a run as the pack's levels are: a
// good text is built into place with its words kept as map1.txt; anything
// the game must not play is refused and every file left as it was.
TEST(PlayerLevel, ATextIsBuiltIntoPlaceOrRefusedAndNoWordIsLost)
{
    const std::string text = "# name: From A Friend\nplatform x=10 y=100 image=2\nplatform x=200 y=100 image=2\n";
    struct Case {
        const char* what;
        std::string map, beside;  // map1.map's and map1.txt's bytes ("-": no map1.txt)
        std::string problem;      // a part of the refusal; empty when it may be played
    };
    const Case cases[] = {
        {"a good text", text, "-", ""},
        {"a good text already kept", text, text, ""},
        {"a good text beside another", text, "# mine\n", "map1.txt beside it holds other words"},
        {"a text with a mistake", text + "platform x=one\n", "-", "with a mistake (line 4: "},
        {"neither text nor level", std::string(300, '\x01'), "-", "neither a level file nor"},
        {"a level file", level_bytes(2), "-", ""},
        {"an empty file, as the game leaves one", "", "-", ""},
        {"a level cut short", level_bytes(2).substr(0, 100), "-", ""},
        {"a level cut short with a picture no level has", level_bytes(9).substr(0, 100), "-", "image 9"},
        {"a picture no level has", level_bytes(9), "-", "image 9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScratchDir folder;
        folder.write("map1.map", c.map);
        if (c.beside != "-")
            folder.write("map1.txt", c.beside);
        const PlayerLevel ready = ready_player_level(folder.path());
        if (c.problem.empty()) {
            EXPECT_EQ(ready.problem, "");
        } else {
            EXPECT_NE(ready.problem.find(c.problem), std::string::npos) << ready.problem;
            EXPECT_EQ(read_whole_file(folder.path() / "map1.map"), c.map);
            EXPECT_EQ(std::filesystem::exists(folder.path() / "map1.txt"), c.beside != "-");
            if (c.beside != "-") {
                EXPECT_EQ(read_whole_file(folder.path() / "map1.txt"), c.beside);
            }
        }
        if (c.map == text && c.problem.empty()) {
            EXPECT_EQ(ready.built, "map1.map was a level's text: it is built into a level file, its words kept as map1.txt");
            EXPECT_EQ(read_whole_file(folder.path() / "map1.txt"), text);
            EXPECT_TRUE(read_whole_file(folder.path() / "map1.map") == level_bytes(2));
        }
        if (c.problem.find("mistake") != std::string::npos) {
            EXPECT_NE(ready.problem.find("ledgeshot-level build map1.txt map1.map in " + folder.path().string()),
                      std::string::npos) << ready.problem;
        }
    }
    ScratchDir empty;
    EXPECT_EQ(ready_player_level(empty.path()).problem, "");  // the game makes a level of its own
}

}  // namespace
