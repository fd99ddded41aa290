#include "cutscenes/film.h"

#include <map>
#include <set>

#include "core/fades.h"
#include "core/global.h"
#include "engine/engine.h"
#include "support/foresight.h"
#include "support/game_test.h"
#include "text/table.h"

namespace vael {
namespace {

constexpr TextTable subtitles{"scrText_Prologue"};

class Films : public GameTest {
protected:
    struct Cue {
        int row;
        int frame;
        int hold;
    };

    void start(std::string_view room) {
        boot();
        go_to(room);
        wait(1);
    }

    // Plays the film to its end, and returns how long it ran.
    int watch(std::string_view room) {
        start(room);
        int frame = 0;
        for (double row = 0; current_room().name() == room && frame < Playthrough::patience;) {
            wait(1);
            ++frame;
            if (global.cutscene != row && global.cutscene > 0) {
                cues.push_back(
                    {static_cast<int>(global.cutscene), frame, static_cast<int>(global.messagetime) + 1});
            }
            row = global.cutscene;
        }
        return frame;
    }

    // A row must stand whole for a second and a third after it has been typed.
    void expect_time_to_read() {
        for (const Cue& cue : cues) {
            for (const Language language : languages) {
                const std::string_view text = subtitles.find(cue.row, language).value_or("");
                EXPECT_LE(text_length(text) + 40, cue.hold) << text;
            }
        }
    }

