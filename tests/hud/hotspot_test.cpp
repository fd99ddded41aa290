/*
 * Follows a click on a thing in the room from the press to the answer: the walk, the thought that
 * is shown, the exit or the refusal of an item. The tests drive the real game through the pointer
 * or short scripts and read the outcome from the shared global state, so each starts with carry,
 * which sets up the room and what she holds. Press and release are separate steps here because the
 * game reacts to them differently, and frame counts matter throughout.
 */
#include "hud/hotspot.h"

#include "core/fades.h"
#include "core/rooms.h"
#include "core/story.h"
#include "hud/marker.h"
#include "player/forms.h"
#include "support/hud_test.h"

namespace vael {
namespace {

// Her own room, where the clown picture has a cycle for each world and the carousel stands well away from it.
class HotspotTest : public HudTest {
protected:
    // Where she stands to answer for the clown picture.
    static constexpr Point clown_spot{288, 288};

    // For the variants that her room has none of.
    static void hang_on_the_wall(const Hotspot& thing) { thing.create({400, 20}).area = Rect{0, 0, 20, 20}; }

    // Presses on it and keeps the button down.
    void press(std::string_view name) {
        // The pointer gets a frame on the spot before the button goes down. A thing with no point
        // to click makes value() throw, which fails the test.
        game().point_at(click_point(*type_named(name).first()).value());
        wait(1);
        game().world().input.set_button(Button::left, true);
        wait(1);
    }

    void release() {
        game().world().input.set_button(Button::left, false);
        wait(1);
    }

    // The thoughts that begin in the frames to come.
    std::vector<int> thoughts_during(const std::function<void()>& action) {
        std::vector<int> thoughts;
        // Called once a frame. A thought counts when its number differs from that of the frame
        // before, or when messagetime stands at 120, so that the same line begun twice in a row
        // counts twice.
        game().observer = [&, last = 0.0]() mutable {
            if (global.message != 0 && (global.message != last || global.messagetime == 120)) {
                thoughts.push_back(static_cast<int>(global.message));
            }
            last = global.message;
        };
        // A thought left over from before the action would otherwise be counted as a new one.
        global.message = 0;
        action();
        // The observer refers to the local list and must not outlive this call.
        game().observer = {};
        return thoughts;
    }

