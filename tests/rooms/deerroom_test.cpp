/*
 * Plays the talks in Deerroom with Phil and with the visiting doctor, and the insane world's hold
 * on the door and the stag. Story values choose the situation on arrival; scripts then click,
 * answer and wait, and the checks read the saved text, the globals and the types present. A talk
 * counts as properly over when global.movable is back at 1, which is why so many scripts wait for
 * it.
 */
#include "rooms/ward/deerroom.h"

#include "core/story.h"
#include "dialogue/choices.h"
#include "engine/engine.h"
#include "support/conversation_test.h"

namespace vael {
namespace {

class PhilsRoom : public ConversationTest {
protected:
    void arrive(const std::string& story = "") {
        enter("Deerroom", "prevroom=16 haspills=1 showpuzzlebox=3 " + story);
        wait(20);
    }

    void address_phil() { play("click obj_madboyclick\nuntil exists line_parent"); }
    // These story values bring the doctor in by themselves: no click is needed before he speaks.
    void meet_doctor() {
        arrive("corrnurse=3 insanedoor=2 madboy=-1 insanemode=1");
        play("until exists obj_halvek_speak");
    }
};

TEST_F(PhilsRoom, EveryTalkWithPhilEndsInAGoodbyeOrInGorrow) {
    int apparitions = 0;
    const auto start = [&] {
        arrive();
        address_phil();
    };
    const int ways = walk_every_branch(start, nobody_speaks, [&](const std::string& answers) {
        // Only the last answer matters: A brings Gorrow and saves madboy=1, any other ending gives
        // her back her freedom. The wait for movable is therefore left out when Gorrow has the
        // room.
        const bool asked_on = answers.back() == 'A';
        EXPECT_EQ(gorrow_has_the_room(), asked_on) << answers;
        EXPECT_EQ(saved().find("madboy=1") != std::string::npos, asked_on) << answers;
        apparitions += asked_on;
        if (!asked_on) play("until global.movable == 1\nexpect exists obj_madboy");
    });
    EXPECT_EQ(ways, 11);
    EXPECT_EQ(apparitions, 2);
}

// Coming in from her room, she stands beside his trunk and the music box on it, not in front of them.
TEST_F(PhilsRoom, SheComesInFromHerRoomClearOfTheMusicBox) {
    arrive();
    const Instance* vael = heroine.first();
    ASSERT_TRUE(vael);
    EXPECT_GT(vael->distance_to(*type_named("obj_musicbox").first()), 0);
}

TEST_F(PhilsRoom, AfterGorrowHeHasThreeLinesInTurn) {
    arrive("madboy=1");
    // The fourth talk shows that the turn starts over, at 11 and not at 10.
    for (const int line : {11, 10, 12, 11}) {
        address_phil();
        EXPECT_EQ(line_parent.first()->number(), line);
        play("continue\nuntil global.movable == 1");
    }
}

TEST_F(PhilsRoom, TheDoctorLeavesForGoodWhateverSheAnswers) {
    const auto check = [&](const std::string&) {
        EXPECT_TRUE(is_sane());
        // corrnurse goes from 3 to 10 in the save before he has walked out, so quitting while he
        // leaves cannot bring the visit back.
        EXPECT_NE(saved().find("corrnurse=10"), std::string::npos);
        play("until global.movable == 1\nuntil absent visiting_doctor\nexpect stopped snd_ch1_manstep");
    };
    EXPECT_EQ(walk_every_branch([&] { meet_doctor(); }, nobody_speaks, check), 8);
}

TEST_F(PhilsRoom, TheDoctorsVisitSilencesTheInsaneWorld) {
    // Starts next door, so that the insane world's sound is already playing when she walks in on
    // the doctor.
    enter("Vaelroom", "prevroom=12 haspills=1 corrnurse=3 insanemode=1");
    play(R"(wait 40
            expect playing snd_bgredrum1
            click obj_eye_right
            until exists obj_halvek_speak
            expect stopped snd_bgredrum1)");
}

TEST_F(PhilsRoom, TheDoctorsChoicesDoNotComeBackInPhilsTalk) {
    meet_doctor();
    talk_until(nobody_speaks);
    EXPECT_FALSE(button_parent.exists());
    play("until global.movable == 1");
    address_phil();
    // The same letter could answer a button left over from the doctor. obj_vaeldialogdeer shows
    // that B went to Phil's choices.
    play("answer B\nexpect exists obj_vaeldialogdeer\nexpect absent obj_halvek_vael");
}

TEST_F(PhilsRoom, ATalkEndsWhicheverPoseItFindsThemIn) {
    meet_doctor();
    play("answer A\nanswer A\nanswer A\nuntil exists obj_quitdialog");
    // Forces a pose on him in place of waiting for it; dismissing the line must send him walking
    // all the same.
    visiting_doctor.change_all_into(obj_doc_armstand);
    play("continue\nexpect exists obj_doc_walk\nuntil global.movable == 1");

    // Speaks the line directly, while Phil is still in obj_madboy, to show that he ends up
    // pointing from that pose too.
    obj_boydialogdeer(9).say();
    play("expect exists obj_madboy\ncontinue\nexpect exists obj_madboypoint");
}

TEST_F(PhilsRoom, HisCallAtTheDoorEndsTheInsaneWorldAndNoDoubleClickGetsPastIt) {
    arrive("insanedoor=2");
    // The second click on the door falls before his call and must not be kept as a way out: after
    // the talk she is still in Deerroom. The last click shows that the bottle works again, with
    // insanemode at -1 until the pill takes effect.
    play(R"(click obj_pillbottle
            until global.insanemode == 1
            wait 30
            click obj_door
            click obj_door
            until exists obj_boydialogdeer
            expect global.insanemode == 0
            continue
            answer B
            continue
            until global.movable == 1
            expect room Deerroom
            wait 40
            click obj_pillbottle
            expect global.insanemode == -1)");
}

TEST_F(PhilsRoom, HeDoesNotCallWhileAPillIsStillToWork) {
    arrive("invslot0=7");
    // The first click on the door falls between taking the pill and its effect, so he stays
    // silent. Once insanemode has reached 1, the next click makes him call.
    play(R"(use selfmadekey obj_door
            until global.insanedoor == 1
            wait 60
            click obj_pillbottle
            wait 40
            click obj_door
            until global.insanemode == 1
            expect absent obj_boydialogdeer
            wait 30
            click obj_door
            until exists obj_boydialogdeer
            expect global.insanemode == 0)");
}

TEST_F(PhilsRoom, TheStagStaysDownOnALaterVisit) {
    // The story already has the head down. A click then gives only the thought 56, without the
    // sound, and the head rests on the last frame of its second picture.
    arrive("insanemode=1 deerhead=3");
    play("click obj_deerheadon\nuntil global.message == 56\nexpect stopped snd_deerheadoff\nwait 30");
    const Instance* head = Type::find("obj_deerheadon")->first();
    EXPECT_TRUE(head->sprite == "spr_deerhead2"_sprite && head->on_last_frame());
    EXPECT_EQ(global.deerhead, deer_head::second_picture);
}

}  // namespace
}  // namespace vael
