#include "dialogue/bubble.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/draw.h"
#include "player/forms.h"

namespace vael {
namespace {

constexpr double pitch = 32;
constexpr double tail_drop = 30;
constexpr Point marker_offset{46, 10};  // from the end piece
constexpr Rect shortest_paper{-8, -6, 48, 32};
constexpr double tail_inset = 16;  // a tail needs this much straight edge on either side
constexpr double stage_left =
    62;  // where the rooms' torn edges begin; paper further left hangs over the black
constexpr double torn_left =
    70;  // how far in most rooms' left tears reach at the rows of bubbles; a bubble steps aside no further
constexpr double highest_paper =
    28;  // the rooms' torn top edges lie at about 20; paper higher up lies on their scorch
constexpr double tail_clearance = 12;  // from a tail's point to the edge of a paper beside it
constexpr double head_clearance = 40;  // from a tail's point to the far side of the head it points at
constexpr double clearance_step = 4;
constexpr double slack = 0.000001;
constexpr double tip_gap = 4;          // from a shortened tail's point to the paper below it
constexpr double shortest_tail = 0.4;  // of its drawn height, so that it still shows where it points

// A piece is a frame of its set's sprite. Where a set fades in, it does so from the tail toward the end.
struct Piece {
    int frame;
    double fade_step;
};
constexpr Piece begin_piece{0, 0.2};
constexpr Piece middle_piece{1, 0.18};
constexpr Piece end_piece{2, 0.16};
constexpr Piece tail_piece{3, 0.2};

Sprite sprite_of(BubbleSet set) {
    static const std::array sprites{"spr_speak"_sprite,    "spr_speak1"_sprite, "spr_speak2"_sprite,
                                    "spr_speak3"_sprite,   "spr_speak4"_sprite, "spr_speak5"_sprite,
                                    "spr_speak6"_sprite,   "spr_speak7"_sprite, "spr_speak8"_sprite,
                                    "spr_speakfree"_sprite};
    return sprites[static_cast<std::size_t>(set)];
}

void lay(BubbleSet set, Piece piece, Point at, int age, double height = 1) {
    const bool fades = set == BubbleSet::pyjamas || set == BubbleSet::card;
    draw_sprite(sprite_of(set), piece.frame, at,
                {.scale_y = height, .alpha = fades ? age * piece.fade_step : 1});
}

const Rect& piece_rect(BubbleSet set, Piece piece) {
    return sprite_of(set).data().frames.at(static_cast<std::size_t>(piece.frame)).rect;
}

}  // namespace

TailRule tail_at(double x) {
    return [x] { return x; };
}

TailRule tail_at(double x, const Type& pose) {
    return [x, &pose] { return pose.exists() ? std::optional{x} : std::nullopt; };
}

TailRule tail_over(const Type& pose, double offset) {
    return [&pose, offset] {
        const Instance* figure = pose.first();
        return figure ? std::optional{figure->x + offset} : std::nullopt;
    };
}

TailRule tail_over_vael() {
    static constexpr std::array talking_forms{
        &obj_player,      &obj_vael_talknormal, &obj_vael_headright,  &obj_vael_blink, &obj_vael_hello,
        &obj_vael_sad,    &obj_vael_bows,       &obj_vael_angry_stay, &obj_vael_kick,  &obj_vael_scared,
        &obj_vael_unsure, &obj_vael_stand,      &obj_vael_gugga,      &obj_vael_smile, &obj_vael_evil,
        &obj_vael_shun,   &obj_vael_wonder,     &obj_vael_startled};
    return []() -> std::optional<double> {
        for (const HeroineForm* form : talking_forms) {
            if (form->exists()) return form->first()->x - 6;
        }
        return std::nullopt;
    };
}

double tail_tip(BubbleSet set, double row) { return row + tail_drop + piece_rect(set, tail_piece).bottom(); }

double row_on_stage(BubbleSet set, double row) {
    const double paper_top = std::min(piece_rect(set, begin_piece).top, piece_rect(set, end_piece).top);
    return std::max(row, highest_paper - paper_top);
}

Bubble::Bubble(BubbleSet set, Point start, double text_width, double right_limit, std::vector<double> tails,
               const TailsAbove& tails_above)
    : set_(set),
      start_{start.x, row_on_stage(set, start.y)},
      middles_(static_cast<int>(std::lround(text_width / pitch))),
      tails_(std::move(tails)) {
    // The same line is half as long in Chinese as in German, and has to reach its speaker in both.
    if (!tails_.empty()) {
        start_.x += std::max(0.0, tails_.front() + tail_inset - box().right());
        start_.x -= std::max(0.0, box().left + tail_inset - tails_.front());
    }
    start_.x -= std::max(0.0, end_x() - right_limit);
    start_.x += std::max(0.0, stage_left - box().left);
    step_aside(tails_above, right_limit);
}

bool Bubble::lies_under(double x) const { return lies_within(x, tail_clearance); }

bool Bubble::lies_within(double x, double clearance) const {
    return x > box().left - clearance + slack && x < box().right() + clearance - slack;
}

bool Bubble::fits(double right_limit) const {
    const Rect paper = box();
    return end_x() <= right_limit + slack && paper.left >= torn_left - slack &&
           std::ranges::all_of(tails_, [&](double x) {
               return x >= paper.left + tail_inset - slack && x <= paper.right() - tail_inset + slack;
           });
}

// Two people speak at once, one bubble over the other: the upper one's tail must come down beside the lower
// paper, or it points at the wrong speaker. The lower bubble moves to the nearest place along its row that
// leaves every such tail free, and as much of the head under it as it can, for the lower row lies beside
// the heads of those who speak above; it stays where it is if there is no such place.
void Bubble::step_aside(const TailsAbove& tails_above, double right_limit) {
    const auto in_the_way = [&](double clearance) {
        return std::ranges::any_of(tails_above.at, [&](double x) { return lies_within(x, clearance); });
    };
    const double home = start_.x;
    const auto nearest_free = [&](double clearance) -> std::optional<double> {
        if (!in_the_way(clearance)) return 0.0;
        std::optional<double> best;
        for (const double x : tails_above.at) {
            for (const double shift : {x + clearance - box().left, x - clearance - box().right()}) {
                start_.x = home + shift;
                if (fits(right_limit) && !in_the_way(clearance) &&
                    (!best || std::abs(shift) < std::abs(*best)))
                    best = shift;
                start_.x = home;
            }
        }
        return best;
    };
    // As much of the head as it can leave free, down to the point alone.
    for (double clearance = head_clearance; clearance >= tail_clearance; clearance -= clearance_step) {
        if (const std::optional<double> shift = nearest_free(clearance)) {
            start_.x = home + *shift;
            return;
        }
    }
    if (tails_above.reach > 0) start_.y += std::max(0.0, tails_above.reach + tip_gap - drawn_paper().top);
}

double Bubble::end_x() const { return start_.x + pitch * middles_; }

Point Bubble::marker_place() const { return Point{end_x(), start_.y} + marker_offset; }

Rect Bubble::box() const {
    Rect paper = shortest_paper.moved(start_);
    paper.width += pitch * middles_;
    return paper;
}

void Bubble::draw_paper(int age) const {
    lay(set_, begin_piece, start_, age);
    // The end piece covers the last middle one.
    for (int k = 1; k < middles_; ++k) lay(set_, middle_piece, {start_.x + pitch * k, start_.y}, age);
    lay(set_, end_piece, {end_x(), start_.y}, age);
}

Rect Bubble::drawn_paper() const {
    const Rect begin = piece_rect(set_, begin_piece).moved(start_);
    const Rect end = piece_rect(set_, end_piece).moved({end_x(), start_.y});
    const double left = std::min(begin.left, end.left);
    const double top = std::min(begin.top, end.top);
    return {left, top, std::max(begin.right(), end.right()) - left,
            std::max(begin.bottom(), end.bottom()) - top};
}

void Bubble::draw_tails(int age, const std::vector<Rect>& papers_below) const {
    const Rect tail = piece_rect(set_, tail_piece);
    for (const double x : tails_) {
        const Point at{x, start_.y + tail_drop};
        const double root = at.y + tail.top;
        double height = 1;
        for (const Rect& paper : papers_below) {
            const bool under =
                paper.top > root && x + tail.left < paper.right() && x + tail.right() > paper.left;
            if (under) height = std::min(height, (paper.top - tip_gap - root) / tail.height);
        }
        height = std::max(height, shortest_tail);
        // Shortened from its point: its root stays in the paper it hangs from.
        lay(set_, tail_piece, {at.x, root - tail.top * height}, age, height);
    }
}

}  // namespace vael
