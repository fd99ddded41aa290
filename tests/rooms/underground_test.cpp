#include <gtest/gtest.h>

#include "core/story.h"
#include "engine/engine.h"
#include "support/game_test.h"

namespace vael {
namespace {

class Underground : public GameTest {};

// Shut in the frame after it opened, before its dimmer exists.
TEST_F(Underground, ACloseUpShutAtOnceGivesTheRoomBack) {
    for (const char* room : {"stadrum", "operations"}) {
        SCOPED_TRACE(room);
        enter(room, "venty=1 stadbox=3 celldoor=3");
        const bool closet = std::string_view{room} == "stadrum";
        play(closet ? "wait 10\nclick obj_lowboxop" : "wait 10\nclick obj_robchart");
        const Type& close_up = type_named(closet ? "obj_bigstadbox" : "obj_robertchar");
        game().until([&] { return close_up.exists(); }, "the close-up");
        const Instance* cross = type_named(closet ? "obj_stadclose" : "obj_opclose").first();
        ASSERT_NE(cross, nullptr);
        game().point_at(click_point(*cross).value());
        game().tap(Button::left);
        game().until([] { return global.focus == focus_state::none; }, "the room given back", 90);
        wait(30);
        EXPECT_TRUE(screen_free());
        EXPECT_EQ(global.movable, 1);
    }
}

}  // namespace
}  // namespace vael