    int look_at(std::string_view name) {
        const std::vector<int> thoughts = thoughts_during([&] {
            game().click(type_named(name));
            wait(200);
        });
        // Gives the thought if there was exactly one, 0 if there was none, and otherwise the
        // negative count: two thoughts give -2, which no expected line can match.
        return thoughts.size() == 1 ? thoughts.front() : -static_cast<int>(thoughts.size());
    }
};

TEST_F(HotspotTest, TheRoadOfAClick) {
    carry({});
    press("obj_vaelsclown");
    // The press alone claims the click and sets the marker. The walk begins only with the release.
    EXPECT_EQ(global.clicked, 12);
    EXPECT_TRUE(obj_player.exists() && obj_eye.exists());
    EXPECT_EQ(global.waypoint, 0);

    release();
    EXPECT_EQ(global.waypoint, 1);
    EXPECT_EQ(obj_player.get(&Heroine::goal), clown_spot);

    game().until([] { return global.stoppedmoving == 1; }, "her arrival", 150);
    EXPECT_EQ(heroine_spot(), clown_spot);
    // Arrival and answer are a frame apart: she has stopped, but the thought comes with the next
    // frame, which also clears the click and its marker.
    EXPECT_EQ(global.message, 0);

    wait(1);
    EXPECT_EQ(global.message, 240);
    EXPECT_EQ(global.clicked, 0);
    EXPECT_FALSE(obj_eye.exists());
    EXPECT_TRUE(obj_vael_blink.exists());

    wait(1);
    EXPECT_TRUE(obj_vael_gugga.exists());
    EXPECT_LT(heroine.first()->scale_x, 0);
}

TEST_F(HotspotTest, EachClickGivesOneLineAndEachWorldKeepsItsPlaceInItsCycle) {
    carry({});
    EXPECT_EQ(look_at("obj_vaelsclown"), 240);
    EXPECT_EQ(look_at("obj_vaelsclown"), 241);
    global.insanemode = world_mode::insane;
    EXPECT_EQ(look_at("obj_vaelsclown"), 184);
    global.insanemode = world_mode::sane;
    EXPECT_EQ(look_at("obj_vaelsclown"), 242);
    EXPECT_EQ(look_at("obj_vaelsclown"), 240);
}

TEST_F(HotspotTest, WhileTheWorldTurnsATwoFacedThingAnswersAsItLooks) {
    carry({});
    global.insanemode = world_mode::switching;
    // In the middle of the switch the picture still gives the first line of the sane cycle.
    EXPECT_EQ(look_at("obj_vaelsclown"), 240);
}

TEST_F(HotspotTest, AClickThatIsNeverAnsweredExpiresWithItsMarker) {
    carry({});
    press("obj_vaelsclown");
    release();
    // The click elsewhere leaves the number 12 standing, since nothing has answered it. It
    // outlasts 156 more frames and is gone one frame later.
    play("click 420 380\nwait 156\nexpect global.clicked == 12\nwait 1\nexpect global.clicked == 0");
    EXPECT_FALSE(obj_eye.exists());
}

TEST_F(HotspotTest, AnItemIsAnsweredFromAsFarAsItReaches) {
    const Hotspot out_of_reach{"out_of_reach",
                               {.id = 99, .stand = {8, 8}, .item_within = 854, .lines = {{1}}}};
    // The count starts at a known 3, so that a refusal shows as 4.
    carry({item_rope}, "nowork=3");
    hang_on_the_wall(out_of_reach);
    // Without an item she has to reach the stand, and no thought comes. The rope is answered all
    // the same, as item_within spans the distance.
    EXPECT_EQ(look_at("out_of_reach"), 0);
    play("use rope out_of_reach\nwait 100\nexpect global.nowork == 4");
}

TEST_F(HotspotTest, ASecondPressWithinThirtyFramesLeavesWithoutTheWalk) {
    const Hotspot door{
        "far_door", {.id = 99, .stand = clown_spot, .exit = {.to = rooms::Puzzlebox, .double_click = true}}};
    for (const int apart : {3, 30, 31}) {
        carry({});
        hang_on_the_wall(door);
        game().click(door);
        // The click and the second press take three frames themselves, so a distance of 30 leaves
        // 27 to wait.
        wait(apart - 3);
        press("far_door");
        EXPECT_EQ(obj_exitloader.exists(), apart <= 30) << apart;
        release();
        // Also holds at 31 frames, where the second press is an ordinary one and she walks to the
        // exit.
        play("until room Puzzlebox");
    }
}

TEST_F(HotspotTest, ASharedRefusalPutsTheItemAwayUnlessTheThingHasAnAnswerOfItsOwn) {
    // Answering at the press spares the walk, so the result can be read as soon as the script
    // ends.
    const Hotspot person{
        "a_person",
        {.arrival = Arrival::at_press, .items = {{item_bandaid, {1}}}, .refusals = Refusals::person}};
    const Hotspot lock{"a_lock", {.arrival = Arrival::at_press, .refusals = Refusals::lock}};
    const std::tuple<const Hotspot&, int, int> cases[]{
        {person, item_familyphoto, 426}, {person, item_bandaid, 1},   {person, item_officekey, 0},
        {lock, item_hook, 424},          {lock, item_cellarkey, 425}, {lock, item_bandaid, 0},
    };
    for (const auto& [thing, item, thought] : cases) {
        SCOPED_TRACE(testing::Message() << thing.name() << ", item " << item);
        carry({item});
        hang_on_the_wall(thing);
        play("use " + std::to_string(item) + " " + std::string{thing.name()});
        EXPECT_EQ(global.message, thought);
        // A thought of 0 stands for no answer: the item then stays marked, while any answer puts
        // it away. The use itself is over in both cases.
        EXPECT_EQ(global.marked, thought == 0 ? item : item_none);
        EXPECT_EQ(global.use, 0);
    }
}

TEST_F(HotspotTest, AWalkOfNoLengthGivesOneAnswerHoweverLongTheButtonIsHeld) {
    for (int held = 0; held < 6; ++held) {
        carry({});
        look_at("obj_vaelsclown");
        play("click 420 40\nexpect exists obj_vael_blink");
        const auto thoughts = thoughts_during([&] {
            press("obj_vaelsclown");
            wait(held);
            release();
            wait(60);
        });
        EXPECT_EQ(thoughts, std::vector{241}) << "held for " << held;
    }
}

TEST_F(HotspotTest, ASecondPressOnTheWayReplacesTheFirst) {
    carry({});
    const auto thoughts =
        thoughts_during([&] { play("click obj_vaelsclown\nwait 10\nclick obj_karusell\nwait 200"); });
    // Only the carousel's thought comes. Ten frames are too few for her to have reached the clown.
    EXPECT_EQ(thoughts, std::vector{8});
}

TEST_F(HotspotTest, ATextCancelsTheClickAsItReachesSevenCharactersButNotForStayingThere) {
    const auto show_seven = [] {
        global.stringpos = 7;
        global.messagetime = 100;
    };
    carry({});
    show_seven();
    play("click obj_vaelsclown\nwait 10\nexpect global.clicked == 12");

    // The game needs a frame at 6 to see the text arrive at 7 again. Without it the position would
    // merely have stayed at 7, which leaves the click alone, as shown above.
    global.stringpos = 6;
    wait(1);
    show_seven();
    play("wait 2\nexpect global.clicked == 0");
}

TEST_F(HotspotTest, AnItemThatItDoesNotTakeIsRefusedWithoutMovingTheCycle) {
    carry({item_needle}, "nowork=3");
    play("use 2 obj_vaelsclown\nuntil global.nowork == 4\nwait 200\nexpect global.use == 0");
    // The refusal came from the shared count, so the picture's own cycle still begins with its
    // first line.
    EXPECT_EQ(look_at("obj_vaelsclown"), 240);
}

}  // namespace
}  // namespace vael
