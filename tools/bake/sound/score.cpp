/*
 * Collects the `%%bake` lines of an ABC score, has the score performed, runs the effects they ask
 * for, if any, and masters the result.
 */
#include "score.h"

#include <sstream>
#include <stdexcept>

namespace vael::sound {
namespace {

struct Directions {
    Finish finish;
    std::string effects;
};

// Returns whether the words made sense.
bool read_direction(std::istream& words, Directions& directions) {
    std::string what;
    words >> what;
    if (what == "loop") {
        directions.finish.loop = true;
    } else if (what == "room") {
        words >> directions.finish.room;
    } else if (what == "level") {
        words >> directions.finish.level;
    } else if (what == "sox") {
        // This takes the rest of the line, so that a chain of several effects stays whole.
        std::getline(words, directions.effects);
    } else {
        return false;
    }
    // A missing or unreadable argument sets the fail flag, so `level loud` is refused; merely
    // reaching the end of the line does not set it.
    return !words.fail();
}

Directions read_directions(const std::string& abc) {
    Directions directions;
    std::istringstream lines(abc);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        std::string first;
        words >> first;
        if (first == "%%bake" && !read_direction(words, directions)) {
            throw std::runtime_error("cannot make sense of '" + line + "'");
        }
    }
    return directions;
}

}  // namespace

Clip render_score(const Studio& studio, const std::string& abc) {
    auto [finish, effects] = read_directions(abc);
    auto [clip, seconds] = studio.perform(abc);
    // This is the length of the music, not of the recording: what rings on after it is folded over
    // the beginning of a loop, or else cut.
    finish.seconds = seconds;
    if (!effects.empty()) clip = studio.process(std::move(clip), effects);
    return master(studio, std::move(clip), finish);
}

}  // namespace vael::sound
