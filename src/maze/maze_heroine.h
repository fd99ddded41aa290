#pragma once

#include <optional>

#include "engine/type.h"

namespace vael {

// Vael in the maze: a press sends her to the middle of the pressed cell. She runs faster sideways than up
// and down, and blinks while she stands.
class MazeHeroine : public Instance {
public:
    static Traits traits();

    bool fade = false;  // She is walking out through the gap in the hedge.

    void created() override;
    void on_timer(int number) override;
    void press_anywhere() override;
    void step() override;
    void end_step() override;
    // Decides what she looks like now; the darkness draws it, since she always stands in her light.
    void draw() override;
    void draw_lit() const;

private:
    enum Timer { blink, unlock = 2, next_death_image = 3, restart = 4, leave = 5, face = 6, wane = 7 };

    void walk_to(Point target);
    void die();
    int facing_class() const;

    struct Shown {
        Sprite sprite;
        Real frame;
        Look look;
    };
    std::optional<Shown> shown_;

    double speed_ = 4;
    Real image_ = 0;
    bool moving_ = false;
    int dirry_ = 90;
    bool press_waiting_ = false;
    bool cried_out_ = false;
    bool dying_ = false;
};

}  // namespace vael
