#pragma once

// What jolts the picture: the red flash, the tremors, and the black bars that hide the edges they uncover.

#include "core/effect.h"

namespace vael {

// Where the two bars of a flash lie.
struct FlashBars {
    Point top{-8, -16};
    Point right{848, -8};
};
inline constexpr FlashBars bars_into_insanity{.right = {838, -8}};
inline constexpr FlashBars bars_into_sanity{.top = {-8, -8}};

// The red flash with its jolt and its bars.
void flash(const FlashBars& bars = {});
// The same, unless a flash is still fading. Returns whether there was a new one.
bool flash_once(const FlashBars& bars = {});
// The way into the insane world: `flash_once`, and with a new flash the tremor.
void flash_with_tremor(const FlashBars& bars = {});
// Its bars go at once; the tremor itself goes unseen, when it would next have shaken.
void stop_tremor();

// A tremor that builds up: the view is pulled up and to the left, and jitters about that place.
class Tremor : public Effect {
public:
    enum class Phase { waiting, shaking, calm };
    Phase shake = Phase::waiting;

protected:
    void displace_view() const;
    void end_if_asked();

    Real spread_;
    Real pull_;
};

// Two seconds in every six, for as long as the world is insane.
class InsaneTremor : public Tremor {
public:
    void created() override;
    void on_timer(int number) override;
    void step() override;
};

// Beats while an apparition shows itself. Create it, and end it with `request_removal`.
class ApparitionTremor : public Tremor {
public:
    void created() override;
    void on_timer(int number) override;
    void step() override;
    void removed() override;
};

class RedFlash;

extern const Object<RedFlash> obj_bloodfx;
extern const Object<InsaneTremor> obj_vibrate;
extern const Object<ApparitionTremor> obj_twinbrate;

// Takes the bars of every tremor away at once.
void remove_tremor_bars();

}  // namespace vael
