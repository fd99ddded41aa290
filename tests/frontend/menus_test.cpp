#include <gmock/gmock.h>

#include <array>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

#include "core/fades.h"
#include "core/global.h"
#include "core/language.h"
#include "core/save.h"
#include "engine/catalogue.h"
#include "engine/engine.h"
#include "engine/text.h"
#include "support/foresight.h"
#include "support/game_test.h"

namespace vael {
namespace {

using testing::HasSubstr;
using testing::Not;

class Menus : public GameTest {
protected:
    void open_menu(const std::string& more_of_the_file = "") {
        boot("[SET]\nconspiracy=1\nmusic_vol=0.8\n[Zet]\nsprauk=1\nlanguage=GER\nmusic_vol=0.3\n" +
             more_of_the_file);
        play("until room mainmenu\nwait 31");
    }

    void hold(Point at, int frames) {
        game().point_at(at);
        game().world().input.set_button(Button::left, true);
        wait(frames);
        game().world().input.set_button(Button::left, false);
        wait(2);
    }
};

TEST_F(Menus, ContinueWithoutAGameRoomDoesNothing) {
    for (const char* story : {"", "[save]\ninsanemode=0", "[save]\nlastroom=5", "[save]\nlastroom=23.5"}) {
        SCOPED_TRACE(story);
        open_menu(story);
        play("click obj_continue\nexpect room mainmenu\nexpect playing music_mainmenu");
    }
}

TEST_F(Menus, ContinueResumesInTheSaneWorld) {
    open_menu("[save]\nlastroom=23\ninsanemode=1");
    play("click obj_continue\nexpect room Officeintro\nexpect global.insanemode == 0");
}

TEST_F(Menus, NewGameAsksFirstThenClearsTheStoryAndKeepsTheSettings) {
    open_menu("[save]\nlastroom=23\nhasrope=1");
    play(R"(click obj_newgame
            click obj_newgame
            click obj_quit
            click obj_kvesti_newNO
            wait 10
            expect absent obj_kvesti_newgame
            expect absent obj_backergrund)");
    EXPECT_THAT(saved(), HasSubstr("hasrope=1"));

    play("click obj_newgame\nclick obj_kvesti_newOK\nexpect room Cut_Intro");
    EXPECT_THAT(saved(), Not(HasSubstr("hasrope")));
    EXPECT_THAT(saved(), HasSubstr("language=GER"));
    play("until playing mcut_intro");
    EXPECT_DOUBLE_EQ("mcut_intro"_sound.gain(), 0.3);
    play("crash\nuntil room mainmenu\nwait 31\nclick obj_continue\nexpect room mainmenu");
}

// The panel that New game opens, before the first game and before any later one, is decoded while the menu
// shows: pressed at once, it was waited for.
TEST_F(Menus, ThePanelThatNewGameOpensIsExpectedBeforeItIsPressed) {
    static Foresight foresight;  // outlives the game
    display = &foresight;
    for (const auto& [conspiracy, panel] :
         {std::pair{"0", "spr_kvesti_autosave"}, {"1", "spr_kvesti_newgame"}}) {
        SCOPED_TRACE(panel);
        foresight = {};
        boot(std::string{"[SET]\nconspiracy="} + conspiracy + "\n[Zet]\nsprauk=1\nlanguage=GER\n");
        play("until room mainmenu\nwait 2");
        const SpriteFrame& shown = Sprite::named(panel).data().frames.at(language_frame(Language::ger));
        EXPECT_TRUE(foresight.expected.contains(&shown));
    }
}

// While the menu shows, however long, the room that Continue leads to is on its way.
TEST_F(Menus, TheRoomThatContinueLeadsToIsExpectedWhileTheMenuShows) {
    static Foresight foresight;  // outlives the game
    display = &foresight;
    open_menu("[save]\nlastroom=16");
    game().observer = [] { ++foresight.now; };
    wait(300);
    const SpriteFrame& room = room_layout("Vaelroom").background.data().frames.front();
    EXPECT_EQ(foresight.last_heard(room), foresight.now - 1);
    game().observer = nullptr;
}

// Whatever a button of the menu's screens, or the menu's door in a game room, leads to is expected while
// the screen fades, or while the only way out shows, and not only in the frame in which the screen changes:
// taken as they first showed, their backgrounds cost those frames 15 to 40 ms at full HD. What stands in
// the player's language is expected in it.
TEST_F(Menus, WhatAButtonLeadsToIsExpectedBeforeItShows) {
    static Foresight foresight;  // outlives the game
    display = &foresight;
    struct Way {
        std::string_view before;  // from the menu
        std::string_view press;
        std::string_view to;
        std::string_view picture;  // the background if empty
        Language language = Language::eng;
    };
    const Way ways[]{
        {"", "click obj_options", "options"},
        {"click obj_options\nuntil room options", "click obj_oplinks", "links", "links/obj_objFace",
         Language::ger},
        {"click obj_options\nuntil room options", "click obj_opcredits", "endcreds"},
        {"click obj_options\nuntil room options", "click obj_optionsback", "mainmenu"},
        {"click obj_options\nuntil room options", "key back", "mainmenu"},
        {"click obj_options\nuntil room options\nclick obj_oplinks\nuntil room links", "click obj_backbutt",
         "mainmenu"},
        {"click obj_options\nuntil room options\nclick obj_opcredits\nuntil room endcreds\nwait 600",
         "click 427 240", "mainmenu"},
    };
    // Heard two frames at least before the screen changed, as the press leads there.
    const auto expect_ahead = [this](std::string_view press, std::string_view to,
                                     const SpriteFrame& picture) {
        foresight = {};
        game().observer = [] { ++foresight.now; };
        play(std::string{press} + "\nuntil room " + std::string{to});
        const auto heard = foresight.expected.find(&picture);
        ASSERT_NE(heard, foresight.expected.end()) << picture.file;
        EXPECT_LE(heard->second + 2, foresight.now) << picture.file;
        game().observer = nullptr;
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(std::string{way.before} + " / " + std::string{way.press});
        open_menu();
        play(way.before);
        const Sprite sprite =
            way.picture.empty() ? room_layout(way.to).background : Sprite::named(way.picture);
        expect_ahead(way.press, way.to, sprite.data().frames.at(language_frame(way.language)));
    }

    enter("Vaelroom");
    wait(30);
    play("click obj_menubut\nwait 10");
    expect_ahead("click obj_returnyes", "mainmenu", room_layout("mainmenu").background.data().frames.front());
}

TEST_F(Menus, SettingsSurviveARestartAndASecondVisit) {
    open_menu();
    play(R"(click obj_options
            until room options
            click obj_menu_rajtbutton
            click obj_options_soundButton
            click obj_langop_rus
            click obj_windowed
            key back
            until room mainmenu
            crash
            until room mainmenu
            expect global.sound_on == 0
            expect global.fullscreen == 1
            wait 31
            click obj_options
            until room options
            click obj_optionsback
            until room mainmenu
            wait 31
            click obj_options
            until room options
            click obj_oplinks
            until room links)");
    EXPECT_EQ(global.language, Language::rus);
    EXPECT_NEAR(save_file().number(section::options, "music_vol", 0), 0.35, 1e-6);
    EXPECT_NEAR("m_tombs"_sound.gain(), 0.35, 1e-6);
}

TEST_F(Menus, TheVolumeFollowsAHeldControlAndStopsAtTheEnds) {
    open_menu();
    play("click obj_options\nuntil room options");
    const Sound music = "music_mainmenu"_sound;
    hold({426, 133}, 30);
    EXPECT_NEAR(music.gain(), 1, 1e-6);
    hold({320, 133}, 30);  // The knob stops at 334, within 15 pixels of the pointer.
    EXPECT_NEAR(music.gain(), 0.6, 1e-6);
    hold({216, 133}, 30);
    EXPECT_NEAR(music.gain(), 0, 1e-6);
}

TEST_F(Menus, ReturningFromTheOptionsDoesNotStackTheCreak) {
    open_menu();
    for (int visit = 0; visit < 3; ++visit)
        play("click obj_options\nuntil room options\nclick obj_optionsback\nuntil room mainmenu\nwait 31");
    EXPECT_EQ(game().world().mixer.voices("snd_mainmenucreak"_sound), 1);
}

TEST_F(Menus, ToBeContinuedWaitsForAPressAfterTwoSeconds) {
    open_menu();
    go_to("nextor");
    play(R"(wait 55
            click 100 100
            key back
            wait 600
            expect room nextor
            click 100 100
            expect room mainmenu)");
}

// The last screen leads only to the menu, whose background is decoded while its words show: taken as the menu
// first showed, it cost that frame 12 to 15 ms at full HD.
TEST_F(Menus, TheLastScreenExpectsTheMenuBeforeAPressLeadsThere) {
    static Foresight foresight;  // outlives the game
    display = &foresight;
    open_menu();
    go_to("nextor");
    wait(2);
    foresight = {};
    wait(30);
    EXPECT_TRUE(foresight.expected.contains(&room_layout("mainmenu").background.data().frames.front()));
}

// The chapter's last words are the player's to read, in whichever language she plays.
TEST_F(Menus, ToBeContinuedSpeaksThePlayersLanguage) {
    const std::array<std::pair<Language, std::string_view>, 4> last_words{
        {{Language::eng, "待续"},
         {Language::ger, "Fortsetzung folgt"},
         {Language::esp, "Continuará"},
         {Language::rus, "Продолжение следует"}}};
    open_menu();
    for (const auto& [language, words] : last_words) {
        SCOPED_TRACE(words);
        global.language = language;
        go_to("nextor");
        wait(3);
        std::string shown;
        for (const drawn::Command& command : game().world().picture) {
            if (const auto* line = std::get_if<drawn::Text>(&command)) shown += line->text;
        }
        EXPECT_THAT(shown, HasSubstr(std::string{words}));
        if (language != Language::eng) {
            EXPECT_THAT(shown, Not(HasSubstr("第二章")));
        }
    }
}

// Every line that the credits roll and the last screen show, the latter in every language, stands whole on
// the screen with the margin that a film's rows keep.
TEST_F(Menus, EveryLineOfTheCreditsAndOfTheLastScreenFitsTheScreen) {
    open_menu();
    std::set<std::string> shown;
    const auto look = [&] {
        for (const drawn::Command& command : game().world().picture) {
            if (const auto* line = std::get_if<drawn::Text>(&command)) shown.insert(line->text);
        }
    };
    go_to("endcreds");
    wait(1);
    for (int frame = 0; frame < 200 * 30 && current_room().name() == "endcreds"; ++frame) {
        wait(1);
        look();
    }
    EXPECT_EQ(current_room().name(), "mainmenu");
    EXPECT_GT(shown.size(), 100U);
    for (const Language language : languages) {
        global.language = language;
        go_to("nextor");
        wait(3);
        look();
    }
    for (const std::string& line : shown) EXPECT_LT(text_width(line), screen.width - 40) << line;
}

// Before the player has chosen a volume or a game has saved one, the films, the maze and the options screen
// play the music as loud as the menu and the rooms do, not at full volume.
TEST_F(Menus, AFirstGamePlaysEveryMusicAtOneVolume) {
    boot("[Zet]\nsprauk=1\nlanguage=GER\n");
    play("until room mainmenu\nwait 31");
    const double menu = global.musicvol;
    EXPECT_NEAR(menu, 0.3, 1e-6);
    go_to("Cut_Intro");
    wait(90);
    EXPECT_NEAR("mcut_intro"_sound.gain(), menu, 1e-6);
    for (const char* room : {"MazeGame", "options"}) {
        SCOPED_TRACE(room);
        go_to(room);
        wait(5);
        EXPECT_NEAR(global.musicvol, menu, 1e-6);
    }
}

}  // namespace
}  // namespace vael
