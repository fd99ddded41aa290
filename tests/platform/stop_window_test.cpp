#include "platform/stop_window.h"

#include <gmock/gmock.h>

#include <set>

namespace vael {
namespace {

using testing::ElementsAre;

TEST(StopWindow, BreaksEachLineToFitAfterASpaceOrASlash) {
    const struct {
        const char* message;
        std::vector<std::string> lines;
    } cases[]{
        {"a bad file\n\nwas found", {"a bad", "file", "", "was", "found"}},
        {"/usr/games/vael/data/font1.ttf", {"/usr/", "games/", "vael/", "data/", "font1.", "ttf"}},
        {"abcdefghijkl", {"abcdef", "ghijkl"}},
        {"  indented", {" ", "indent", "ed"}},
    };
    for (const auto& [message, lines] : cases) EXPECT_EQ(stop_lines(message, 6), lines) << message;
}

TEST(StopWindow, ShowsALetterThatItLacksAsAQuestionMark) {
    EXPECT_THAT(stop_lines("65535 × 2\r\ndraws no 的\tÑ\xff!", 40),
                ElementsAre("65535 \x7f 2", "draws no ? ?\?!"));
}

std::string drawing(char letter) {
    std::string ink;
    for (int y = 0; y < letter_height; ++y) {
        for (int x = 0; x < letter_width; ++x) ink += inks(letter, x, y) ? '#' : '.';
    }
    return ink;
}

// Each as drawn, all but the space with ink, and no two alike: a slip in the table, or in finding a letter in
// it, would make one letter read as another.
TEST(StopWindow, DrawsEachLetterUnlikeEveryOther) {
    EXPECT_EQ(drawing('A'), ".###.#...##...#######...##...##...#..........");
    EXPECT_EQ(drawing('y'), "..........#...##...##...##...#.####....#.###.");
    std::set<std::string> seen;
    for (int code = ' '; code <= 0x7f; ++code) {
        const auto letter = static_cast<char>(code);
        const std::string ink = drawing(letter);
        EXPECT_EQ(ink.find('#') == ink.npos, letter == ' ') << letter;
        EXPECT_TRUE(seen.insert(ink).second) << letter << " looks like another letter";
    }
}

}  // namespace
}  // namespace vael
