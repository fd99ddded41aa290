// Annie's round: wherever it has brought her, she crosses that room once. How she moves on is the room
// controller's, in tests/core/rooms_test.cpp.

#include "core/rooms.h"
#include "core/story.h"
#include "engine/engine.h"
#include "support/game_test.h"

namespace vael {
namespace {

using AnnieRound = GameTest;

// The number is both the story's annie value and the end of her type name: annie=8 is looked for
// as obj_annie8.
struct Stop {
    int annie;
    std::string_view room;
};

// Rooms repeat, as Deerroom does at 9 and 11, so the number and not the room tells which of her
// types is due.
constexpr Stop stops[]{
    {5, "middlecorr"},  {6, "guardroom"}, {7, "entryhall"},     {8, "vaelcorridor"}, {9, "Deerroom"},
    {10, "Vaelroom"},   {11, "Deerroom"}, {12, "vaelcorridor"}, {13, "entryhall"},   {14, "guardroom"},
    {15, "middlecorr"}, {16, "lounge"},   {17, "middlecorr"},   {18, "Kitchen"},     {19, "Tvroom"},
};

TEST_F(AnnieRound, SheCrossesTheRoomOfHerStopAndIsGoneBeforeItsEnd) {
    for (const Stop& stop : stops) {
        if (!Room::find(stop.room)) continue;  // not built yet
        SCOPED_TRACE(stop.room);
        const std::string sighting = "obj_annie" + std::to_string(stop.annie);
        enter(stop.room, "annie=" + std::to_string(stop.annie));
        wait(2);
        const Instance* annie = type_named(sighting).first();
        ASSERT_TRUE(annie);
        EXPECT_EQ(annie->alpha, 1);
        const Point start = annie->position();
        wait(20);
        // Looked up again, since the pointer taken 20 frames earlier need not still point to a
        // living instance.
        ASSERT_TRUE(type_named(sighting).first());
        EXPECT_FALSE(type_named(sighting).first()->position() == start);
        game().until([&] { return !type_named(sighting).exists(); }, "her going", 600);

        // Nobody else of her round is here.
        for (const Stop& other : stops) {
            // Her own stop is among these, so this also shows that she has not come back.
            EXPECT_FALSE(type_named("obj_annie" + std::to_string(other.annie)).exists());
        }
    }
}

TEST_F(AnnieRound, InTheInsaneWorldSheWalksUnseenAndSilent) {
    enter("vaelcorridor", "annie=8 haspills=1 insanemode=1");
    wait(1);
    ASSERT_TRUE(type_named("obj_annie8").exists());
    // Ends when she is gone or after 300 frames; the check after the loop tells which.
    for (int frame = 0; frame < 300 && type_named("obj_annie8").exists(); ++frame) {
        wait(1);
        // She may go during the wait just before, so the lookup can come back empty.
        if (const Instance* annie = type_named("obj_annie8").first()) {
            EXPECT_EQ(annie->alpha, 0);
        }
        EXPECT_FALSE("snd_anniestep"_sound.playing());
    }
    EXPECT_FALSE(type_named("obj_annie8").exists());
}

}  // namespace
}  // namespace vael