    std::vector<Cue> cues;
};

TEST_F(Films, TheIntroTellsItsRowsInOrderAndEndsWithItsMusic) {
    const int length = watch("Cut_Intro");
    ASSERT_EQ(cues.size(), 32U);
    for (int row = 1; row <= 32; ++row) EXPECT_EQ(cues[row - 1].row, row);
    expect_time_to_read();
    EXPECT_NEAR((length - 60) / 30.0, 193.7, 0.1) << "mcut_intro.abc is written to this length";

    play(R"(expect room roomch1
            expect stopped m_asylum
            expect stopped snd_gorrowBg
            expect stopped snd_bgredrum1
            click 427 240
            wait 225
            expect room roomch1
            wait 3
            expect room Officeintro)");
}

TEST_F(Films, GorrowsFilmKeepsItsTimeline) {
    EXPECT_EQ(watch("Cut_Gorrow"), 1535);
    std::map<int, int> frame_of_row;
    for (const Cue& cue : cues) frame_of_row[cue.row] = cue.frame;
    const std::map<int, int> expected{{33, 120}, {34, 305},  {35, 465},  {36, 585}, {37, 705},
                                      {38, 895}, {39, 1015}, {40, 1135}, {51, 1285}};
    EXPECT_EQ(frame_of_row, expected);
    expect_time_to_read();
    play("expect room Vaelroom\nexpect stopped mcut_firstgorrow");
}

TEST_F(Films, TheRowsOfTheLaterFilmsCanBeReadInTheirTime) {
    for (int row = 41; row <= 50; ++row) cues.push_back({row, 0, row == 43 ? 90 : row == 47 ? 150 : 120});
    expect_time_to_read();
}

// Started straight in a film, as `playtest --room` starts one, it speaks the language of the settings.
TEST_F(Films, AFilmEnteredStraightFromASaveSpeaksItsSavedLanguage) {
    enter("Cut_Gorrow", "", "RUS");
    EXPECT_EQ(global.language, Language::rus);
}

TEST_F(Films, ThreePressesSkipGorrowsFilm) {
    start("Cut_Gorrow");
    play(R"(until exists objCut_Gorrow_Full
            click objCutSkip_Gorrow
            expect absent objCut_Gorrow_Full
            click objCutSkip_Gorrow
            expect exists objCut_Gorrow_hand
            click objCutSkip_Gorrow
            expect room Vaelroom)");
}

// Each press of the skip button passes over one group of shots, and the last goes on to the next room.
TEST_F(Films, EachPressSkipsOneGroupOfShots) {
    struct Way {
        std::string_view film;
        std::vector<std::string_view> groups;  // a picture of each group, in order
        std::string_view next_room;
    };
    const std::vector<Way> ways{
        {"Intro",
         {"objCut_Intro_1", "objCut_Intro_2BG", "objCut_Intro_3", "objCut_Intro_4BG", "objCut_Intro_5BG",
          "objCut_Intro_6Vael", "objCut_Intro_7Vael", "objCut_Intro_8Vael", "objCut_Intro_9BG",
          "objCut_Intro_10Vael", "objCut_Intro_11Door", "objCut_Intro_12Kniv", "objCut_Intro_17Hus",
          "sprCut_Intro_19Main", "objCut_Intro_20Abductor"},
         "roomch1"},
        {"Gorrow", {"objCut_Gorrow_VaelTiny", "objCut_Gorrow_Face", "objCut_Gorrow_Vael"}, "Vaelroom"},
        {"Mid",
         {"objCut_Mid_1", "objCut_Mid_2", "objCut_Mid_3", "objCut_Mid_4", "objCut_Mid_5BG"},
         "stadrum"},
        {"Maze",
         {"objCut_Maze_1", "objCut_Maze_2", "objCut_Maze_3", "objCut_Maze_4", "objCut_Maze_5"},
         "forestentry"},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.film);
        const std::string button = "objCutSkip_" + std::string{way.film};
        start("Cut_" + std::string{way.film});
        // Before the first shot a press does nothing.
        play("wait 20\nclick " + button + "\nexpect absent " + std::string{way.groups[0]});
        play("until exists " + std::string{way.groups[0]});
        for (const std::string_view group : way.groups) {
            play("expect exists " + std::string{group} + "\nclick " + button);
            EXPECT_EQ(global.cutscene, 0);
        }
        play("expect room " + std::string{way.next_room});
    }
}

// Once the way out has faded, the skip button has nothing left to pass over: the film ends in its own time.
TEST_F(Films, TheMazeFilmCannotBeSkippedOnceItsLastPictureHasGone) {
    start("Cut_Maze");
    play(R"(until exists objCut_Maze_6
            until absent objCut_Maze_5
            expect absent objCut_Maze_KamLeft
            expect absent objCut_Maze_KamRight
            click objCutSkip_Maze
            wait 2
            expect room Cut_Maze)");
    int frames = 0;
    while (current_room().name() == "Cut_Maze" && frames < 200) {
        wait(1);
        ++frames;
    }
    EXPECT_EQ(current_room().name(), "forestentry");
    EXPECT_LT(frames, 70) << "it ends 180 frames after the last picture came";
}

TEST_F(Films, EveryPictureIsDrawnAndEveryRowFitsTheScreen) {
    boot();
    for (const Type* type : Type::all_types()) {
        if (const auto* picture = dynamic_cast<const Picture*>(type)) {
            EXPECT_TRUE(sprite_of(*picture).baked()) << type->name();
        }
    }
    ASSERT_FALSE(subtitles.rows().empty());
    for (const std::string& row : subtitles.rows()) {
        for (const Language language : languages) {
            const double width = text_width(subtitles.find(row, language).value_or(""));
            EXPECT_TRUE(width > 0 && width < screen.width - 40) << row << ' ' << language_key(language);
        }
    }
}

// The sprite that a film's frame belongs to: its file without the frame's number.
std::string_view sprite_file(const SpriteFrame& frame) {
    const std::string_view file = frame.file;
    return file.substr(0, file.find('.'));
}

// Remembers every frame in which it heard of each picture.
class Hearing : public Foresight {
public:
    void expect(const SpriteFrame& frame) override {
        Foresight::expect(frame);
        heard_[&frame].push_back(now);
    }

