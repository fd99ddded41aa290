#include <gtest/gtest.h>
#include <png.h>

#include <cstdint>
#include <string>
#include <vector>

#include "art/image.h"
#include "engine/asset.h"
#include "platform/picture_file.h"

namespace vael::bake {
namespace {

// The pixels as the game gets them, blue in the lowest byte: from the PNG by libpng, and from the other by
// the game's own reader.
std::vector<std::uint32_t> from_png(const std::string& bytes) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    EXPECT_TRUE(png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) << image.message;
    image.format = PNG_FORMAT_BGRA;
    std::vector<std::uint32_t> pixels(std::size_t{image.width} * image.height);
    EXPECT_TRUE(png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) << image.message;
    return pixels;
}

std::vector<std::uint32_t> from_qoi(const std::string& bytes) {
    const PictureHeader header = read_picture_header(bytes, "picture");
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(header.width * header.height));
    decode_picture(bytes, pixels, "picture");
    return pixels;
}

// Every way a pixel is written: runs longer than one byte counts and across rows, colours that come back,
// small and large steps that wrap past 0 and 255, alpha that changes, and colours under partial alpha, which
// are written straight as the PNG writes them.
Image every_kind_of_pixel(bool opaque) {
    Image image({3, 5, 3 + 97, 5 + 41});
    for (int y = 5; y < 46; ++y) {
        for (int x = 3; x < 100; ++x) {
            const int band = y / 6;
            std::uint8_t alpha = opaque ? 255 : static_cast<std::uint8_t>(band % 3 == 0 ? 255 : x * 5 % 256);
            Pixel straight{};
            switch (band % 4) {
            case 0: straight = {200, 40, 90, alpha}; break;                                   // runs
            case 1: straight = {static_cast<std::uint8_t>(254 + x % 3), 1, 0, alpha}; break;  // small steps
            case 2:
                straight = {static_cast<std::uint8_t>(x * 29), static_cast<std::uint8_t>(x * 7), 3, alpha};
                break;  // large and middling steps
            default:
                straight = x % 5 < 2 ? Pixel{9, 9, 9, alpha} : Pixel{250, 128, 7, alpha};
                break;  // returns
            }
            const auto premultiplied = [alpha](std::uint8_t channel) {
                return static_cast<std::uint8_t>((channel * alpha + 127) / 255);
            };
            image.at(x, y) = {premultiplied(straight.b), premultiplied(straight.g), premultiplied(straight.r),
                              alpha};
        }
    }
    if (!opaque) image.at(50, 20) = {};
    return image;
}

TEST(Pictures, TheGameReadsThePixelsThatThePngWouldHaveHeld) {
    for (const bool opaque : {true, false}) {
        SCOPED_TRACE(opaque ? "opaque" : "with alpha");
        const Image image = every_kind_of_pixel(opaque);
        const std::string qoi = encode_qoi(image);
        EXPECT_EQ(qoi[12], opaque ? 3 : 4) << "channels";
        EXPECT_EQ(from_qoi(qoi), from_png(encode_png(image)));
    }
}

}  // namespace
}  // namespace vael::bake
