#include "cutscenes/film.h"

#include <map>

#include "core/fades.h"
#include "core/global.h"
#include "engine/engine.h"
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

TEST_F(Films, EveryPictureIsDrawnAndEveryRowFitsTheScreen) {
    boot();
    for (const Type* type : Type::all_types()) {
        if (const auto* picture = dynamic_cast<const Picture*>(type)) {
            EXPECT_TRUE(sprite_of(*picture).baked()) << type->name();
        }
    }
    for (int row = 1; row <= 51; ++row) {
        for (const Language language : languages) {
            const double width = text_width(subtitles.find(row, language).value_or(""));
            EXPECT_TRUE(width > 0 && width < screen.width - 40) << row << ' ' << language_key(language);
        }
    }
}

}  // namespace
}  // namespace vael
