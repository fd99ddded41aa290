#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "engine/type.h"

namespace vael {

// What a speaker's bubbles are made of (assets/ui/bubbles.svg).
enum class BubbleSet {
    vael,
    pyjamas,  // Set 1: Phil and Jason. Fades in.
    card,     // Set 2: doctor Halvek and Nati. Fades in.
    napkin,   // Set 3: the kitchen and reception nurses.
    doily,    // Set 4: the office nurse.
    ticket,   // Set 5: the guard.
    crown,    // Set 6: the blond boy.
    ribbon,   // Set 7: Annie.
    glass,    // Set 8: Robert.
    linen     // The free set: the old nurse, the girl on the swing and aunt Grace.
};

// The x at which a tail points down, or nothing. A bubble gets a tail for each of its rules that answers.
using TailRule = std::function<std::optional<double>()>;

TailRule tail_at(double x);
// At a fixed place while that pose, or any pose of that person, is in the room.
TailRule tail_at(double x, const Type& pose);
TailRule tail_over(const Type& pose, double offset);
// Over Vael, in any of the forms in which she talks on her feet.
TailRule tail_over_vael();

// The tails of the bubbles over one, on their way down past its row to their speakers: where they come down,
// and how low the lowest of their points reaches.
struct TailsAbove {
    TailsAbove(std::vector<double> at = {}, double reach = 0) : at(std::move(at)), reach(reach) {}

    std::vector<double> at;
    double reach;
};

// How low the point of a tail reaches, under a bubble of that set on that row.
double tail_tip(BubbleSet set, double row);
// The row on which a bubble of that set asked for at `row` begins: low enough that its paper keeps clear of
// the torn top edge of the stage.
double row_on_stage(BubbleSet set, double row);

// A speech bubble: a begin piece, middle pieces and an end piece in a row, and its tails.
class Bubble {
public:
    // Starts at `start`, a little lower where it would reach the top of the stage (`row_on_stage`). Where
    // the end piece would pass `right_limit`, the paper would begin left of the stage or a tail would hang
    // beside the bubble, it slides along its row. It also slides, as little as it can, out of the way of
    // `tails_above` and of the heads under them, or of the tails alone, where it can do so and still keep its
    // own; where it cannot, it comes down just far enough that their points stop short of its paper.
    Bubble(BubbleSet set, Point start, double text_width, double right_limit, std::vector<double> tails,
           const TailsAbove& tails_above = {});

    Point start() const { return start_; }
    Point marker_place() const;
    // The paper, without the tails.
    Rect box() const;
    // Whether a tail at `x` of a bubble over this one would come down onto this paper.
    bool lies_under(double x) const;
    const std::vector<double>& tails() const { return tails_; }

    // The paper as its pieces are drawn, with their shadow and trim.
    Rect drawn_paper() const;

    // `age` counts from 1 in the frame in which the bubble went up. The paper lies under its text; the tails
    // are drawn after every bubble's paper, so that a bubble under another never hides whom that one points
    // at. Where a bubble below could not step out of a tail's way, the tail is drawn shorter, from the same
    // root, so that its point stops short of `papers_below` and does not seem to point at them.
    void draw_paper(int age) const;
    void draw_tails(int age, const std::vector<Rect>& papers_below = {}) const;

private:
    double end_x() const;
    bool lies_within(double x, double clearance) const;
    bool fits(double right_limit) const;
    void step_aside(const TailsAbove& tails_above, double right_limit);

    BubbleSet set_;
    Point start_;
    int middles_;
    std::vector<double> tails_;
};

}  // namespace vael
