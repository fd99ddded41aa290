#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace vael {

// The baked pictures are QOI files, a simple lossless format that decodes several times as fast as PNG: a
// header, then each pixel as the one before it again, one of the last 64 colours seen, a small step from the
// one before or written out, then seven zeros and a one.
struct PictureHeader {
    long width = 0;
    long height = 0;
    bool alpha = false;
};

constexpr std::size_t picture_header_size = 14;

// What the header at the start of `bytes` claims. Throws a DataError naming `file` where it is no such
// header.
PictureHeader read_picture_header(std::string_view bytes, const std::string& file);

// Decodes the whole file in `bytes` into `pixels`, as many as its header claims, each in the order of SDL's
// 32-bit pixels on a little-endian machine (blue in the lowest byte, alpha in the highest: 255 where the file
// has none). Throws a DataError naming `file` where it is cut short or damaged; no byte beyond `bytes` is
// read, nor written beyond `pixels`.
void decode_picture(std::string_view bytes, std::span<std::uint32_t> pixels, const std::string& file);

}  // namespace vael
