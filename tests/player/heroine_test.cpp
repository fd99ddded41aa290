/*
 * Steers the heroine through a running game and checks where she stands, which pose she is in and
 * how large she is drawn. Tests enter a room with a story string, move her by scripted clicks or
 * request_pose, let frames pass, and read her through heroine.first(). A pose is the type she
 * currently has, so a change of pose shows as another type name, and obj_vael_blink is the idle
 * form that a finished pose or walk comes back to.
 */
#include <gmock/gmock.h>

#include "core/gameplay.h"
#include "core/story.h"
#include "core/upper_layers.h"
#include "player/forms.h"
#include "player/walking.h"
#include "support/game_test.h"

namespace vael {
namespace {

class HeroineTest : public GameTest {
protected:
    void arrive(std::string_view story = "prevroom=13") {
        enter("Vaelroom", story);
        wait(6);
    }

    // Dereferences first() unchecked, so it may be called only while she is in the room. She is
    // looked up again at each call, so nothing stale is kept across frames.
    static Heroine& vael() { return *heroine.first(); }
    static std::string_view form() { return vael().type().name(); }

    void until_idle() {
        game().until([] { return obj_vael_blink.exists(); }, "her to idle", 300);
        wait(1);
    }
};

TEST_F(HeroineTest, EntersWhereSheCameFromAndOnlyOnceAVisit) {
    arrive("prevroom=14");
    EXPECT_EQ(heroine_spot(), (Point{696, 364}));
    EXPECT_GT(vael().scale_x, 0);

    arrive("prevroom=13");
    EXPECT_EQ(heroine_spot(), (Point{151, 354}));
    EXPECT_LT(vael().scale_x, 0);

    // The walk and the jump both end in a return to idle. Neither may put her back at her entry
    // spot of (151, 354), so the clicked point has to survive both.
    play("click 451 371");
    until_idle();
    request_pose(Pose::jump);
    wait(2);
    until_idle();
    EXPECT_EQ(heroine_spot(), (Point{451, 371}));
}

TEST_F(HeroineTest, HasFoundHerSizeBeforeTheDarkLiftsFromARoom) {
    enter("Vaelroom", "prevroom=13");
    const auto all_black = [this] {
        // Counts only a fill equal in every value, so a fill of another strength no longer reads
        // as all black.
        return std::ranges::count(game().world().picture, drawn::Command{drawn::Fill{screen, black, 1}}) > 0;
    };
    wait(1);
    ASSERT_TRUE(all_black());
    game().until([&] { return !all_black(); }, "the room to show", 10);
    // From room 13 she stands on row 354. This is the size that profile 1 gives there between its
    // rows 332 and 366: 0.943 + 22 × 0.0015 = 0.976.
    EXPECT_EQ(vael().scale_y, 0.976);
}

TEST_F(HeroineTest, WalksRoundFurnitureToTheVeryPixelAndShrinksWithDepth) {
    arrive("prevroom=14");
    const double near_size = vael().scale_y;
    // Checks her position during the walk as well, so cutting a corner of the furniture fails even
    // if she ends on the right pixel.
    game().observer = [] {
        EXPECT_FALSE(walk_grid().blocked(vael().position())) << vael().x << ", " << vael().y;
    };
    play("click 177 301\nexpect global.stoppedmoving == 0\nexpect playing snd_vael_walk_hard");
    until_idle();
    EXPECT_EQ(vael().position(), (Point{177, 301}));
    EXPECT_EQ(vael().scale_y, 0.901);
    EXPECT_GT(near_size, 0.98);
    play("expect stopped snd_vael_walk_hard");
}

TEST_F(HeroineTest, WalksOnPastAPressOnTheWallAndStopsWhereALockFindsHer) {
    arrive();
    // The press at 420 40 must neither stop her nor redirect her; the press on the purse is what
    // stops her.
    play("click 600 380\nclick 420 40\nwait 20\nexpect exists obj_player\nclick obj_hudpurse");
    const Point stopped = vael().position();
    wait(30);
    EXPECT_EQ(form(), "obj_vael_blink");
    EXPECT_EQ(vael().position(), stopped);
    // She arrives at x 151, so this shows that she had set off. Without it, a heroine who never
    // moved would pass.
    EXPECT_GT(stopped.x, 200);
}

TEST_F(HeroineTest, TakesTheFirstOfSeveralRequestsAndNoneWhileSheIsPickingUp) {
    // Makes all the requests within one frame, then lets a single frame pass. An empty list just
    // lets the frame pass.
    const auto form_after = [this](std::initializer_list<Pose> requests) {
        for (const Pose pose : requests) request_pose(pose);
        wait(1);
        return form();
    };
    arrive();
    EXPECT_EQ(form_after({Pose::pickup, Pose::wonder}), "obj_vael_wonder");
    EXPECT_EQ(form_after({Pose::stand}), "obj_vael_stand");
    EXPECT_EQ(form_after({Pose::stand, Pose::smile}), "obj_vael_smile");
    EXPECT_EQ(form_after({Pose::pickup}), "obj_vael_pickup");
    // Asked for during the pickup, sad is dropped for good: once the pickup is over she idles.
    EXPECT_EQ(form_after({Pose::sad}), "obj_vael_pickup");
    until_idle();

    global.hideinv = 0;
    // With hideinv at 0 the request for sad has no effect yet, but it is kept: the next frame with
    // hideinv at 1 shows it without a new request.
    EXPECT_EQ(form_after({Pose::sad}), "obj_vael_blink");
    global.hideinv = 1;
    EXPECT_EQ(form_after({}), "obj_vael_sad");
}

TEST_F(HeroineTest, LeavesEveryPoseByItselfOrOnAPress) {
    const std::vector by_itself{Pose::talknormal, Pose::headright, Pose::magskratt, Pose::panicwake,
                                Pose::getup,      Pose::pickup,    Pose::pills,     Pose::hello,
                                Pose::bow,        Pose::jump};
    const std::vector on_a_press{Pose::doorside, Pose::doorback, Pose::startled, Pose::shun,
                                 Pose::wonder,   Pose::unsure,   Pose::stand,    Pose::sad,
                                 Pose::angry,    Pose::scared,   Pose::roid,     Pose::cry,
                                 Pose::smile,    Pose::gugga,    Pose::evil,     Pose::bowstay};
    arrive();
    for (const Pose pose : by_itself) {
        request_pose(pose);
        wait(2);
        EXPECT_NE(form(), "obj_vael_blink") << static_cast<int>(pose);
        until_idle();
    }
    for (const Pose pose : on_a_press) {
        request_pose(pose);
        // Longer than the 300 that until_idle allows, so a pose that would end by itself is found
        // out before the press.
        wait(400);
        EXPECT_GT(vael().frame, 0) << form();
        EXPECT_THAT(form(), testing::Not(testing::AnyOf("obj_vael_blink", "obj_vael_headright")))
            << static_cast<int>(pose);
        play("click 420 40\nexpect exists obj_vael_blink");
    }
}

TEST_F(HeroineTest, PanicTurnsTheWorldSaneAndEndsOnlyOnAHeldButtonAfterThat) {
    arrive("prevroom=13 insanemode=1 haspills=1");
    request_pose(Pose::panic);
    // The first press comes too early: 60 frames later she still panics, though insanemode has
    // gone from 1 to 0. The second press is the one that leads to idling.
    play(R"(click 420 40
            wait 60
            expect exists obj_vael_panic
            expect global.insanemode == 0
            click 420 40
            until exists obj_vael_blink)");
}

// Scenes ask for the next pose a fixed time after these two, and a request during either is dropped.
TEST_F(HeroineTest, PicksUpAndSwallowsInTime) {
    // Booting is enough, as the frame counts are read from the types and need no instance. Both
    // limits are upper bounds, so a shorter animation passes.
    boot();
    EXPECT_LE(obj_vael_pickup.traits().sprite.frame_count(), 14);
    EXPECT_LE(obj_vael_takepills.traits().sprite.frame_count(), 24);
}

TEST_F(HeroineTest, ScalesByTheProfileAndKeepsHerSizeOnItsGaps) {
    // A size that no profile gives, so finding it afterwards proves that scrSize wrote nothing. In
    // profile 1, row 332 gives 0.943 but row 333 leaves the 7.
    constexpr double kept = 7;
    const struct {
        int profile;
        int row;
        double size;
    } cases[]{{1, 200, 0.901}, {1, 305, kept}, {1, 332, 0.943}, {1, 333, kept},  {1, 366, 0.994},
              {1, 368, 1},     {2, 302, 0.77}, {2, 303, 0.775}, {2, 336, 0.855}, {2, 338, 0.85},
              {2, 357, kept},  {2, 358, 0.9},  {4, 150, 0.706}, {4, 346, 0.876}, {4, 347, 0.882},
              {4, 353, kept},  {4, 354, 0.9},  {5, 318, 0.694}, {5, 319, kept},  {5, 320, 0.7},
              {3, 320, kept}};
    arrive();
    for (const auto [profile, row, size] : cases) {
        // Set anew for each case, or a gap would show the size left by the case before.
        obj_gameplay.set(&Gameplay::value, kept);
        player_parent.set(&Tracker::yv, row);
        scrSize(profile);
        EXPECT_DOUBLE_EQ(obj_gameplay.get(&Gameplay::value), size)
            << "profile " << profile << ", row " << row;
    }
}

}  // namespace
}  // namespace vael
