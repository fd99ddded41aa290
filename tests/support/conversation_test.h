#pragma once

#include <functional>
#include <string>

#include "support/game_test.h"

namespace vael {

class ConversationTest : public GameTest {
protected:
    // Answers and continues until `over` holds. `answers` is a string of A and B; past its end the answer is
    // A. Returns the answers that were given. Fails the test where a bubble hides another's tail or a head.
    std::string talk_until(const std::function<bool()>& over, std::string answers = "");

    // Plays a conversation once for every way through it, and returns how many there are. `start` enters the
    // room afresh and plays up to the first line; `check` is told the answers of the way just taken. Then it
    // walks them all again in each of the other languages, where only the bubbles are looked at.
    int walk_every_branch(const std::function<void()>& start, const std::function<bool()>& over,
                          const std::function<void(const std::string& answers)>& check = {});
};

// No line is on the screen.
bool nobody_speaks();

// What is wrong where the paper of a bubble is laid over another bubble's tail in the last frame drawn, or
// where a tail's point touches the paper of a bubble below it, so that the tail no longer shows who speaks;
// empty when every tail shows.
std::string hidden_tail();

// What is wrong where the paper of a bubble lies over the head of anyone in the room, the speaker, the one
// spoken to or anyone else; empty where every head is free.
std::string covered_head();

}  // namespace vael
