/*
 * Plays the two entry halls: entryhall, reached from the ward, and lastentry, reached from the
 * reception. They share types such as obj_firstyellowdoor, and the tests pin down where the halls
 * differ: the door, the vision, Annie's round and the way on. The story value larm drives the door
 * and the lamps: 0 keeps the door shut, 1 lets it be unlocked, and 3 means that it stands open.
 */
#include <gmock/gmock.h>

#include "core/items.h"
#include "core/story.h"
#include "engine/engine.h"
#include "player/heroine.h"
#include "support/game_test.h"

namespace vael {
namespace {

using testing::HasSubstr;

// Both strings end in a space so that a test's own story values can follow directly.
const std::string down_from_the_ward = "prevroom=12 haspills=1 showpuzzlebox=3 ";
// oldnursewalk=10 is what the save holds once the old nurse has crossed, so she stays out of tests
// that are not about her.
const std::string back_from_the_reception = "prevroom=17 oldnursewalk=10 ";

class Hall : public GameTest {
protected:
    void arrive(const std::string& story = "") {
        enter("entryhall", down_from_the_ward + story);
        wait(20);
    }
    void arrive_at_the_end(const std::string& story = "") {
        enter("lastentry", back_from_the_reception + story);
        wait(20);
    }

    // Clicks the thing and waits for the thought that it gives.
    void expect_thought(const std::string& thing, int row) {
        // The 150 frames at the end keep the caller's next click well apart from this thought.
        play("click " + thing + "\nuntil global.message == " + std::to_string(row) + "\nwait 150");
    }

