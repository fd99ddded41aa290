#pragma once

#include <optional>
#include <string>
#include <vector>

#include "playtest/playthrough.h"

// The pieces of the script language, which docs/playtest.md describes.

namespace vael {

// The words of one line, taken from the left. Whatever is missing or malformed is a PlayError.
class Words {
public:
    explicit Words(const std::string& line);

    bool empty() const { return next_ == words_.size(); }
    bool number_follows() const;
    std::string word();
    double number();
    // Takes the next word if it is this one.
    bool take(std::string_view expected);

private:
    std::vector<std::string> words_;
    std::size_t next_ = 0;
};

struct Condition {
    std::function<bool()> holds;
    std::function<std::string()> found;  // What is the case instead, for the report of a failure.
};

Condition parse_condition(Words& words);

// The clicks through purse, slot and button.
void use(Playthrough& game, Words& words);
void combine(Playthrough& game, Words& words);
void examine(Playthrough& game, Words& words);
Condition holding(Words& words, bool wanted);

// Seeded random input, biased toward things that take it. It never quits the game.
void monkey(Playthrough& game, int frames);

}  // namespace vael
