/*
 * Checks path search, motion along paths, animation, masks, sound timing, random numbers and the
 * cutting of text. The grid and text tests need no world, while the others run on Stage, whose
 * aliases only give the one fixture several suite names. Where time matters, frames(n) advances
 * the world and the test compares the state that is left, so the number of frames is part of the
 * arithmetic.
 */
#include <set>

#include "engine/grid.h"
#include "stage.h"

namespace vael {
namespace {

using Motion = Stage;
using Masks = Stage;
using Sounds = Stage;

// '#' is a blocked cell of 16 pixels.
Grid grid_of(const std::vector<std::string>& rows, Grid::Ways ways = Grid::Ways::eight) {
    // The first row sets the width, so there must be at least one row and all must be equally
    // long. The centre of a cell lies at 16 * index + 8: column 2, row 1 is at (40, 24).
    Grid grid{{16.0 * rows[0].size(), 16.0 * rows.size()}, 16, ways};
    for (std::size_t row = 0; row < rows.size(); ++row) {
        for (std::size_t column = 0; column < rows[row].size(); ++column) {
            if (rows[row][column] == '#') grid.block({16.0 * column, 16.0 * row, 16, 16});
        }
    }
    return grid;
}

TEST(GridSearch, GoesRoundWallsWithoutCuttingTheirCorners) {
    const Grid grid = grid_of({".#.", ".#.", "..."});
    const auto path = grid.find_path({3, 5}, {41, 2});
    ASSERT_TRUE(path);
    // The two ends stay the exact points asked for, and the cells between give their centres.
    // Going from (8, 24) straight to (24, 40) would be shorter but would touch the corner of the
    // blocked middle cell.
    EXPECT_THAT(path->points(), testing::ElementsAre(Point{3, 5}, Point{8, 24}, Point{8, 40}, Point{24, 40},
                                                     Point{40, 40}, Point{40, 24}, Point{41, 2}));
}

TEST(GridSearch, FourWaysGoesOnlyToCellsThatShareAnEdge) {
    const Grid grid = grid_of({"...", ".#.", "..."}, Grid::Ways::four);
    const auto path = grid.find_path({8, 40}, {40, 8});
    ASSERT_TRUE(path);
    const std::vector<Point>& points = path->points();
    for (std::size_t next = 1; next < points.size(); ++next) {
        EXPECT_TRUE(points[next].x == points[next - 1].x || points[next].y == points[next - 1].y)
            << "a slant from " << points[next - 1].x << ", " << points[next - 1].y;
    }
    // The goal is two columns and two rows away, which makes four steps and so five points.
    EXPECT_EQ(points.size(), 5);
    // The two free cells meet only at a corner, which is no way through here.
    EXPECT_FALSE(grid_of({".#", "#."}, Grid::Ways::four).find_path({8, 8}, {24, 24}));
}

TEST(GridSearch, AFreedCellCanBeCrossedAgain) {
    Grid grid = grid_of({"...", "###", "..."}, Grid::Ways::four);
    EXPECT_FALSE(grid.find_path({8, 8}, {8, 40}));
    // A point anywhere in the cell names it: (24, 24) lies in the middle one and opens a gap in
    // the wall.
    grid.free({24, 24});
    EXPECT_TRUE(grid.find_path({8, 8}, {8, 40}));
}

TEST(GridSearch, ToleratesABlockedStartButNoBlockedOrCutOffGoal) {
    const Grid grid = grid_of({"..#.", "##.#"});
    // (8, 20) lies in a blocked cell of the second row. A search may leave it, and may also end on
    // the very spot where it began.
    EXPECT_TRUE(grid.find_path({8, 20}, {24, 8}));
    EXPECT_TRUE(grid.find_path({8, 20}, {8, 20}));
    EXPECT_FALSE(grid.find_path({8, 8}, {8, 24}));
    // The goal's cell is free, but it can be entered only on a slant between two blocked cells.
    EXPECT_FALSE(grid.find_path({8, 8}, {40, 24}));
    EXPECT_FALSE(grid.find_path({8, 8}, {-5, 8}));
}

TEST_F(Motion, FollowsAPathByLengthAndLandsExactlyOnItsEnd) {
    Probe& walker = a.create();
    walker.follow(Path{{{0, 0}, {10, 0}, {10, -7.3}}}, 4.5);
    // The legs measure 10 and 7.3. Two frames at 4.5 make 9, still on the first leg; four make 18,
    // more than the whole 17.3, so the walker must stop at the end and not 0.7 beyond it.
    frames(2);
    EXPECT_EQ(walker.position(), (Point{9, 0}));
    EXPECT_EQ(walker.direction, 0);
    frames(2);
    EXPECT_EQ(walker.y, -7.3);
    // y grows downwards, so a leg towards negative y has the heading 90.
    EXPECT_EQ(walker.direction, 90);
    EXPECT_FALSE(walker.on_path());
}

TEST_F(Motion, APathOfNoLengthEndsAndKeepsTheHeading) {
    Probe& walker = a.create();
    walker.direction = 180;
    walker.follow(Path{{{5, 5}, {5, 5}}}, 4.5);
    frames(1);
    // The position still has to reach 1, although there is no length to measure progress by and no
    // leg to take a heading from.
    EXPECT_EQ(walker.path_position, 1);
    EXPECT_EQ(walker.direction, 180);
}

TEST_F(Motion, APathCanRestartOrGoOn) {
    const Path path{{{0, 0}, {10, 0}}};
    a.create().follow(path, 4, PathEnd::restart);
    b.create().follow(path.from({100, 0}), 4, PathEnd::go_on);
    // Three frames at 4 make 12 on a path of 10. Restarting puts the 2 left over at the path's
    // beginning, while going on adds them to the end at 110.
    frames(3);
    EXPECT_EQ(a.first()->position(), (Point{2, 0}));
    EXPECT_EQ(b.first()->position(), (Point{112, 0}));
}

TEST_F(Motion, AStepSeesTheLastImageBeforeTheAnimationWraps) {
    Sprite::entry("three").data = SpriteData{.frames = {{}, {}, {}}};
    Probe& animated = a.create();
    animated.sprite = Sprite::named("three");
    animated.frame_speed = 0.1;
    // At 0.1 a frame each image lasts ten frames: the third is up after 20, and after 30 the count
    // is back at 0.
    frames(20);
    EXPECT_TRUE(animated.on_last_frame());
    frames(10);
    EXPECT_EQ(animated.frame, 0);
}

TEST_F(Masks, FollowFrameScaleMirroringAndAngle) {
    // Two pixels side by side: the left one in frame 0, the right one in frame 1.
    Sprite::entry("pair").data = SpriteData{
        .box = {0, 0, 2, 1}, .frames = {{}, {}}, .mask_file = "read", .mask = {true, false, false, true}};
    Probe& thing = a.create({100, 100});
    thing.sprite = Sprite::named("pair");
    thing.set_scale(10);
    EXPECT_TRUE(thing.covers({105, 105}));
    EXPECT_FALSE(thing.covers({115, 105}));
    thing.frame = 1;
    EXPECT_TRUE(thing.covers({115, 105}));
    // Mirroring turns about the instance's position, not the middle of the box: the right pixel
    // moves from x 110 to 120 over to 80 to 90.
    thing.scale_x = -10;
    EXPECT_TRUE(thing.covers({85, 105}));
    EXPECT_EQ(thing.box(), (Rect{80, 100, 20, 10}));
    thing.angle = 90;
    // The turn is anticlockwise on screen: the covered point 15 left and 5 below the position
    // comes to lie 5 right and 15 below it.
    EXPECT_TRUE(thing.covers({105, 115}));
}

TEST_F(Masks, AreApartByTheGapBetweenTheirBoxes) {
    a.create().area = Rect{0, 0, 10, 10};
    b.create({13, 14}).area = Rect{0, 0, 10, 10};
    // The gap is 3 across and 4 down, hence 5 along the slant.
    EXPECT_EQ(a.first()->distance_to(*b.first()), 5);
    b.first()->move_to({9, 9});
    EXPECT_EQ(a.first()->distance_to(*b.first()), 0);
}

TEST_F(Sounds, PlayForTheirLengthAtTheirPitchWithoutADevice) {
    Sound::entry("second").data = SoundData{.seconds = 1};
    const Sound sound = Sound::named("second");
    sound.set_gain(0);
    sound.set_pitch(2);
    sound.play();
    // One second at double pitch lasts half a second, which is 15 frames, and a gain of 0 does not
    // end it early.
    frames(14);
    EXPECT_TRUE(sound.playing());
    frames(1);
    EXPECT_FALSE(sound.playing());
}

TEST_F(Sounds, FinishAFadeThatIsAskedForEveryFrameAndTakeANewTarget) {
    const Sound sound = Sound::named("music");
    for (int frame = 0; frame < 15; ++frame) {
        // Repeating the same target must not start the fade anew: 15 frames are half of the 1000
        // ms and give 0.5, whereas a restart in each frame would leave about 0.6.
        sound.fade_to(0, 1000);
        frames(1);
    }
    EXPECT_NEAR(sound.gain(), 0.5, 1e-9);
    sound.fade_to(0.8, 100);
    frames(3);
    EXPECT_NEAR(sound.gain(), 0.8, 1e-9);
}

TEST_F(Stage, RandomWholeNumbersIncludeBothBoundsAndNothingElse) {
    std::set<int> seen;
    // With four possible values, 200 draws make it practically impossible to miss one by chance.
    for (int draw = 0; draw < 200; ++draw) seen.insert(random_int(-1, 2));
    EXPECT_THAT(seen, testing::ElementsAre(-1, 0, 1, 2));
}

TEST(Text, IsCountedAndCutByCharacter) {
    // Characters are counted, not the ten bytes that these four take in UTF-8.
    EXPECT_EQ(text_length("薇尔ñЖ"), 4);
    EXPECT_EQ(text_prefix("薇尔ñЖ", 3), "薇尔ñ");
    EXPECT_EQ(text_prefix("薇尔", 9), "薇尔");
    EXPECT_EQ(text_prefix("薇尔", -1), "");
}

}  // namespace
}  // namespace vael
