#include "support/conversation_test.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "core/language.h"
#include "dialogue/person.h"
#include "dialogue/speaker.h"
#include "engine/catalogue.h"
#include "engine/draw.h"
#include "engine/sprite.h"
#include "engine/world.h"
#include "platform/picture_file.h"
#include "player/heroine.h"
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

namespace {

// A frame of a sprite as it is drawn at the size of the room, decoded once.
struct Ink {
    long width = 0, height = 0;
    std::vector<std::uint32_t> pixels;
};

const Ink& ink_of(const std::string& file) {
    static std::map<std::string, Ink> decoded;
    const auto [at, fresh] = decoded.try_emplace(file);
    if (fresh) {
        const std::string path = data_file("1x/" + file);
        const std::string bytes = read_data_file(path, std::uintmax_t{1} << 26);
        const PictureHeader header = read_picture_header(bytes, path);
        at->second.width = header.width;
        at->second.height = header.height;
        at->second.pixels.resize(static_cast<std::size_t>(header.width * header.height));
        decode_picture(bytes, at->second.pixels, path);
    }
    return at->second;
}

// Whether the frame that `person` shows has ink at that place in the room, more than half opaque.
bool inked(const Instance& person, Point in_room) {
    if (person.scale_x == 0 || person.scale_y == 0) return false;
    const std::vector<SpriteFrame>& frames = person.sprite.data().frames;
    if (frames.empty()) return false;
    const SpriteFrame& frame = frames[static_cast<std::size_t>(person.sprite.frame_at(person.frame))];
    if (frame.file.empty()) return false;
    const Point turned = rotated(in_room - person.position(), -person.angle);
    const Point own{turned.x / person.scale_x, turned.y / person.scale_y};
    const Ink& ink = ink_of(frame.file);
    const auto column =
        static_cast<long>(std::floor((own.x - frame.rect.left) * ink.width / frame.rect.width));
    const auto row = static_cast<long>(std::floor((own.y - frame.rect.top) * ink.height / frame.rect.height));
    if (column < 0 || row < 0 || column >= ink.width || row >= ink.height) return false;
    return ink.pixels[static_cast<std::size_t>(row * ink.width + column)] >> 24 > 0x80;
}

}  // namespace

std::string covered_head() {
    // The top of a figure as much as a head and a cap; its first row is the first as wide as a crown, for a
    // figure may hang from thin ropes. Paper may touch it by the width of its shadow.
    constexpr double head = 28, crown = 16, shadow = 4;
    std::vector<const Instance*> people;
    for (const auto& instance : world().instances()) {
        const Instance& one = *instance;
        if (!one.active() || !one.visible || one.alpha <= 0) continue;
        if (dynamic_cast<const Figure*>(&one) || one.is(heroine)) people.push_back(&one);
    }
    // Where a figure is, by its mask; but one that takes clicks on its whole box, a swing and its ropes or a
    // nurse and her saucer, is told by the ink of the frame it shows.
    const auto covers = [](const Instance& person) -> std::function<bool(Point)> {
        const Rect box = person.box();
        const double right = std::ceil(box.right()) - 1, bottom = std::ceil(box.bottom()) - 1;
        if (person.covers(box.corner()) && person.covers({right, box.top}) &&
            person.covers({box.left, bottom}) && person.covers({right, bottom}))
            return [&person](Point at) { return inked(person, at); };
        return [&person](Point at) { return person.covers(at); };
    };
    const auto top_of_head = [](const Instance& person,
                                const std::function<bool(Point)>& shows) -> std::optional<double> {
        const Rect box = person.box();
        for (double y = std::ceil(box.top); y < box.bottom(); ++y) {
            int across = 0;
            for (double x = std::ceil(box.left); x < box.right() && across < crown; ++x)
                across = shows({x, y}) ? across + 1 : 0;
            if (across >= crown) return y;
        }
        return std::nullopt;
    };
    std::string found;
    line_parent.each([&](SpokenLine& line) {
        if (!line.bubble() || !found.empty()) return;
        const Rect paper = line.bubble()->drawn_paper();
        for (const Instance* person : people) {
            const Rect box = person->box();
            if (!found.empty() || !box.overlaps(paper)) continue;
            const std::function<bool(Point)> shows = covers(*person);
            const std::optional<double> crown_row = top_of_head(*person, shows);
            if (!crown_row || paper.bottom() - shadow <= *crown_row) continue;
            const double top = std::max(*crown_row, paper.top),
                         bottom = std::min({*crown_row + head, box.bottom(), paper.bottom() - shadow});
            for (double y = std::ceil(top); y < bottom && found.empty(); y += 2) {
                for (double x = std::ceil(std::max(box.left, paper.left));
                     x < std::min(box.right(), paper.right()); x += 2) {
                    if (!shows({x, y})) continue;
                    found = "the bubble of " + std::string{line.type().name()} + " " +
                            std::to_string(line.number()) + " at " + std::to_string(std::lround(paper.left)) +
                            ", " + std::to_string(std::lround(paper.top)) + " lies over the head of " +
                            std::string{person->type().name()} + " at " + std::to_string(std::lround(x)) +
                            ", " + std::to_string(std::lround(y));
                    break;
                }
            }
        }
    });
    return found;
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
        if (!fault.empty()) return;  // said once
        fault = hidden_tail();
        if (fault.empty()) fault = covered_head();
        if (!fault.empty()) ADD_FAILURE() << fault;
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
    const auto walk = [&](bool checked) {
        std::string answers;
        for (int ways = 1;; ++ways) {
            start();
            answers = talk_until(over, answers);
            SCOPED_TRACE("answers " + answers);
            if (check && checked) check(answers);

            const std::size_t last_fork = answers.rfind('A');
            if (last_fork == std::string::npos) return ways;
            answers = answers.substr(0, last_fork) + 'B';
        }
    };
    // The story goes the same way in every language, but the lines are as long as each makes them, and their
    // bubbles lie where that lets them.
    const std::string_view before = spoken_language;
    const int ways = walk(true);
    for (const Language other : languages) {
        if (language_key(other) == before) continue;
        spoken_language = language_key(other);
        SCOPED_TRACE(spoken_language);
        EXPECT_EQ(walk(false), ways) << "ways through it";
    }
    spoken_language = before;
    return ways;
}

}  // namespace vael
