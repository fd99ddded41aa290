/*
 * Turns the bytes of a QOI file into 32-bit pixels in a single forward pass. The decoder has the
 * header checked first, then runs one operation after another until the caller's pixels are full,
 * and last demands that exactly the end mark is left. Each operation builds on the pixel before it
 * and on a table of colours seen, so none can be skipped or decoded out of order.
 */
#include "platform/picture_file.h"

#include <algorithm>
#include <array>
#include <stdexcept>

#include "engine/asset.h"

namespace vael {
namespace {

using Byte = unsigned char;

constexpr std::array<Byte, 8> end_mark{0, 0, 0, 0, 0, 0, 0, 1};

// Opaque black, 0xff000000, gives 255 * 11 = 2805, and 2805 % 64 puts it in slot 53. A later
// colour with the same slot replaces the earlier one.
std::uint32_t slot_of(std::uint32_t pixel) {
    const auto channel = [pixel](int shift) { return pixel >> shift & 0xff; };
    return (channel(16) * 3 + channel(8) * 5 + channel(0) * 7 + channel(24) * 11) % 64;
}

// Each colour moved by its step, wrapping around as a byte does; the alpha stays.
std::uint32_t stepped(std::uint32_t pixel, int red, int green, int blue) {
    // The mask drops the channels above as well as the carry, so 0 stepped by -1 becomes 255 and
    // leaves its neighbours alone.
    const auto channel = [pixel](int shift, int step) {
        return static_cast<std::uint32_t>((static_cast<int>(pixel >> shift) + step) & 0xff) << shift;
    };
    return (pixel & 0xff000000U) | channel(16, red) | channel(8, green) | channel(0, blue);
}

}  // namespace

PictureHeader read_picture_header(std::string_view bytes, const std::string& file) {
    if (bytes.size() < picture_header_size)
        throw DataError(file, "is cut short before the end of its header");
    if (bytes.substr(0, 4) != "qoif") throw DataError(file, "is not a QOI picture");
    const auto byte = [bytes](std::size_t at) { return static_cast<Byte>(bytes[at]); };
    const auto big_endian = [&byte](std::size_t at) {
        return long{byte(at)} << 24 | long{byte(at + 1)} << 16 | long{byte(at + 2)} << 8 | byte(at + 3);
    };
    const Byte channels = byte(12);
    if ((channels != 3 && channels != 4) || byte(13) > 1)
        throw DataError(file,
                        "is damaged: its header gives no channels or colour space that a QOI picture has");
    return {big_endian(4), big_endian(8), channels == 4};
}

void decode_picture(std::string_view bytes, std::span<std::uint32_t> pixels, const std::string& file) {
    const PictureHeader header = read_picture_header(bytes, file);
    // A mismatch here is the caller's mistake, not the file's, hence no DataError.
    if (pixels.size() != static_cast<std::size_t>(header.width) * static_cast<std::size_t>(header.height))
        throw std::invalid_argument(file + ": decoded into room for another number of pixels");
    const auto* at = reinterpret_cast<const Byte*>(bytes.data()) + picture_header_size;
    const auto* const end = reinterpret_cast<const Byte*>(bytes.data()) + bytes.size();
    const auto cut_short = [&file] { return DataError(file, "is cut short before the end of its pixels"); };

    std::array<std::uint32_t, 64> seen{};
    std::uint32_t pixel = 0xff000000U;
    std::uint32_t* to = pixels.data();
    std::uint32_t* const last = to + pixels.size();
    while (to != last) {
        if (at == end) throw cut_short();
        const Byte op = *at++;
        // These two must be tested before the ranges below, as their top bits are those of a run;
        // that is why a run stops at 62.
        if (op == 0xfe || op == 0xff) {
            const std::ptrdiff_t length = op == 0xfe ? 3 : 4;
            if (end - at < length) throw cut_short();
            const std::uint32_t alpha = op == 0xfe ? pixel & 0xff000000U : std::uint32_t{at[3]} << 24;
            pixel = alpha | std::uint32_t{at[0]} << 16 | std::uint32_t{at[1]} << 8 | at[2];
            at += length;
        } else if (op < 0x40) {
            pixel = seen[op];
        } else if (op < 0x80) {
            // Two bits a colour, each from -2 to 1: 0x40 lowers all three by 2, 0x7f raises them
            // by 1.
            pixel = stepped(pixel, (op >> 4 & 3) - 2, (op >> 2 & 3) - 2, (op & 3) - 2);
        } else if (op < 0xc0) {
            if (at == end) throw cut_short();
            // Red and blue step relative to green: 0xa5 0x9c gives green 5, red 5 - 8 + 9 = 6 and
            // blue 5 - 8 + 12 = 9.
            const int green = (op & 0x3f) - 32;
            const Byte others = *at++;
            pixel = stepped(pixel, green - 8 + (others >> 4), green, green - 8 + (others & 0x0f));
        } else {
            // The same again, up to 62 times over.
            const auto count = std::min<std::ptrdiff_t>((op & 0x3f) + 1, last - to);
            // Matters when a file opens with a run, as the starting black is in no slot until
            // then.
            seen[slot_of(pixel)] = pixel;
            to = std::fill_n(to, count, pixel);
            continue;
        }
        seen[slot_of(pixel)] = pixel;
        *to++ = pixel;
    }
    if (end - at < static_cast<std::ptrdiff_t>(end_mark.size()))
        throw DataError(file, "is cut short after its pixels");
    if (end - at > static_cast<std::ptrdiff_t>(end_mark.size()) ||
        !std::equal(end_mark.begin(), end_mark.end(), at))
        throw DataError(file, "is damaged: its pixels do not end where the file does");
}

}  // namespace vael
