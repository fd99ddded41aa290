#include <gmock/gmock.h>

#include <initializer_list>
#include <set>

#include "engine/sprite.h"
#include "support/game_test.h"

namespace vael {
namespace {

using Data = GameTest;

TEST_F(Data, HoldsEverySpriteSoundAndPathThatTheCodeNames) {
    boot();
    EXPECT_THAT(missing_assets(), testing::IsEmpty());
}

TEST_F(Data, PlacesOnlyTypesThatTheGameHas) {
    boot();
    for (const Room* room : Room::all_rooms()) {
        for (const Placement& thing : room_layout(room->name()).things) {
            EXPECT_TRUE(Type::find(thing.type)) << room->name() << " places " << thing.type;
        }
    }
}

// A picture that fills the screen while things move over it is painted in every frame that it changes: solid,
// it is one plain copy and nothing behind it is painted; with a soft edge, SDL blends all of it.
TEST_F(Data, PicturesThatFillTheScreenBehindWhatMovesAreSolid) {
    boot();
    for (const Sprite sprite : {"spr_y_outbgloop"_sprite}) {
        for (const SpriteFrame& frame : sprite.data().frames) {
            EXPECT_TRUE(frame.opaque) << frame.file;
            EXPECT_TRUE(frame.rect.left <= 0 && frame.rect.top <= 0 && frame.rect.right() >= screen.width &&
                        frame.rect.bottom() >= screen.height)
                << frame.file << " does not reach every edge of the screen";
        }
    }
}

TEST(Types, HaveNamesOfTheirOwn) {
    std::set<std::string_view> names;
    for (const Type* type : Type::all_types()) EXPECT_TRUE(names.insert(type->name()).second) << type->name();
}

}  // namespace
}  // namespace vael
