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
    // A paper drawn later over more than the edge of a tail hides it. A tail whose point comes down onto the
    // paper of a bubble below it, drawn before or after, points at that bubble and not at who speaks.
    constexpr double edge = 3;
    constexpr double touch = 2;
    const auto overlap = [](double from_a, double to_a, double from_b, double to_b) {
        return std::min(to_a, to_b) - std::max(from_a, from_b);
    };
    const auto at = [](const Rect& area) {
        return std::to_string(static_cast<int>(area.left)) + ", " +
               std::to_string(static_cast<int>(area.top));
    };
    std::vector<Rect> tails;
    std::vector<Rect> papers;
    for (const drawn::Command& command : world().picture) {
        const auto* picture = std::get_if<drawn::Picture>(&command);
        if (!picture) continue;
        const std::optional<std::size_t> piece = piece_of(picture->frame);
        if (!piece) continue;
        const Rect own = picture->frame->rect;
        const double high = picture->look.scale_y;
        const Rect area{picture->at.x + own.left, picture->at.y + own.top * high, own.width,
                        own.height * high};
        if (*piece == 3) {
            for (const Rect& paper : papers) {
                if (paper.top > area.top && overlap(area.left, area.right(), paper.left, paper.right()) > 0 &&
                    area.bottom() + touch > paper.top) {
                    return "the point of the tail at " + at(area) + " touches the paper at " + at(paper);
                }
            }
            tails.push_back(area);
            continue;
        }
        for (const Rect& tail : tails) {
            if (overlap(tail.left, tail.right(), area.left, area.right()) > edge &&
                overlap(tail.top, tail.bottom(), area.top, area.bottom()) > edge) {
                return "a bubble's paper at " + at(area) + " is laid over the tail at " + at(tail);
            }
            if (area.top > tail.top && overlap(tail.left, tail.right(), area.left, area.right()) > 0 &&
                tail.bottom() + touch > area.top) {
                return "the point of the tail at " + at(tail) + " touches the paper at " + at(area);
            }
        }
        papers.push_back(area);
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
