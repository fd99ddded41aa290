/*
 * Checks the order of phases within a frame, and how timers, instances, presses and room changes
 * fit into it. Most tests arrange instances and cues, then compare the string that frames returns,
 * where the order of the words is the order of the handlers. A cue acts in the middle of a phase,
 * which shows whether its effect is seen at once, later in the frame or in the next one.
 */
#include "stage.h"

namespace vael {
namespace {

using Frame = Stage;
using Timers = Stage;
using Instances = Stage;
using Presses = Stage;
using Rooms = Stage;

TEST_F(Frame, RunsEachPhaseOverAllInstancesAndDrawsByDepth) {
    Probe& older = a.create();
    older.area = Rect{0, 0, 10, 10};
    older.depth = -1;
    b.create().set_timer(3, 1);
    tap({5, 5});
    // Within a phase the older instance comes first, but drawing goes by depth: a has -1 and is
    // drawn after b, so it lies on top.
    EXPECT_EQ(frames(1),
              "a.begin b.begin b.timer3 a.press a.anywhere b.anywhere a.step b.step a.end b.end "
              "b.draw a.draw b.gui a.gui");
}

TEST_F(Frame, WhatAStepCreatesIsDrawnAtOnceAndStepsNextFrame) {
    a.create();
    on("a.step", [](Probe&) { b.create(); });
    // The new instance misses the step phase that created it but takes part in the phases after
    // it.
    EXPECT_EQ(frames(1, "b."), "b.created b.end b.draw b.gui");
}

TEST_F(Frame, RoomSpaceMovesWithTheViewAndScreenSpaceDoesNot) {
    a.create();
    set_view({3, 4});
    on("a.draw", [](Probe&) { draw_rect({10, 10, 1, 1}, white, 7); });
    on("a.gui", [](Probe&) { draw_rect({10, 10, 1, 1}, white); });
    frames(1);
    // With the view at (3, 4), the room's (10, 10) lands at (7, 6), while the rectangle drawn by
    // the gui handler stays where it was put.
    EXPECT_EQ(game.picture,
              (DrawList{drawn::Fill{{7, 6, 1, 1}, white, 1, {3, 4}}, drawn::Fill{{10, 10, 1, 1}, white, 1}}));
}

TEST_F(Frame, AViewThatFollowsSomeoneTakesAShakeAlongAndAShakeEndsWhereItRests) {
    shake_view({3, -2});
    set_view_rest({100, 50});
    // The shake is an offset from the rest and outlives a change of it: 100 + 3 and 50 - 2.
    EXPECT_EQ(view(), (Point{103, 48}));
    shake_view({});
    EXPECT_EQ(view(), (Point{100, 50}));
}

TEST_F(Timers, FireThatManyFramesLaterWhicheverPhaseArmedThem) {
    a.create();
    for (const char* phase : {"a.begin", "a.step", "a.draw"}) {
        on(phase, [](Probe& probe) { probe.set_timer(0, 2); });
        // The frame that arms the timer does not count, even when it is armed before that frame's
        // timer phase: armed in frame 1 for 2, it fires in frame 3.
        EXPECT_EQ(frames(2, "timer"), "") << phase;
        EXPECT_EQ(frames(1, "timer"), "a.timer0") << phase;
    }
}

TEST_F(Timers, FireByNumberThenByAgeAndRearmingReplaces) {
    a.create().set_timer(11, 5);
    b.create().set_timer(0, 1);
    b.set_timer(0, 5);
    a.set_timer(0, 5);
    // All three are due in frame 5. Number 0 comes before 11, and a before b by age although b was
    // armed first. The earlier timer of b, due in frame 1, is replaced and does not fire.
    EXPECT_EQ(frames(9, "timer"), "a.timer0 b.timer0 a.timer11");
}

TEST_F(Timers, StandStillWhileDeactivated) {
    a.create().set_timer(0, 3);
    frames(1);
    a.deactivate();
    // One of the three frames has passed before this, and the ten asleep take nothing off the two
    // that remain.
    EXPECT_EQ(frames(10), "");
    EXPECT_FALSE(a.exists());
    a.activate();
    EXPECT_EQ(frames(1, "timer"), "");
    EXPECT_EQ(frames(1, "timer"), "a.timer0");
}

TEST_F(Instances, ChangeInPlaceKeepingFieldsAndAgeButNotTimers) {
    Probe& changed = a.create({4, 5});
    changed.field = 7;
    changed.set_timer(0, 2);
    b.create();
    on("a.begin", [](Probe& probe) { probe.change_into(b); });
    EXPECT_EQ(frames(1, "step"), "b.step b.step");
    EXPECT_EQ(frames(3, "timer"), "");
    EXPECT_FALSE(a.exists());
    // It is still the same object in memory and still older than the b created after it, so
    // first() finds it.
    EXPECT_EQ(b.first(), &changed);
    EXPECT_EQ(b.get(&Probe::field), 7);

    const Object<> stranger{"stranger"};
    // The object stays in place, so it cannot become a type that is not declared for Probe.
    EXPECT_THROW(changed.change_into(stranger), std::logic_error);
}

TEST_F(Instances, AreReachedThroughTheirAncestorsAndNoneIsNoError) {
    a.set(&Probe::field, 1);
    EXPECT_EQ(a.get(&Probe::field, -1), -1);
    child.create();
    a.create();
    a.set(&Probe::field, 2);
    child.set(&Probe::field, 3);
    // Setting through a wrote 2 to both instances, then child alone got 3. Reading takes the
    // oldest, and child was created first.
    EXPECT_EQ(a.get(&Probe::field), 3);
    child.deactivate();
    EXPECT_EQ(a.get(&Probe::field), 2);
}

TEST_F(Instances, AreGoneAtOnceWhenRemovedEvenDuringCreation) {
    on("a.created", [](Probe& probe) { probe.remove(); });
    const Handle<Probe> handle = a.create();
    // The handle is made only after the creation handler has removed the instance, and must
    // already be empty.
    EXPECT_FALSE(handle);
    EXPECT_THAT(Probe::journal, testing::ElementsAre("a.created", "a.removed"));

    b.create();
    b.create();
    int visited = 0;
    b.each([&](Probe&) {
        ++visited;
        b.remove_all();
        b.create();
    });
    // The second b is removed before its turn and the new one came after the loop began, so
    // neither is visited.
    EXPECT_EQ(visited, 1);
}

TEST_F(Presses, ReachEveryMaskUnderThePointerButNotWhatTheyCreate) {
    a.create().area = Rect{0, 0, 10, 10};
    child.create().area = Rect{0, 0, 10, 10};
    // An alpha of 0 hides an instance but does not keep presses from it.
    child.set(&Probe::alpha, 0);
    on("a.press", [](Probe&) { b.create().area = Rect{0, 0, 10, 10}; });
    tap({5, 5});
    const std::string events = frames(1);
    // The b created under the pointer gets neither kind of press, yet it steps in this same frame
    // because the step phase is still to come.
    EXPECT_THAT(events, testing::HasSubstr("a.press b.created child.press a.anywhere child.anywhere a.step"));
    EXPECT_THAT(events, testing::HasSubstr("b.step"));
}

TEST_F(Presses, OfQuickTapsArriveOneAFrameWhereTheyHappened) {
    a.create().area = Rect{0, 0, 10, 10};
    b.create({100, 0}).area = Rect{0, 0, 10, 10};
    tap({5, 5});
    tap({105, 5});
    EXPECT_EQ(frames(1, "press"), "a.press");
    EXPECT_EQ(frames(1, "release"), "a.release");
    // Each frame takes one change of the button, so the second tap waits until the third frame.
    // The pointer moves only with it, which is why a is left just then.
    EXPECT_THAT(frames(1), testing::HasSubstr("a.left b.press"));
    EXPECT_EQ(frames(1, "release"), "b.release");
}

TEST_F(Presses, OutsideTheViewHitNothing) {
    a.create({0, 480}).area = Rect{0, 0, 10, 10};
    // The point lies on the mask of a but below the visible part of the room.
    tap({5, 485});
    EXPECT_EQ(frames(2, "press"), "");
}

TEST_F(Rooms, ChangeAtTheEndOfTheFrameWithRoomEndButNoRemoval) {
    const Room next{"next", {&b}};
    a.create();
    on("a.begin", [&](Probe&) { change_room(next); });
    // The frame runs to its end in the old room although the change was asked for in its first
    // phase. The new room's b is created in that frame but begins in the next.
    EXPECT_EQ(frames(1), "a.begin a.step a.end a.draw a.gui a.room_end b.created");
    EXPECT_FALSE(a.exists());
}

TEST_F(Rooms, CreateAThingEvenIfAnEarlierOneHasDeactivatedItsType) {
    const Room next{"next", {&a, &b}};
    on("a.created", [](Probe&) { b.deactivate(); });
    change_room(next);
    // The b created later falls under the deactivation of its type as well: it exists for the room
    // but runs no phase until it is activated.
    EXPECT_EQ(frames(2, "b."), "b.created");
    b.activate();
    EXPECT_TRUE(b.exists());
}

}  // namespace
}  // namespace vael
