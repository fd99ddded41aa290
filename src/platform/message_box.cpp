/*
 * Appends to the list it is given, so order alone puts the dimming over the picture, the band over
 * that and the text on top.
 */
#include "platform/message_box.h"

#include <sstream>

namespace vael {

DrawList with_message(DrawList picture, const std::string& message) {
    constexpr double line_height = 20;
    constexpr double margin = 30;
    constexpr Colour dark_wood{42, 29, 26};

    // Two newlines make three lines: 60 high, starting 30 above the centre, in a band of 120 with
    // its margins.
    const double height = line_height * static_cast<double>(1 + std::ranges::count(message, '\n'));
    Point at = screen.centre() - Point{0, height / 2};
    picture.emplace_back(drawn::Fill{screen, black, 0.6});
    picture.emplace_back(drawn::Fill{{0, at.y - margin, screen.width, height + 2 * margin}, dark_wood, 1});

    std::istringstream lines{message};
    for (std::string line; std::getline(lines, line); at.y += line_height) {
        picture.emplace_back(drawn::Text{line, at, {.align = Align::centre}});
    }
    return picture;
}

}  // namespace vael
