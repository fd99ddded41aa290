#include <gmock/gmock.h>

#include "core/global.h"
#include "engine/engine.h"
#include "maze/layout.h"
#include "maze/maze.h"
#include "maze/maze_heroine.h"
#include "support/foresight.h"
#include "support/game_test.h"

namespace vael {
namespace {

class MazeTest : public GameTest {
protected:
    void SetUp() override { enter("MazeGame"); }

    static MazeHeroine& her() { return *obj_playerMaze.first(); }
    static Instance& watcher(int number) {
        return *type_named("obj_mazeumb_" + std::to_string(number)).first();
    }
    void until_she_may_move() {
        for (int frame = 0; frame < 200 && global.canmovy != 1; ++frame) wait(1);
        ASSERT_EQ(global.canmovy, 1);
    }
    void press_in_room(Point at) { game().click(at - view()); }
};

// Where it takes a press is where it is drawn, in every frame of a walk that scrolls the view.
TEST_F(MazeTest, TheSkipButtonStaysUnderItsPictureWhileTheViewScrolls) {
    until_she_may_move();
    press_in_room({224, 1952});  // far up the maze
    const Instance& skip = *type_named("obj_skipmaze").first();
    int scrolled = 0;
    Point last = view();
    for (int frame = 0; frame < 80; ++frame) {
        wait(1);
        scrolled += !(view() == last);
        last = view();
        ASSERT_EQ(skip.position() - view(), (Point{800, 8})) << "frame " << frame;
    }
    EXPECT_GT(scrolled, 5) << "the view never moved";
}

// A watcher takes her only while he walks straight left or right, and only if her box crosses the stretch
// from half a cell to a cell before him, 8 pixels above his feet; also while she walks out through the gap.
TEST_F(MazeTest, AWatcherCatchesOnlyWhatStandsSidewaysBeforeHim) {
    struct Case {
        const char* what;
        Point from_him;  // ahead of him, below him
        bool walking_sideways;
        bool leaving;
        bool caught;
    };
    const Case cases[]{
        {"a cell ahead", {48, 0}, true, false, true},
        {"her box just reaching half a cell ahead", {20, 0}, true, false, true},
        {"under his nose, short of the stretch", {12, 0}, true, false, false},
        {"beyond a cell", {84, 0}, true, false, false},
        {"behind him", {-48, 0}, true, false, false},
        {"ahead, but below the line of his eyes", {48, 26}, true, false, false},
        {"ahead, walking out through the gap", {48, 0}, true, true, true},
        {"beside one walking down", {-48, 0}, false, false, false},
    };
    for (const Case& one : cases) {
        SCOPED_TRACE(one.what);
        enter("MazeGame");
        Instance& him = watcher(1);
        if (!one.walking_sideways) {
            const Point at = maze::centre({3, 26});
            him.move_to(at);
            him.follow(Path{{at, at + Point{0, 5 * maze::cell}}}, 2);
        }
        her().fade = one.leaving;
        for (int frame = 0; frame < 6 && global.deady == 0; ++frame) {
            wait(1);
            const double ahead = him.direction == 180 ? -1 : 1;
            const Point place = one.walking_sideways ? Point{one.from_him.x * ahead, one.from_him.y}
                                                     : Point{one.from_him.x, one.from_him.y};
            her().move_to(him.position() + place);
        }
        EXPECT_EQ(global.deady, one.caught ? 1 : 0);
    }
}

// At the end of his round a watcher turns on the spot, and his next step looks the new way. She stands a
// little behind him as he walks off: the frame before he takes her must already show him facing her.
TEST_F(MazeTest, AWatcherIsSeenToTurnBeforeHeTakesHerFromBehind) {
    Instance& him = watcher(1);
    const Point behind_the_turn = maze::centre({1, 36}) + Point{54, 0};
    for (int frame = 0; frame < 900 && (him.direction != 180 || him.x >= behind_the_turn.x - 40); ++frame)
        wait(1);
    ASSERT_EQ(him.direction, 180) << "he never walked off to the left";

    double drawn_facing = him.scale_x;
    for (int frame = 0; frame < 40 && global.deady == 0; ++frame) {
        her().move_to(behind_the_turn);
        EXPECT_EQ(him.scale_x, him.direction == 0 ? -1 : 1) << "drawn facing the old way, frame " << frame;
        drawn_facing = him.scale_x;
        wait(1);
    }
    ASSERT_EQ(global.deady, 1) << "he turned and did not see her";
    EXPECT_EQ(drawn_facing, -1) << "he took her with his back to her";
}

// Presses while she may not move are dropped; a press on a hedge changes nothing and lets a walk go on; a
// press on her own cell, off its middle, takes her to the middle; her box keeps to her cell.
TEST_F(MazeTest, SheGoesOnlyWhereAPressMaySendHer) {
    const Point start = her().position();
    wait(5);
    press_in_room({608, 2400});
    until_she_may_move();
    wait(20);
    EXPECT_EQ(her().position(), start) << "a press before she could move was kept";

    const Rect box = her().box();
    const Rect cell{start.x - 32, start.y - 32, 64, 64};
    EXPECT_TRUE(box.left >= cell.left && box.right() <= cell.right() && box.top >= cell.top &&
                box.bottom() <= cell.bottom());

    press_in_room({480, 2464});  // along her row, to the left
    wait(10);
    const Point walking = her().position();
    ASSERT_LT(walking.x, start.x);
    press_in_room({608, 2528});  // the hedge below
    wait(1);
    EXPECT_LT(her().x, walking.x) << "the walk stopped";

    // From where she is, to the middle of the cell pressed, off its middle.
    press_in_room({554, 2470});
    for (int frame = 0; frame < 40; ++frame) wait(1);
    EXPECT_EQ(her().position(), (Point{544, 2464}));
}

// Her light flickers through every size it has within a second or two, and each size is a picture nearly as
// large as the screen: all of them are made ready from the first frames on, not only the sizes either side
// of the one that shows, which left the next but one to be decoded as it first showed.
TEST_F(MazeTest, EverySizeOfHerLightIsExpectedFromTheFirstFrames) {
    static Foresight foresight;  // outlives the game
    display = &foresight;
    enter("MazeGame");
    wait(3);
    for (const SpriteFrame& size : "spr_light"_sprite.data().frames)
        EXPECT_TRUE(foresight.expected.contains(&size)) << size.file;
}

// Resumed, or begun again after she was caught, the maze's pieces in view are painted behind black, about
// one in each painting: it stays black for more paintings than there are pieces in view, and what the ground
// is painted from is expected from its first frame, for nothing else in the room shows it.
TEST_F(MazeTest, ResumedItStaysBlackWhileItsPiecesArePaintedBehind) {
    static Foresight foresight;  // outlives the game
    display = &foresight;
    for (const char* begun : {"resumed", "caught"}) {
        SCOPED_TRACE(begun);
        foresight = {};
        enter("MazeGame", "prevroom=43");
        if (std::string_view{begun} == "caught") {
            until_she_may_move();
            foresight = {};
            change_room(current_room());
            wait(1);
        }
        EXPECT_TRUE(foresight.expected.contains(&"spr_mazeground"_sprite.data().frames.front()));
        int dark = 0;  // paintings wholly black, from the first
        std::size_t pieces = 0;
        for (bool covered = true; covered && dark < 60;) {
            wait(1);
            const DrawList& picture = game().world().picture;
            const auto* fill = picture.empty() ? nullptr : std::get_if<drawn::Fill>(&picture.back());
            covered = fill && fill->alpha == 1 && fill->colour == black && fill->area.left <= 0 &&
                      fill->area.top <= 0 && fill->area.right() >= screen.width &&
                      fill->area.bottom() >= screen.height;
            dark += covered ? 1 : 0;
            pieces = std::max<std::size_t>(pieces, std::ranges::count_if(picture, [](const auto& command) {
                                               const auto* piece = std::get_if<drawn::BeginBake>(&command);
                                               return piece && piece->area.overlaps(screen);
                                           }));
        }
        EXPECT_GT(pieces, 8U);
        EXPECT_GT(dark, static_cast<int>(pieces));
    }
}

}  // namespace
}  // namespace vael
