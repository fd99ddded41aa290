#include <gmock/gmock.h>

#include <set>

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

TEST(Types, HaveNamesOfTheirOwn) {
    std::set<std::string_view> names;
    for (const Type* type : Type::all_types()) EXPECT_TRUE(names.insert(type->name()).second) << type->name();
}

}  // namespace
}  // namespace vael
