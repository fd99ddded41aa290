/*
 * Shows the reason for a stop in a small SDL window, drawing the text from a bitmap alphabet
 * compiled into the program. show_why_it_stopped turns the exception into a message, stop_lines
 * decodes its UTF-8 into characters of that alphabet and breaks it to the window's width, and draw
 * asks inks about the dots of each character and fills the inked ones as squares. The alphabet is
 * one long string, so a lookup rests on the exact length of its rows, which is checked at compile
 * time. Only characters that letter_of can give may reach inks, for it looks them up without a
 * check.
 */
#include "platform/stop_window.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <exception>
#include <utility>

#include "engine/asset.h"
#include "platform/machine.h"
#include "platform/sdl.h"

namespace vael {
namespace {

// Drawn on a grid of 5 × 9: capitals stand on the seventh row, and the two below are for descenders. Sixteen
// to a band, from the space to the tilde, and last the sign of times.
constexpr std::string_view letters = R"(
..... ..#.. .#.#. .#.#. ..#.. ##... .##.. ..#.. ...#. .#... ..... ..... ..... ..... ..... ....#
..... ..#.. .#.#. .#.#. .#### ##..# #..#. ..#.. ..#.. ..#.. ..#.. ..#.. ..... ..... ..... ....#
..... ..#.. ..... ##### #.#.. ...#. #.#.. ..... .#... ...#. #.#.# ..#.. ..... ..... ..... ...#.
..... ..#.. ..... .#.#. .###. ..#.. .#... ..... .#... ...#. .###. ##### ..... .###. ..... ..#..
..... ..#.. ..... ##### ..#.# .#... #.#.# ..... .#... ...#. #.#.# ..#.. ..... ..... ..... .#...
..... ..... ..... .#.#. ####. #..## #..#. ..... ..#.. ..#.. ..#.. ..#.. .##.. ..... .##.. #....
..... ..#.. ..... .#.#. ..#.. ...## .##.# ..... ...#. .#... ..... ..... ..#.. ..... .##.. #....
..... ..... ..... ..... ..... ..... ..... ..... ..... ..... ..... ..... .#... ..... ..... .....
..... ..... ..... ..... ..... ..... ..... ..... ..... ..... ..... ..... ..... ..... ..... .....

.###. ..#.. .###. ##### ...#. ##### ..##. ##### .###. .###. ..... ..... ...#. ..... .#... .###.
#...# .##.. #...# ...#. ..##. #.... .#... ....# #...# #...# ..... ..... ..#.. ..... ..#.. #...#
#..## ..#.. ....# ..#.. .#.#. ####. #.... ...#. #...# #...# ..#.. ..#.. .#... ##### ...#. ....#
#.#.# ..#.. ...#. ...#. #..#. ....# ####. ..#.. .###. .#### ..... ..... #.... ..... ....# ...#.
##..# ..#.. ..#.. ....# ##### ....# #...# .#... #...# ....# ..... ..... .#... ##### ...#. ..#..
#...# ..#.. .#... #...# ...#. #...# #...# .#... #...# ...#. ..#.. ..#.. ..#.. ..... ..#.. .....
.###. .###. ##### .###. ...#. .###. .###. .#... .###. .##.. ..... .#... ...#. ..... .#... ..#..
..... ..... ..... ..... ..... ..... ..... ..... ..... ..... ..... ..... ..... ..... ..... .....
..... ..... ..... ..... ..... ..... ..... ..... ..... ..... ..... ..... ..... ..... ..... .....

.###. .###. ####. .###. ####. ##### ##### .###. #...# .###. ..### #...# #.... #...# #...# .###.
#...# #...# #...# #...# #...# #.... #.... #...# #...# ..#.. ...#. #..#. #.... ##.## #...# #...#
#.### #...# #...# #.... #...# #.... #.... #.... #...# ..#.. ...#. #.#.. #.... #.#.# ##..# #...#
#.#.# ##### ####. #.... #...# ####. ####. #.### ##### ..#.. ...#. ##... #.... #.#.# #.#.# #...#
#.### #...# #...# #.... #...# #.... #.... #...# #...# ..#.. ...#. #.#.. #.... #...# #..## #...#
#.... #...# #...# #...# #...# #.... #.... #...# #...# ..#.. #..#. #..#. #.... #...# #...# #...#
.###. #...# ####. .###. ####. ##### #.... .#### #...# .###. .##.. #...# ##### #...# #...# .###.
..... ..... ..... ..... ..... ..... ..... ..... ..... ..... ..... ..... ..... ..... ..... .....
..... ..... ..... ..... ..... ..... ..... ..... ..... ..... ..... ..... ..... ..... ..... .....

####. .###. ####. .#### ##### #...# #...# #...# #...# #...# ##### .###. #.... .###. ..#.. .....
#...# #...# #...# #.... ..#.. #...# #...# #...# #...# #...# ....# .#... #.... ...#. .#.#. .....
#...# #...# #...# #.... ..#.. #...# #...# #...# .#.#. .#.#. ...#. .#... .#... ...#. #...# .....
####. #...# ####. .###. ..#.. #...# #...# #.#.# ..#.. ..#.. ..#.. .#... ..#.. ...#. ..... .....
#.... #.#.# #.#.. ....# ..#.. #...# #...# #.#.# .#.#. ..#.. .#... .#... ...#. ...#. ..... .....
#.... #..#. #..#. ....# ..#.. #...# .#.#. #.#.# #...# ..#.. #.... .#... ....# ...#. ..... .....
#.... .##.# #...# ####. ..#.. .###. ..#.. .#.#. #...# ..#.. ##### .###. ....# .###. ..... .....
..... ..... ..... ..... ..... ..... ..... ..... ..... ..... ..... ..... ..... ..... ..... #####
..... ..... ..... ..... ..... ..... ..... ..... ..... ..... ..... ..... ..... ..... ..... .....

.#... ..... #.... ..... ....# ..... ..##. ..... #.... ..#.. ...#. #.... .##.. ..... ..... .....
..#.. ..... #.... ..... ....# ..... .#..# ..... #.... ..... ..... #.... ..#.. ..... ..... .....
..... .###. ####. .###. .#### .###. .#... .#### #.##. .##.. ..##. #..#. ..#.. ##.#. #.##. .###.
..... ....# #...# #.... #...# #...# ###.. #...# ##..# ..#.. ...#. #.#.. ..#.. #.#.# ##..# #...#
..... .#### #...# #.... #...# ##### .#... #...# #...# ..#.. ...#. ##... ..#.. #.#.# #...# #...#
..... #...# #...# #...# #...# #.... .#... #...# #...# ..#.. ...#. #.#.. ..#.. #.#.# #...# #...#
..... .#### ####. .###. .#### .###. .#... .#### #...# .###. ...#. #..#. .###. #.#.# #...# .###.
..... ..... ..... ..... ..... ..... ..... ....# ..... ..... #..#. ..... ..... ..... ..... .....
..... ..... ..... ..... ..... ..... ..... .###. ..... ..... .##.. ..... ..... ..... ..... .....

..... ..... ..... ..... .#... ..... ..... ..... ..... ..... ..... ...## ..#.. ##... ..... .....
..... ..... ..... ..... .#... ..... ..... ..... ..... ..... ..... ..#.. ..#.. ..#.. ..... .....
####. .#### #.##. .#### ###.. #...# #...# #...# #...# #...# ##### ..#.. ..#.. ..#.. .#... .....
#...# #...# ##..# #.... .#... #...# #...# #...# .#.#. #...# ...#. .#... ..#.. ...#. #.#.# .#.#.
#...# #...# #.... .###. .#... #...# #...# #.#.# ..#.. #...# ..#.. ..#.. ..#.. ..#.. ...#. ..#..
#...# #...# #.... ....# .#..# #..## .#.#. #.#.# .#.#. #...# .#... ..#.. ..#.. ..#.. ..... .#.#.
####. .#### #.... ####. ..##. .##.# ..#.. .#.#. #...# .#### ##### ...## ..#.. ##... ..... .....
#.... ....# ..... ..... ..... ..... ..... ..... ..... ....# ..... ..... ..#.. ..... ..... .....
#.... ....# ..... ..... ..... ..... ..... ..... ..... .###. ..... ..... ..... ..... ..... .....
)";

constexpr int per_band = 16;
constexpr char first_letter = ' ';
// Borrows the code that follows the tilde, so the table runs unbroken from the space on: 0x7f -
// 0x20 is 95, the sixteenth letter of the sixth band.
constexpr char times_sign = 0x7f;  // in the last place of the table
constexpr char unknown_letter = '?';

// Sixteen cells of a letter and its space, less the space after the last one: 16 * 6 - 1 = 95.
constexpr std::size_t band_line_length = per_band * (letter_width + 1) - 1;
constexpr bool letters_are_whole() {
    std::size_t lines = 0;
    for (std::size_t start = 1; start < letters.size(); ++lines) {
        const std::size_t end = letters.find('\n', start);
        // With no line break left, find gives npos and the length comes out huge, so a last row
        // without its line break fails the test below.
        const std::size_t length = end - start;
        // Every ninth row is followed by a line between the bands.
        if (length != (lines % (letter_height + 1) == letter_height ? 0 : band_line_length)) return false;
        start = end + 1;
    }
    return lines == 6 * (letter_height + 1) - 1;
}
static_assert(letters_are_whole(), "each band of letters is 9 rows of 16 letters, 5 wide, a space between");

// One code point from the front of the text, or none for a byte that starts none.
char32_t take_code_point(std::string_view& text) {
    // front() needs a text that is not empty, which the loop in stop_lines ensures.
    const auto byte = static_cast<unsigned char>(text.front());
    // The leading bits of the first byte give the length of the sequence: 0xc3 begins with 110, so
    // it is 2. A continuation byte begins with 10, matches no case and gives 0.
    const int length = byte < 0x80         ? 1
                       : byte >> 5 == 0x6  ? 2
                       : byte >> 4 == 0xe  ? 3
                       : byte >> 3 == 0x1e ? 4
                                           : 0;
    // A sequence that the end of the text cuts off is given up byte by byte: a final 0xe2 0x82
    // becomes two question marks. At least one byte goes at each call, so the caller's loop comes
    // to an end.
    if (length == 0 || static_cast<std::size_t>(length) > text.size()) {
        text.remove_prefix(1);
        return U'?';
    }
    // The mask keeps what the first byte carries, 0x1f for a length of 2 and 0x07 for 4, and each
    // later byte adds six bits: 0xc3 0x97 becomes 3 << 6 | 0x17 = 0xd7, the sign of times.
    char32_t point = length == 1 ? byte : byte & (0x7f >> length);
    for (int at = 1; at < length; ++at) point = point << 6 | (static_cast<unsigned char>(text[at]) & 0x3f);
    text.remove_prefix(static_cast<std::size_t>(length));
    return point;
}

// Whatever comes in, the result has a place in the table, which inks relies on. The code point
// 0x7f itself turns into a question mark, since its place is taken by the sign of times.
char letter_of(char32_t point) {
    if (point == U'\t') return ' ';
    if (point == U'\u00d7') return times_sign;
    return point >= U' ' && point < 0x7f ? static_cast<char>(point) : unknown_letter;
}

// Adds the line in pieces of at most `columns` letters; an empty line is added too, which keeps
// the blank lines between paragraphs. `columns` must be at least 1, or a cut at 0 would never
// shorten the line.
void append_fitted(std::vector<std::string>& lines, std::string line, std::size_t columns) {
    while (line.size() > columns) {
        // The search takes in the letter just past the limit, for a space there is dropped and the
        // piece before it fits exactly: with 5 columns "hello world" gives "hello" and "world".
        const std::size_t space = line.find_last_of(' ', columns);
        // A slash stays at the end of its piece, so it has to lie within the limit itself: with 10
        // columns "/usr/share/vael" is cut after the second slash, into "/usr/" and "share/vael".
        const std::size_t slash = line.find_last_of('/', columns - 1);
        // A space is preferred even where a slash lies further right. One at the very front is
        // passed over, as it would leave a piece that is empty or a lone slash; with neither to
        // use, the word is cut at the limit.
        const std::size_t cut = space != line.npos && space > 0   ? space
                                : slash != line.npos && slash > 0 ? slash + 1
                                                                  : columns;
        lines.push_back(line.substr(0, cut));
        line.erase(0, cut < line.size() && line[cut] == ' ' ? cut + 1 : cut);
    }
    lines.push_back(std::move(line));
}

// The blank lines in the text come through stop_lines as empty lines. Only a DataError gets the
// advice to install again, since other errors do not point at a file of the game.
std::string stop_message(const std::exception& error) {
    std::string message = "Vael cannot go on.\n\n";
    if (dynamic_cast<const DataError*>(&error)) {
        message += "One of the files that the game reads is missing or damaged:\n\n" +
                   std::string{error.what()} + "\n\nInstalling the game again should mend it.";
    } else {
        message += error.what();
    }
    return message + "\n\nPress a key or click to close this window.";
}

constexpr int window_width = 854;
constexpr int window_height = 480;
constexpr int zoom = 2;  // pixels of the window to a pixel of a letter
constexpr int margin = 32;
// Nine rows of the letter and two clear ones, doubled: 22 pixels from one line to the next.
constexpr int line_height = (letter_height + 2) * zoom;
// (854 - 64) / 12 gives 65 letters to a line, rounded down so that a full line keeps clear of the
// right margin.
constexpr std::size_t columns = (window_width - 2 * margin) / ((letter_width + 1) * zoom);

// Paints the whole picture afresh at each call and keeps nothing between calls. The lines must
// already be fitted, for nothing here wraps them.
void draw(SDL_Renderer& renderer, const std::vector<std::string>& lines) {
    constexpr SDL_Colour dark_wood{42, 29, 26, 255};
    constexpr SDL_Colour paper{232, 220, 196, 255};
    // SDL_RenderClear fills with the current drawing colour, so the background's colour has to be
    // set before it.
    SDL_SetRenderDrawColor(&renderer, dark_wood.r, dark_wood.g, dark_wood.b, dark_wood.a);
    SDL_RenderClear(&renderer);
    std::vector<SDL_Rect> dots;
    int top = margin;
    for (const std::string& line : lines) {
        int left = margin;
        for (const char letter : line) {
            for (int y = 0; y < letter_height; ++y) {
                for (int x = 0; x < letter_width; ++x) {
                    // Each inked dot becomes a square of 2 by 2 pixels. They are gathered first
                    // and filled in one call, as they all share one colour.
                    if (inks(letter, x, y)) dots.push_back({left + x * zoom, top + y * zoom, zoom, zoom});
                }
            }
            left += (letter_width + 1) * zoom;
        }
        top += line_height;
    }
    SDL_SetRenderDrawColor(&renderer, paper.r, paper.g, paper.b, paper.a);
    SDL_RenderFillRects(&renderer, dots.data(), static_cast<int>(dots.size()));
    SDL_RenderPresent(&renderer);
}

}  // namespace