    // The cast drops the fraction, so 0 means that the door has not got past its first picture.
    // The door must be in the room, as the lookup is not checked.
    int door_frame() { return static_cast<int>(type_named("obj_firstyellowdoor").first()->frame); }
    bool door_wide_open() { return type_named("obj_firstyellowdoor").first()->on_last_frame(); }
};

TEST_F(Hall, TheFirstHallsDoorOnlyTalksWhateverTheAlarm) {
    for (const char* alarm : {"larm=0", "larm=1"}) {
        arrive(alarm);
        // The fourth press shows that the three thoughts start over.
        for (const int row : {327, 328, 329, 327}) expect_thought("obj_firstyellowdoor", row);
        EXPECT_EQ(door_frame(), 0) << alarm;
    }
}

TEST_F(Hall, TheLastHallsDoorTalksUntilTheAlarmIsOff) {
    arrive_at_the_end("larm=0");
    for (const int row : {99, 100, 144, 99}) expect_thought("obj_firstyellowdoor", row);
    EXPECT_EQ(door_frame(), 0);
    EXPECT_THAT(saved(), HasSubstr("larm=0"));
}

TEST_F(Hall, WithTheAlarmOffTheDoorUnlocksSilentlyOpensAndLeadsOut) {
    arrive_at_the_end("larm=1");
    play("click obj_firstyellowdoor\nuntil playing snd_unlock1");
    // Unlocking goes without a thought, unlike each press while the alarm is on.
    EXPECT_EQ(global.message, 0);
    play("until playing snd_opendoor\nexpect playing snd_outinsects");
    // larm turns to 3 only when the door is wide open. The first press just opens it; leaving
    // takes another.
    play("until global.larm == 3");
    EXPECT_TRUE(door_wide_open());
    EXPECT_THAT(saved(), HasSubstr("larm=3"));
    play("wait 10\nclick obj_firstyellowdoor\nuntil room outyellow");
}

TEST_F(Hall, PressesWhileTheDoorSwingsAreNotALaterWayOut) {
    arrive_at_the_end("larm=1");
    play("click obj_firstyellowdoor\nuntil playing snd_opendoor\nclick obj_firstyellowdoor\nwait 2");
    // Thirty frames after the door has opened she is still here and clicked is 0, so the press
    // made during the swing was not saved up.
    play("until global.larm == 3\nwait 30\nexpect room lastentry\nexpect global.clicked == 0");
}

TEST_F(Hall, AnOpenedDoorIsOpenAtTheNextVisitAndOnePressLeads) {
    arrive_at_the_end("larm=3");
    EXPECT_TRUE(door_wide_open());
    EXPECT_TRUE("snd_outinsects"_sound.playing());
    play("click obj_firstyellowdoor\nuntil room outyellow");
}

TEST_F(Hall, AnItemNeverOpensTheDoor) {
    arrive_at_the_end("larm=1 invslot1=15");
    // With larm=1 a bare press would unlock the door, so it is the item in hand that makes the
    // difference.
    play("use 15 obj_firstyellowdoor\nuntil global.clicked == 0\nwait 60");
    EXPECT_EQ(door_frame(), 0);
    EXPECT_FALSE("snd_unlock1"_sound.playing());
    EXPECT_EQ(global.larm, alarm_state::off);
}

TEST_F(Hall, TheGateRefusesTheHookAndTheKeysByName) {
    for (const auto& [item, row] :
         {std::pair{item_hook, 424}, {item_officekey, 425}, {item_cellarkey, 425}}) {
        arrive("invslot1=" + std::to_string(item));
        play("use " + std::to_string(item) +
             " obj_entrygrid\nuntil global.message == " + std::to_string(row));
        // The refusal also puts the item away.
        EXPECT_EQ(global.use, 0) << item;
    }
    // Item 3 has no line of its own at the gate: the message stays 0 and the general refusal is
    // counted in nowork.
    arrive("invslot1=3");
    play("use 3 obj_entrygrid\nuntil global.clicked == 0");
    EXPECT_EQ(global.message, 0);
    EXPECT_GT(global.nowork, 0);
}

TEST_F(Hall, UnderLumarineTheGateIsLabelledButDeaf) {
    arrive("insanemode=1");
    play("hover obj_entrygrid\nwait 2\nexpect global.item == 44");
    // The press must still be used up, or clicked would stay set and the gate would seem to be
    // waiting for her.
    play("click obj_entrygrid\nwait 90\nexpect global.message == 0\nexpect global.clicked == 0");
}

TEST_F(Hall, TheVisionIsBuiltWholeAndTakenAwayWhole) {
    const std::vector<std::string> pieces{"obj_entrymom",     "obj_entryblood", "obj_redhangclock",
                                          "obj_redsand",      "obj_redsandcat", "obj_redsandvael",
                                          "obj_vaelblinksand"};
    arrive();
    // The second round shows that nothing left from the first gets in the way of building the
    // vision again.
    for (int round = 0; round < 2; ++round) {
        play("click obj_pillbottle\nuntil global.insanemode == 1\nwait 1");
        for (const auto& piece : pieces) EXPECT_TRUE(type_named(piece).exists()) << piece << round;
        EXPECT_TRUE("snd_cog_bigfirst"_sound.playing());
        EXPECT_TRUE("snd_vaelclock"_sound.playing());
        play("wait 30\nclick obj_pillbottle\nuntil global.insanemode == 0\nwait 1");
        for (const auto& piece : pieces) EXPECT_FALSE(type_named(piece).exists()) << piece << round;
        EXPECT_FALSE("snd_cog_bigfirst"_sound.playing());
        play("wait 30");
    }
}

TEST_F(Hall, TheVisionAnswersInTheFirstHallOnly) {
    arrive("insanemode=1");
    for (const int row : {401, 402, 403}) expect_thought("obj_entrymom", row);
    for (const int row : {413, 414, 415}) expect_thought("obj_redsandvael", row);

    // The last hall gives the same pieces neither a label nor a thought, even in the insane world.
    arrive_at_the_end("insanemode=1");
    for (const char* piece : {"obj_entrymom", "obj_redhangclock"}) {
        play(std::string{"hover "} + piece + "\nwait 2\nexpect global.item == 0");
        play(std::string{"click "} + piece + "\nwait 60\nexpect global.message == 0");
    }
}

TEST_F(Hall, ThePictureRestsUnseenBetweenItsBlinks) {
    arrive("insanemode=1");
    // Held by reference across the frames: between blinks the picture is only made invisible and
    // stays the same instance.
    const Instance& picture = *type_named("obj_vaelblinksand").first();
    play("until exists obj_vaelblinksand");
    int hidden = 0;
    // Runs through the visible frames, counts the hidden ones and stops at the first visible frame
    // after them, so hidden is the length of one whole rest. If it shows for 40 frames and then
    // rests for 60, frames 40 to 99 are counted and the loop stops at 100 with 60.
    for (int frame = 0; frame < 200 && (hidden == 0 || !picture.visible); ++frame, wait(1))
        hidden += !picture.visible;
    EXPECT_TRUE(hidden == 60 || hidden == 90) << hidden;
}

TEST_F(Hall, TheOldNurseCrossesTheLastHallOnce) {
    enter("lastentry", "prevroom=17 oldnursewalk=3");
    wait(3);
    // Her walk is saved as done just after it starts, not when she is out of sight. That is why
    // quitting in the middle of it does not bring her back.
    EXPECT_THAT(saved(), HasSubstr("oldnursewalk=10"));
    play("until absent obj_lastentry_nursewalk\nexpect player_parent.xv == 256");

    // Leaving before she is out of sight still counts.
    enter("lastentry", "prevroom=17 oldnursewalk=3");
    play("wait 3\ncrash\nresume\nuntil room lastentry\nwait 20\nexpect absent obj_lastentry_nursewalk");
}

TEST_F(Hall, TheStairsLeadUpByTheStairWalkOrAtOnceOnADoublePress) {
    arrive();
    play("click obj_entryup\nuntil exists obj_vaeltovaelcorr\nuntil room vaelcorridor\nwait 2");
    play("expect player_parent.xv == 218\nexpect player_parent.yv == 352");

    arrive();
    // Walks away from the entry spot first, then presses twice 3 frames apart. Four frames later
    // she must be upstairs, too soon for the stair walk.
    play("click 300 360\nuntil player_parent.xv == 300\nwait 5");
    play("click obj_entryup\nwait 3\nclick obj_entryup\nwait 4\nexpect room vaelcorridor");
}

TEST_F(Hall, OnlyTheFirstHallMovesAnnieOnAndOnlyTheLastEndsTheChapter) {
    // Not read again, but it must live until the test ends: it provides the room that the script
    // waits for.
    const Room reception{"reception"};
    arrive("annie=7");
    play("click obj_entryup\nwait 3\nclick obj_entryup\nuntil room vaelcorridor");
    EXPECT_THAT(saved(), HasSubstr("annie=8"));

    arrive_at_the_end("annie=7 larm=3");
    play("click obj_receptentry\nuntil room reception");
    // annie stays at 7 here, where leaving the first hall made it 8. This way out saves
    // firstplay=4 instead.
    EXPECT_THAT(saved(), HasSubstr("annie=7"));
    EXPECT_THAT(saved(), HasSubstr("firstplay=4"));
    EXPECT_FALSE("snd_outinsects"_sound.playing());
}

TEST_F(Hall, TheReceptionWindowOfTheLastHallLeadsBackEvenWithAnItem) {
    const Room reception{"reception"};
    arrive_at_the_end("invslot1=15");
    play("use 15 obj_receptentry\nuntil room reception");
}

TEST_F(Hall, TheLampsTellTheAlarm) {
    const auto lamp = [](const char* name) { return type_named(name).first()->alpha; };
    arrive("larm=0");
    std::vector<double> red;
    // Samples one value per frame. Counting the lit frames, 60 of 120, asks for a lamp lit half
    // the time without fixing on which frame it lights up.
    for (int frame = 0; frame < 120; ++frame, wait(1)) red.push_back(lamp("obj_redlight"));
    EXPECT_EQ(std::ranges::count_if(red, [](double alpha) { return alpha == 1; }), 60);
    EXPECT_EQ(lamp("obj_greenlight"), 0);

    arrive_at_the_end("larm=1");
    EXPECT_EQ(lamp("obj_greenlight"), 1);
    EXPECT_EQ(lamp("obj_redlight"), 0);

    arrive_at_the_end("larm=1 insanemode=1");
    // The alarm is off here as well, so only insanemode=1 can have put the green lamp out.
    EXPECT_EQ(lamp("obj_greenlight"), 0);
}

}  // namespace
}  // namespace vael
