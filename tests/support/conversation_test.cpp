#include "support/conversation_test.h"

#include <array>
#include <optional>

#include "dialogue/speaker.h"
#include "engine/draw.h"
#include "engine/sprite.h"
#include "engine/world.h"
#include "playtest/talk.h"

namespace vael {

bool nobody_speaks() { return !line_parent.exists(); }

std::string hidden_tail() {
    // Each set's sprite holds its begin, middle and end pieces, and then its tail.
    static const std::array sets{"spr_speak"_sprite,    "spr_speak1"_sprite, "spr_speak2"_sprite,
                                 "spr_speak3"_sprite,   "spr_speak4"_sprite, "spr_speak5"_sprite,
                                 "spr_speak6"_sprite,   "spr_speak7"_sprite, "spr_speak8"_sprite,
                                 "spr_speakfree"_sprite};
    const auto piece_of = [](const SpriteFrame* frame) -> std::optional<std::size_t> {
        for (const Sprite& set : sets) {
            const std::vector<SpriteFrame>& frames = set.data().frames;
            for (std::size_t k = 0; k < frames.size(); ++k) {
                if (&frames[k] == frame) return k;
            }
        }
        return std::nullopt;
    };
    // A paper drawn later over more than the edge of a tail hides it.
    constexpr double edge = 3;
    std::vector<Rect> tails;
    for (const drawn::Command& command : world().picture) {
        const auto* picture = std::get_if<drawn::Picture>(&command);
        if (!picture) continue;
        const std::optional<std::size_t> piece = piece_of(picture->frame);
        if (!piece) continue;
        const Rect area = picture->frame->rect.moved(picture->at);
        if (*piece == 3) {
            tails.push_back(area);
            continue;
        }
        for (const Rect& tail : tails) {
            const double wide = std::min(tail.right(), area.right()) - std::max(tail.left, area.left);
            const double high = std::min(tail.bottom(), area.bottom()) - std::max(tail.top, area.top);
            if (wide > edge && high > edge) {
                return "a bubble's paper at " + std::to_string(area.left) + ", " + std::to_string(area.top) +
                       " is laid over the tail at " + std::to_string(tail.left) + ", " +
                       std::to_string(tail.top);
            }
        }
    }
    return {};
}

std::string ConversationTest::talk_until(const std::function<bool()>& over, std::string answers) {
    constexpr int most_presses = 200;
    std::size_t given = 0;
    std::string fault;
    const struct Watch {
        Playthrough& game;
        std::function<void()> before = game.observer;
        ~Watch() { game.observer = before; }
    } watch{game()};
    game().observer = [&] {
        if (watch.before) watch.before();
        if (fault.empty() && !(fault = hidden_tail()).empty()) ADD_FAILURE() << fault;
    };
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
