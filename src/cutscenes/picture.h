#pragma once

// The layers that a film's shots are made of.

#include <limits>
#include <optional>

#include "engine/type.h"

namespace vael {

// A change that comes with every frame, until the value has reached `limit`.
struct Creep {
    double rate = 0;
    std::optional<double> limit;
};

// A straight move that stops at its target.
struct Glide {
    Point to;
    double speed = 0;
};

// How a picture steps through its frames, one every `every` frames of the game.
struct FrameChain {
    enum class Kind { one_pass, one_pass_and_go, one_pass_and_fade, looped, back_and_forth };

    Kind kind = Kind::one_pass;
    int every = 0;
    int again_from = 0;                            // A loop goes back to this frame,
    int hold = 0;                                  // and rests there this long.
    int cycles = std::numeric_limits<int>::max();  // Back and forth so often, and then it rests.
};

struct Motion {
    Point at = screen.centre();
    double scale = 1;
    double fade_in = 0;  // Alpha a frame. Without it the picture cuts in.
    double fade_out = 0.1;
    bool gone_when_faded = false;  // Once it has faded out it is removed, and no longer holds its shot.
    Creep zoom;                    // It waits for a drift that has a limit.
    Creep drift;                   // To the right.
    Glide glide;
    bool rises = false;  // It floats up and melts near the top of the screen.
    bool bobs = false;   // It is being carried.
    FrameChain chain;
    Sprite overlay;  // Drawn over it, and not zoomed with it.
};

extern const Object<> picture_parent;

// The type `objCut_X` wears the sprite `spr_Cut_X`.
class PictureInstance : public Member<Motion> {
public:
    static Traits traits() { return {.parent = &picture_parent}; }

    void created() override;
    void on_timer(int number) override;
    void step() override;
    void draw() override;

    // The chain's first step comes after `delay` frames, which may be none.
    void animate(int delay);
    void fade_out() { fading_out_ = true; }
    // Whether its chain is stepping through its frames.
    bool stepping() const { return timer_armed(next_frame); }

private:
    enum Timer { next_frame, dissolve, bob };

    void fade();
    void travel();
    void step_chain();
    void expect_next_step() const;
    void end_pass();

    bool fading_out_ = false;
    bool backward_ = false;
    bool lifted_ = false;
    int cycles_done_ = 0;
};

using Picture = Family<PictureInstance>;

Sprite sprite_of(const Picture& picture);

}  // namespace vael