    // Whether it heard of the picture in a frame from `from` to `to`.
    bool heard_between(const SpriteFrame& frame, long from, long to) const {
        const auto found = heard_.find(&frame);
        return found != heard_.end() &&
               std::ranges::any_of(found->second, [&](long at) { return at >= from && at <= to; });
    }

private:
    std::map<const SpriteFrame*, std::vector<long>> heard_;
};

// A film decodes the pictures of each shot while the shot before plays: the display hears of the first frame
// of each, and of the frame that its animation first steps to, a good while before it shows, and again a
// second or so before, for what was decoded long ago may have been let go of. Each frame after those is
// expected while the one before it shows: a film's frames may fill the screen, too many to keep. As it cuts
// to a shot it lets go of what the shot before expected, and of nothing that is still to show. The room after
// it is expected from the moment its last picture begins to fade: the title card after the intro in the
// player's language.
TEST(FilmPictures, AreExpectedBeforeTheyShow) {
    for (const std::string_view film : {"Cut_Intro", "Cut_Mid", "Cut_Maze", "Cut_Gorrow"}) {
        Hearing display;
        Playthrough game{{.display = &display}};
        global.language = Language::ger;
        std::set<std::string_view> shown;
        std::set<std::string_view> frames_shown;  // a frame's file may stand for more than one of its frames
        int layers = 0;
        game.observer = [&] {
            ++display.now;
            for (const drawn::Command& command : world().picture) {
                const auto* picture = std::get_if<drawn::Picture>(&command);
                if (!picture || picture->frame->file.find("spr_Cut_") == std::string::npos) continue;
                const auto expected = display.expected.find(picture->frame);
                if (!shown.insert(sprite_file(*picture->frame)).second) {
                    if (!frames_shown.insert(picture->frame->file).second) continue;
                    const bool first_step = picture->frame->file.ends_with(".1.qoi");
                    EXPECT_TRUE(expected != display.expected.end() &&
                                display.now - expected->second >= (first_step ? 20 : 1))
                        << film << ": " << picture->frame->file;
                    continue;
                }
                frames_shown.insert(picture->frame->file);
                ++layers;
                EXPECT_TRUE(expected != display.expected.end() && display.now - expected->second >= 20)
                    << film << ": " << picture->frame->file;
                EXPECT_TRUE(display.heard_between(*picture->frame, display.now - 60, display.now - 20))
                    << film << ": " << picture->frame->file << " was not said again shortly before it showed";
            }
        };
        game.wait(1);
        go_to(film);
        game.wait(1);
        game.until([&] { return current_room().name() != film; }, "the film's end", 20000);
        EXPECT_GT(layers, 3) << film;
        EXPECT_GE(display.forgettings, 3) << film;
        const long ended = display.now;
        game.observer = [&] {
            ++display.now;
            for (const drawn::Command& command : world().picture) {
                const auto* picture = std::get_if<drawn::Picture>(&command);
                if (!picture || picture->frame->rect.width * picture->frame->rect.height < 20000) continue;
                const auto expected = display.expected.find(picture->frame);
                EXPECT_TRUE(expected != display.expected.end() && expected->second <= ended - 65)
                    << film << " then " << current_room().name() << ": " << picture->frame->file;
            }
        };
        game.wait(3);
    }
}

// What a press of the skip button cuts to is decoded while the button can take it there: the next shot, or
// the one after the shots that are skipped with it (the evening past the kitten in the basket, the woods past
// the bedroom), as soon as the shot on screen brings nothing more of its own. The kitten's frames come first,
// and the window's loop, which runs to its end, leaves no room for the landing.
TEST(FilmPictures, WhatTheSkipButtonCutsToIsExpectedBeforeThePress) {
    struct Group {
        std::string_view shows;
        int pressed_after = 10;    // frames after it first shows
        bool cut_expected = true;  // what the press cuts to has been expected
    };
    const std::vector<Group> groups{
        {"objCut_Intro_1"},
        {"objCut_Intro_2BG"},
        {"objCut_Intro_3", 100},
        {"objCut_Intro_4BG"},
        {"objCut_Intro_5BG"},
        {"objCut_Intro_6Vael"},
        {"objCut_Intro_7Vael", 10, false},
        {"objCut_Intro_8Vael"},
        {"objCut_Intro_9BG"},
        {"objCut_Intro_10Vael"},
        {"objCut_Intro_11Door"},
        {"objCut_Intro_12Kniv"},
        {"objCut_Intro_17Hus"},
        {"sprCut_Intro_19Main"},
    };
    Foresight display;
    Playthrough game{{.display = &display}};
    long pressed = -1;
    bool cut_expected = false;
    std::set<std::string> shown;
    game.observer = [&] {
        ++display.now;
        for (const drawn::Command& command : world().picture) {
            const auto* picture = std::get_if<drawn::Picture>(&command);
            if (!picture) continue;
            // The first frames of the shot cut to; the frames that the shot before steps to meanwhile are
            // another test's.
            const std::string& file = picture->frame->file;
            if (file.find("spr_Cut_") == std::string::npos || !file.ends_with(".0.qoi") ||
                !shown.insert(file).second || !cut_expected || display.now > pressed + 3)
                continue;
            const auto expected = display.expected.find(picture->frame);
            EXPECT_TRUE(expected != display.expected.end() && expected->second <= pressed - 8) << file;
        }
    };
    game.wait(1);
    go_to("Cut_Intro");
    game.wait(1);
    for (const Group& group : groups) {
        SCOPED_TRACE(group.shows);
        game.run("until exists " + std::string{group.shows});
        game.wait(group.pressed_after);
        pressed = display.now;
        cut_expected = group.cut_expected;
        game.run("click objCutSkip_Intro");
    }
}

}  // namespace
}  // namespace vael
