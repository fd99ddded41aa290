/*
 * Plays the corridors vaelcorridor and middlecorr by script: their talks, ways out and looping
 * sounds. Talk tests hand walk_every_branch a way to start, a condition for the end and a check to
 * run on each set of answers, then compare the number of ways it found.
 */
#include "conversations/corridors.h"

#include <gmock/gmock.h>

#include "core/rooms.h"
#include "core/story.h"
#include "engine/engine.h"
#include "player/heroine.h"
#include "support/conversation_test.h"

namespace vael {
namespace {

using testing::HasSubstr;

class Corridors : public ConversationTest {
protected:
    // A lock left behind by a talk would keep player_parent.xv from reaching the clicked 600, so
    // this tries a real walk before it asks whether the screen is free.
    void expect_she_can_walk() {
        play("wait 10\nclick 600 376\nuntil player_parent.xv == 600");
        EXPECT_TRUE(screen_free());
    }
};

TEST_F(Corridors, TheNurseSendsHerToBedOrLetsHerGo) {
    const auto start = [&] {
        enter("vaelcorridor", "prevroom=14");
        play("wait 10\nclick obj_vaelstairdown\nuntil exists obj_corrnurse_speak");
    };
    // One ending sends her to Vaelroom, the other leaves her in the corridor, so either a change
    // of room or a finished talk counts as over.
    const auto over = [] { return global.lastroom == rooms::Vaelroom || (nobody_speaks() && screen_free()); };
    const auto check = [&](const std::string& answers) {
        SCOPED_TRACE(answers);
        wait(70);
        // The last answer alone decides: a way ending in A leads to bed and saves corrnurse=3, any
        // other saves 4.
        const bool honest = answers.back() == 'A';
        EXPECT_EQ(global.lastroom, honest ? rooms::Vaelroom : rooms::vaelcorridor);
        EXPECT_THAT(saved(), HasSubstr(honest ? "corrnurse=3" : "corrnurse=4"));
        EXPECT_FALSE(corridor_old_nurse.exists());
        expect_she_can_walk();
    };
    EXPECT_EQ(walk_every_branch(start, over, check), 4);
}

TEST_F(Corridors, SheWalksOutDownTheStairsToTheHall) {
    enter("vaelcorridor", "prevroom=14 corrnurse=3");
    // By 11 frames into the stair walk she must have faded out completely, still left of x 180,
    // before the room changes.
    play("wait 10\nclick obj_vaelstairdown\nuntil exists obj_vaeltoentry\nwait 11");
    EXPECT_LT(heroine.first()->x, 180);
    EXPECT_LE(heroine.first()->alpha, 0);
    play("until room entryhall");
}

TEST_F(Corridors, EachDoorAndTheWindowLeadToTheirRooms) {
    for (const auto& [way, room] : {std::pair{"obj_wcdoor", "Toilet"},
                                    {"obj_vaelcorridorwin", "window4"},
                                    {"obj_naticordor", "natiroom"},
                                    {"obj_vaelcordor", "Deerroom"}}) {
        enter("vaelcorridor", "prevroom=8");
        play(std::string{"wait 10\nclick "} + way + "\nuntil room " + room);
    }
}

TEST_F(Corridors, EveryTalkWithVictoriaEndsWithHerSwinging) {
    // Entered once, outside start, so each talk follows the last in the same visit and depends on
    // its having set her free.
    enter("middlecorr", "prevroom=7");
    const auto start = [&] { play("wait 10\nclick obj_aleclick\nuntil exists obj_corrnurse_vael"); };
    const auto check = [&](const std::string& answers) {
        EXPECT_TRUE(obj_ale_gung.exists()) << answers;
        expect_she_can_walk();
    };
    EXPECT_EQ(walk_every_branch(start, nobody_speaks, check), 3);
}

TEST_F(Corridors, TheirLoopsDoNotFollowHerOut) {
    enter("vaelcorridor", "prevroom=14 haspills=1 insanemode=1");
    play("until playing snd_cogshop");
    // The room changes within the running game, so a loop that the old room failed to stop would
    // still be heard.
    change_room(*Room::find("middlecorr"));
    play("wait 40\nexpect stopped snd_cogshop\nclick obj_pillbottle\nuntil playing snd_grandclock");
    change_room(*Room::find("vaelcorridor"));
    play("wait 2\nexpect stopped snd_grandclock");
}

}  // namespace
}  // namespace vael
