#include <gmock/gmock.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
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

// Read with no bound, a mask whose header is right and whose rows run on would be read whole.
TEST_F(Data, AMaskLargerThanItsManifestSaysIsRefused) {
    namespace fs = std::filesystem;
    boot();
    const fs::path fixture = fs::temp_directory_path() / ("vael-mask-" + std::to_string(getpid()) + ".pbm");
    std::ofstream{fixture, std::ios::binary} << "P4\n8 2\n\xff\xff";
    SpriteData& data =
        Sprite::entry("spr_test_mask")
            .data.emplace(SpriteData{.box = {0, 0, 8, 2},
                                     .frames = {SpriteFrame{}},
                                     .mask_file = fs::relative(fixture, data_file("")).string()});
    const Sprite sprite = Sprite::named("spr_test_mask");
    EXPECT_TRUE(sprite.mask_covers(0, {1, 1}));

    data.mask.clear();
    fs::resize_file(fixture, 100'000'000);  // sparse, so the test costs no disk
    EXPECT_THAT(
        [&] {
            sprite.mask_covers(0, {1, 1});
        },
        testing::ThrowsMessage<DataError>(testing::HasSubstr("is larger than")));
    Sprite::entry("spr_test_mask").data.reset();
    fs::remove(fixture);
}

TEST(Types, HaveNamesOfTheirOwn) {
    std::set<std::string_view> names;
    for (const Type* type : Type::all_types()) EXPECT_TRUE(names.insert(type->name()).second) << type->name();
}

}  // namespace
}  // namespace vael
