#include <SDL_image.h>
#include <gmock/gmock.h>

#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/asset.h"
#include "engine/catalogue.h"
#include "platform/picture_file.h"
#include "support/game_test.h"

namespace vael {
namespace {

using Pixels = std::vector<std::uint32_t>;

Pixels ours(const std::string& bytes) {
    const PictureHeader header = read_picture_header(bytes, "fixture");
    Pixels pixels(static_cast<std::size_t>(header.width * header.height));
    decode_picture(bytes, pixels, "fixture");
    return pixels;
}

// SDL's reader gives red first in memory; ours blue in the lowest byte, alpha in the highest.
Pixels sdls(const std::string& bytes) {
    SDL_RWops* const source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_Surface* const read = IMG_LoadQOI_RW(source);
    SDL_RWclose(source);
    if (!read) {
        ADD_FAILURE() << IMG_GetError();
        return {};
    }
    Pixels pixels;
    for (int y = 0; y < read->h; ++y) {
        const auto* row =
            static_cast<const std::uint8_t*>(read->pixels) + static_cast<std::ptrdiff_t>(y) * read->pitch;
        for (int x = 0; x < read->w; ++x) {
            const std::uint8_t* pixel = row + std::ptrdiff_t{4} * x;
            pixels.push_back(std::uint32_t{pixel[3]} << 24 | std::uint32_t{pixel[0]} << 16 |
                             std::uint32_t{pixel[1]} << 8 | pixel[2]);
        }
    }
    SDL_FreeSurface(read);
    return pixels;
}

std::string picture(int width, int height, int channels, std::initializer_list<int> chunks) {
    std::string bytes = "qoif";
    for (const int length : {width, height}) {
        for (const int shift : {24, 16, 8, 0}) bytes += static_cast<char>(length >> shift & 0xff);
    }
    bytes += static_cast<char>(channels);
    bytes += '\0';
    for (const int chunk : chunks) bytes += static_cast<char>(chunk);
    return bytes + std::string(7, '\0') + '\1';
}

// Small pictures written by hand, each way of writing a pixel with its edges: what the bake writes is only
// a part of what the format allows.
TEST(PictureFile, DecodesAsSdlsReaderDoes) {
    const struct {
        const char* name;
        std::string bytes;
    } fixtures[]{
        {"written out, with and without alpha",
         picture(3, 1, 4, {0xff, 10, 20, 30, 40, 0xfe, 200, 100, 50, 0xff, 1, 2, 3, 255})},
        // Small steps: -2 and +1 in each colour, from 255 and from 0, which wrap.
        {"small steps that wrap",
         picture(4, 1, 3, {0xfe, 255, 0, 1, 0x40 | 3 << 4 | 0 << 2 | 1, 0x40 | 0 << 4 | 3 << 2 | 3, 0x6a})},
        // A step of the green by -32 and +31, the others by -8 and +7 beside it.
        {"larger steps", picture(4, 1, 4, {0xfe, 128, 5, 250, 0x80, 0x0f, 0xbf, 0xf0, 0x80 | 32, 0x88})},
        // A run at the very start repeats the opaque black before any pixel, and makes it one of those seen.
        {"runs across rows, and from the start",
         picture(5, 3, 4,
                 {0xc0 | 6, (0 * 3 + 0 * 5 + 0 * 7 + 255 * 11) % 64, 0xfe, 9, 8, 7, 0xc0 | 4, 0xc0})},
        // A slot never filled holds a transparent black.
        {"colours seen before",
         picture(4, 2, 4,
                 {0xff, 1, 2, 3, 4, 0xfe, 5, 6, 7, (1 * 3 + 2 * 5 + 3 * 7 + 4 * 11) % 64,
                  (5 * 3 + 6 * 5 + 7 * 7 + 4 * 11) % 64, 17, 0x55, 0x55, 0x55})},
        {"a run as long as one can be", picture(70, 1, 3, {0xfe, 40, 41, 42, 0xc0 | 61, 0xc0 | 6})},
    };
    for (const auto& [name, bytes] : fixtures) {
        SCOPED_TRACE(name);
        const Pixels expected = sdls(bytes);
        EXPECT_EQ(ours(bytes), expected);
        EXPECT_FALSE(expected.empty());
    }
}

class BakedPictures : public GameTest {
protected:
    void SetUp() override { enter("Vaelroom"); }

    static std::string read(const std::string& file) {
        return (std::ostringstream{} << std::ifstream{data_file(file), std::ios::binary}.rdbuf()).str();
    }
};

TEST_F(BakedPictures, AreDecodedAsSdlsReaderDecodesThem) {
    const SpriteFrame& ground = world().layout().background.data().frames.at(0);
    const SpriteFrame& key = "spr_item_smallkey"_sprite.data().frames.at(0);
    for (const std::string& file : {"1x/" + ground.file, "hd/" + key.file, "1x/" + key.file}) {
        SCOPED_TRACE(file);
        const std::string bytes = read(file);
        EXPECT_EQ(ours(bytes), sdls(bytes));
    }
}

// Where SDL's reader fills what is missing with the last pixel, the game's says so, and reads no byte beyond
// what there is.
TEST_F(BakedPictures, OneCutShortIsRefusedWhereverItIsCut) {
    const std::string whole = read("hd/" + "spr_item_smallkey"_sprite.data().frames.at(0).file);
    for (const std::size_t length :
         {std::size_t{13}, std::size_t{14}, whole.size() / 3, whole.size() - 9, whole.size() - 1}) {
        SCOPED_TRACE(length);
        const std::string cut = whole.substr(0, length);
        const auto header = read_picture_header(whole, "fixture");
        Pixels pixels(static_cast<std::size_t>(header.width * header.height));
        EXPECT_THAT([&] { decode_picture(cut, pixels, "baked/key.qoi"); },
                    testing::ThrowsMessage<DataError>(testing::AllOf(testing::StartsWith("baked/key.qoi: "),
                                                                     testing::HasSubstr("cut short"))));
    }
}

}  // namespace
}  // namespace vael
