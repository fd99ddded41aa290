/*
 * Tells which frame a real index shows and whether a point lies on a sprite's mask. The first test
 * that needs pixels reads the mask file, checks it against the manifest's box and frame count and
 * unpacks it into the sprite, where later tests find it.
 */
#include "engine/sprite.h"

#include <algorithm>
#include <iterator>
#include <sstream>

#include "engine/catalogue.h"

namespace vael {
namespace {

// Reads a binary PBM that holds one mask, or one for each frame below one another.
std::vector<bool> read_mask(const SpriteData& sprite) {
    const std::string path = data_file(sprite.mask_file);
    // Its size follows from the manifest: one mask or one for each frame, and a short header.
    const auto box_height = static_cast<std::size_t>(sprite.box.height);
    // Rows are padded to whole bytes: a box 10 wide takes 2.
    const std::size_t stride = (static_cast<std::size_t>(sprite.box.width) + 7) / 8;
    constexpr std::size_t longest_header = 64;
    std::istringstream file{read_data_file(
        path, longest_header + stride * box_height * std::max<std::size_t>(1, sprite.frames.size()))};

    std::string magic;
    std::size_t width = 0;
    std::size_t height = 0;
    file >> magic >> width >> height;
    // Skips just the one character after the height, since the pixel bytes that follow may look
    // like whitespace too.
    file.ignore();
    const std::string bytes{std::istreambuf_iterator<char>{file}, {}};

    if (magic != "P4" || width != static_cast<std::size_t>(sprite.box.width) ||
        (height != box_height && height != box_height * sprite.frames.size()) ||
        bytes.size() < stride * height) {
        throw DataError(path, "is not the mask that the manifest describes");
    }

    std::vector<bool> mask(width * height);
    for (std::size_t y = 0; y < height; ++y) {
        for (std::size_t x = 0; x < width; ++x) {
            // The leftmost pixel is the highest bit: x = 10 tests 0x20 in the row's second byte.
            mask[y * width + x] = (bytes[y * stride + x / 8] & (0x80 >> x % 8)) != 0;
        }
    }
    return mask;
}

}  // namespace

int Sprite::frame_at(Real index) const {
    const int count = frame_count();
    // The second remainder brings negatives into range: of 4 frames, -1 shows 3.
    return (index.floor() % count + count) % count;
}

bool Sprite::mask_covers(Real frame, Point from_origin) const {
    const SpriteData& sprite = data();
    if (!sprite.box.contains(from_origin)) return false;
    if (sprite.mask_file.empty()) return true;
    if (sprite.mask.empty()) sprite.mask = read_mask(sprite);

    const auto width = static_cast<std::size_t>(sprite.box.width);
    const auto area = width * static_cast<std::size_t>(sprite.box.height);
    const Point inside = from_origin - sprite.box.corner();
    const std::size_t pixel = static_cast<std::size_t>(inside.y) * width + static_cast<std::size_t>(inside.x);
    // The last remainder lets a single mask serve each frame. With an area of 100, frame 2 and
    // pixel 7 give 207, which stays 207 in a mask of 4 frames and becomes 7 in a single one.
    return sprite.mask[(static_cast<std::size_t>(frame_at(frame)) * area + pixel) % sprite.mask.size()];
}

}  // namespace vael