// Finds the dot by arithmetic alone, so the letter must lie between the space and 0x7f, x between
// 0 and 4 and y between 0 and 8.
bool inks(char letter, int x, int y) {
    constexpr std::size_t line = band_line_length + 1;
    // Nine rows of 96 characters, line breaks included, and one for the empty line: 865 from band
    // to band.
    constexpr std::size_t band = letter_height * line + 1;  // and the empty line after it
    const auto index = static_cast<std::size_t>(letter - first_letter);
    // The leading 1 steps over the line break that opens the raw string. For 'A' the index is 33,
    // so its top left dot is in band 2 at letter 1: 1 + 2 * 865 + 6 = 1737.
    return letters[1 + index / per_band * band + static_cast<std::size_t>(y) * line +
                   index % per_band * (letter_width + 1) + static_cast<std::size_t>(x)] == '#';
}

// Decodes before it breaks, so that each code point counts as one column however many bytes it
// takes.
std::vector<std::string> stop_lines(std::string_view message, std::size_t columns) {
    std::vector<std::string> lines;
    std::string line;
    while (!message.empty()) {
        const char32_t point = take_code_point(message);
        if (point == U'\n') {
            // The exchange hands over the finished line and leaves an empty one to collect the
            // next.
            append_fitted(lines, std::exchange(line, {}), columns);
        } else if (point != U'\r') {
            line += letter_of(point);
        }
    }
    // What follows the last line break is still waiting here. An empty message therefore gives one
    // empty line, not an empty list.
    append_fitted(lines, std::move(line), columns);
    return lines;
}

