#include "support/conversation_test.h"

#include "dialogue/speaker.h"
#include "playtest/talk.h"

namespace vael {

bool nobody_speaks() { return !line_parent.exists(); }

std::string ConversationTest::talk_until(const std::function<bool()>& over, std::string answers) {
    constexpr int most_presses = 200;
    std::size_t given = 0;
    for (int presses = 0; presses < most_presses; ++presses) {
        bool done = false;
        game().until([&] { return (done = over()) || choice_waiting() || marker_waiting(); },
                     "the conversation to go on after \"" + answers.substr(0, given) + '"');
        if (done) return answers.substr(0, given);
        if (marker_waiting()) {
            press_continue(game());
            continue;
        }
        if (given == answers.size()) answers += 'A';
        answer(game(), answers[given++] == 'A' ? Side::a : Side::b);
    }
    throw PlayError("the conversation goes round in circles: " + answers);
}

int ConversationTest::walk_every_branch(const std::function<void()>& start, const std::function<bool()>& over,
                                        const std::function<void(const std::string&)>& check) {
    std::string answers;
    for (int ways = 1;; ++ways) {
        start();
        answers = talk_until(over, answers);
        SCOPED_TRACE("answers " + answers);
        if (check) check(answers);

        const std::size_t last_fork = answers.rfind('A');
        if (last_fork == std::string::npos) return ways;
        answers = answers.substr(0, last_fork) + 'B';
    }
}

}  // namespace vael
