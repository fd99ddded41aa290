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

Bubble::Bubble(BubbleSet set, Point start, double text_width, double right_limit, std::vector<double> tails)
    : set_(set),
      start_(start),
      middles_(static_cast<int>(std::lround(text_width / pitch))),
      tails_(std::move(tails)) {
    // The same line is half as long in Chinese as in German, and has to reach its speaker in both.
    if (!tails_.empty()) {
        start_.x += std::max(0.0, tails_.front() + tail_inset - box().right());
        start_.x -= std::max(0.0, box().left + tail_inset - tails_.front());
    }
    start_.x -= std::max(0.0, end_x() - right_limit);
    start_.x += std::max(0.0, stage_left - box().left);
}

double Bubble::end_x() const { return start_.x + pitch * middles_; }

Point Bubble::marker_place() const { return Point{end_x(), start_.y} + marker_offset; }

Rect Bubble::box() const {
    Rect paper = shortest_paper.moved(start_);
    paper.width += pitch * middles_;
    return paper;
}

void Bubble::draw(int age) const {
    const bool fades = set_ == BubbleSet::pyjamas || set_ == BubbleSet::card;
    const auto lay = [&](Piece piece, Point at) {
        draw_sprite(sprite_of(set_), piece.frame, at, {.alpha = fades ? age * piece.fade_step : 1});
    };
    lay(begin_piece, start_);
    // The end piece covers the last middle one.
    for (int k = 1; k < middles_; ++k) lay(middle_piece, {start_.x + pitch * k, start_.y});
    lay(end_piece, {end_x(), start_.y});
    for (const double x : tails_) lay(tail_piece, {x, start_.y + tail_drop});
}

}  // namespace vael