void show_why_it_stopped(const std::exception& error) {
    // Without a display that somebody can see there is nothing to show, and the function returns
    // with no video subsystem left to close.
    if (!sdl::start_video_to_be_seen()) return;
    // Drawn in the window's own pixels, which needs no graphics card and nothing of the data.
    const auto close = [] { SDL_QuitSubSystem(SDL_INIT_VIDEO); };
    // What the game's own window left in the queue as it closed (the last window's closing reads as a wish to
    // quit) was not said to this one.
    SDL_PumpEvents();
    // The flush empties only SDL's own queue; the pump before it brings in what the system still
    // held, so that goes too.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    {
        // The renderer is declared after the window and so is destroyed before it, as it draws
        // into that window.
        const sdl::Owned<SDL_Window> window{SDL_CreateWindow("Vael cannot go on", SDL_WINDOWPOS_CENTERED,
                                                             SDL_WINDOWPOS_CENTERED, window_width,
                                                             window_height, 0)};
        const sdl::Owned<SDL_Renderer> renderer{
            window ? SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_SOFTWARE) : nullptr};
        if (!renderer) return close();
        const std::vector<std::string> lines = stop_lines(stop_message(error), columns);

        // A press in the first moment was meant for the game. If nobody answers at all, the window goes in
        // the end: what it says is on standard error too.
        using Clock = std::chrono::steady_clock;
        // A steady clock, so that setting the system's time neither shortens nor lengthens the
        // waits below.
        const auto opened = Clock::now();
        constexpr auto heedless = std::chrono::milliseconds{400};
        constexpr auto longest = std::chrono::minutes{10};
        bool closed = false;
        while (!closed && Clock::now() - opened < longest) {
            // Painted again after every event and at least about every quarter of a second, so a
            // window that was covered or damaged gets its text back without handling exposure
            // events.
            draw(*renderer, lines);
            SDL_Event event;
            // Zero means that the wait ran out with no event to read; going round again also tests
            // the ten minutes.
            if (SDL_WaitEventTimeout(&event, 250) == 0) continue;
            const bool pressed = event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_FINGERDOWN ||
                                 event.type == SDL_CONTROLLERBUTTONDOWN ||
                                 (event.type == SDL_KEYDOWN && event.key.repeat == 0);
            // A wish to quit counts from the start, a press only after the first moment: one at
            // 300 milliseconds is passed over, one at 500 closes the window. Repeats of a key held
            // down since before do not count as presses.
            closed = event.type == SDL_QUIT || (pressed && Clock::now() - opened > heedless);
        }
    }
    // The inner block has ended by now and has destroyed the renderer and the window, which need
    // the video subsystem.
    close();
}

}  // namespace vael
