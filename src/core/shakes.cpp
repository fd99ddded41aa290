/*
 * Shifts the view through shake_view() for as long as a flash or tremor lasts, and has to bring it
 * back with rest_view() before the effect goes. The effects create their bars as separate
 * instances: those of the flash run out on a timer, those of the tremors stay until they are
 * removed. A tremor learns from `destroy` that it should end, and acts on it in its own step().
 * Tremors that pause switch between shaking and calm on timers, while step() or the timer itself
 * moves the view.
 */
#include "core/shakes.h"

#include "core/layers.h"
#include "core/rooms.h"
#include "core/story.h"
#include "engine/engine.h"

namespace vael {
namespace {

constexpr Colour blood_red{128, 12, 14};

Point jitter(double spread) { return {random_real(0, spread), random_real(0, spread)}; }
void rest_view() { shake_view({}); }
// The shift is 0 to 3 sideways and between -5 and -2 vertically, so a jolted picture is always off
// its resting place.
void jolt_view() { shake_view(Point{0, -5} + jitter(3)); }

// Edge bars

struct BarShape {
    Point size;
    int frames = 0;  // How long it lasts; 0 until it is asked to go.
};

class EdgeBar : public Member<BarShape, Effect> {
public:
    static Traits traits() { return {.depth = layer::edge_bar}; }
    // LeftBar and BottomBar override this without calling it, so a `frames` value given to their
    // families would start no timer.
    void created() override { set_timer(0, record().frames); }
    void on_timer(int /*number*/) override { remove(); }
    void draw() override { draw_rect({x, y, record().size.x, record().size.y}, black); }
};

class SideBar : public EdgeBar {
public:
    void step() override {
        // Nothing here sets the depth back, so a bar raised during a close-up keeps this depth
        // until it goes.
        if (global.focus > 0 && is_insane()) depth = layer::edge_bar_over_dimmer;
        EdgeBar::step();
    }
};

class LeftBar : public SideBar {
public:
    void created() override { move_to({-64, -16}); }
    void step() override {
        // The bar is 48 wide, so from -40 it reaches 8 pixels into the view. Following the view on
        // every step keeps it at the edge when the room scrolls.
        move_to(view() + Point{-40, -16});
        SideBar::step();
    }
};

constexpr Point across{896, 24};
constexpr Point upright{48, 512};

const Family<LeftBar> obj_blackvibrateleft{"obj_blackvibrateleft", {upright}};

class RightBar : public SideBar {
public:
    // Whoever removes the right bars takes the left ones along. That is why stop_tremor() and
    // remove_tremor_bars() never mention the left bar, and why its family must be declared before
    // this class.
    void removed() override { obj_blackvibrateleft.remove_all(); }
};

class BottomBar : public EdgeBar {
public:
    void created() override { move_to({-16, 432}); }
};

// Ten frames outlast the nine steps in which RedFlash moves the view and brings it back.
const Family<EdgeBar> obj_blackborderup{"obj_blackborderup", {across, 10}};
const Family<EdgeBar> obj_blackborderright{"obj_blackborderright", {upright, 10}};
const Family<EdgeBar> obj_blackvibrateup{"obj_blackvibrateup", {across}};
const Family<RightBar> obj_blackvibrateright{"obj_blackvibrateright", {upright}};
const Family<BottomBar> obj_blackvibratedown{"obj_blackvibratedown", {{896, 64}}};
const Family<EdgeBar> obj_insanityborderup{"obj_insanityborderup", {across}};
const Family<EdgeBar> obj_insanityborderright{"obj_insanityborderright", {upright}};

constexpr Point right_edge{848, -8};

// A placed picture with a black bar along each of its edges.
struct Framing {
    bool follows_view = false;
};

class EdgeFrame : public Member<Framing> {
public:
    static Traits traits() { return {.depth = layer::edge_bar}; }
    void step() override { move_to(record().follows_view ? view() : Point{}); }

    void draw() override {
        // In the main menu, a frame that follows the view shows its picture without bars. The bars
        // are drawn before the picture, with its alpha, so they lie beneath it and fade with it.
        if (current_room().name() != "mainmenu" || !record().follows_view) {
            const double bottom = record().follows_view ? 470 : sprite.height();
            for (const Rect bar : {Rect{x - 32, y, 32, 544}, Rect{sprite.width() - 16, y, 32, 544},
                                   Rect{x - 32, bottom, 928, 32}, Rect{x - 32, y - 16, 928, 32}}) {
                draw_rect(bar, black, alpha);
            }
        }
        draw_self();
    }
};

const Family<EdgeFrame> obj_shadows1{"obj_shadows1", {.follows_view = true}};
const Family<EdgeFrame> obj_ch2shadow{"obj_ch2shadow", {}};

// Shakes that a room may place

// A fainter tremor that remembers its strength from one bout to the next.
class CreepingTremor : public Tremor {
public:
    void created() override {
        obj_blackvibrateup.create({-8, -16});
        obj_blackvibrateright.create(right_edge);
        obj_blackvibrateright.create({-8, -8});
        set_timer(0, 60);
    }

    void on_timer(int /*number*/) override {
        // The first call finds the phase waiting and so starts a bout. Calm leaves `spread_` and
        // `pull_` as they are, so the next bout goes on from the strength the last one reached.
        shake = shake == Phase::shaking ? Phase::calm : Phase::shaking;
        set_timer(0, shake == Phase::shaking ? 60 : 120);
    }

    void step() override {
        if (shake == Phase::shaking) {
            displace_view();
            rise(spread_, 0.005);
            rise(pull_, 0.005);
        } else {
            rest_view();
        }
        end_if_asked();
    }
};

// Two seconds pushed aside, two at rest.
class Lurch : public Tremor {
public:
    // Running the timer's handler by hand turns waiting into shaking, so the lurch begins at once
    // and not after a first rest.
    void created() override { on_timer(0); }

    void on_timer(int /*number*/) override {
        shake = shake == Phase::shaking ? Phase::calm : Phase::shaking;
        set_timer(0, 60);
    }

    void step() override {
        shake_view(shake == Phase::shaking ? Point{5, 0} + jitter(2) : Point{});
        end_if_asked();
    }
};

class EndlessJolt : public Tremor {
public:
    void step() override {
        jolt_view();
        end_if_asked();
    }
};

const Object<CreepingTremor> obj_redvibrate{"obj_redvibrate"};
const Object<Lurch> obj_insaneshaky{"obj_insaneshaky"};
const Object<EndlessJolt> obj_shake{"obj_shake"};

class RedWash : public Wash {
public:
    static Traits traits() { return {.depth = layer::flash}; }
    void created() override { colour = blood_red; }
    void step() override {
        alpha -= 0.1;
        if (alpha < 0) remove();
    }
};

// The flash without its jolt, for a room that opens on red.
class Splash : public RedWash {
public:
    void created() override {
        RedWash::created();
        set_timer(0, 2);
    }
    void step() override {
        // The red holds its full strength until the timer has run out, and only then starts to
        // fade.
        if (!timer_armed(0)) RedWash::step();
    }
};

const Object<Splash> obj_extrabloodsplash{"obj_extrabloodsplash"};

}  // namespace

// The flash

class RedFlash : public RedWash {
public:
    void step() override {
        RedWash::step();
        // The count falls from 9 to 8 on the first step, so eight steps jolt the view and the
        // ninth brings it to rest. Below zero neither branch runs, and the view is left to other
        // effects. The fade must last at least nine steps, or the flash would go with the view
        // still displaced.
        --jolts_left_;
        if (jolts_left_ > 0) jolt_view();
        if (jolts_left_ == 0) rest_view();
    }

private:
    int jolts_left_ = 9;
};

const Object<RedFlash> obj_bloodfx{"obj_bloodfx"};

void flash(const FlashBars& bars) {
    obj_bloodfx.create();
    obj_blackborderup.create(bars.top);
    obj_blackborderright.create(bars.right);
}

bool flash_once(const FlashBars& bars) {
    if (obj_bloodfx.exists()) return false;
    flash(bars);
    return true;
}

void flash_with_tremor(const FlashBars& bars) {
    // A call while a flash is still fading creates no second tremor either.
    if (flash_once(bars)) obj_vibrate.create();
}

// The tremors

void Tremor::displace_view() const { shake_view(Point{0.1 - pull_, -pull_} + jitter(spread_)); }

// Call it after the step's last displacement: the view must be at rest when the tremor goes, since
// no later step would correct it.
void Tremor::end_if_asked() {
    if (!destroy) return;
    rest_view();
    remove();
}

namespace {

enum TremorTimer { begin_shaking, calm_down };
constexpr int shaking_frames = 60;
constexpr int calm_frames = 120;
constexpr int half_beat = 3;

}  // namespace

const Object<InsaneTremor> obj_vibrate{"obj_vibrate"};

void InsaneTremor::created() {
    // This returns before any bar is created, so nothing is left behind in this room.
    if (global.lastroom == rooms::Redoffice) return remove();
    obj_blackvibrateup.create({-32, -16});
    obj_blackvibrateright.create(right_edge);
    obj_blackvibrateleft.create();
    set_timer(begin_shaking, calm_frames);
}

void InsaneTremor::on_timer(int number) {
    if (number == begin_shaking) {
        shake = Phase::shaking;
        set_timer(calm_down, shaking_frames);
    } else {
        shake = Phase::calm;
        set_timer(begin_shaking, calm_frames);
    }
}

void InsaneTremor::step() {
    // While still waiting, the tremor does not touch the view, which leaves the flash created just
    // before it free to jolt. Once calm, it holds the view at rest and clears its strength, so
    // each bout builds up from zero.
    if (shake == Phase::calm) {
        spread_ = pull_ = 0;
        rest_view();
    }
    if (shake != Phase::shaking) return;
    if (global.chapter == 1) {
        displace_view();
        rise(spread_, 0.02, 3);
        rise(pull_, 0.02, 5);
    }
    // Outside the chapter test, so that a tremor which moves nothing in other chapters can still
    // be ended there.
    end_if_asked();
}

void stop_tremor() {
    request_removal(obj_vibrate);
    request_removal(obj_blackvibrateup);
    request_removal(obj_blackvibrateright);
}

const Object<ApparitionTremor> obj_twinbrate{"obj_twinbrate"};

void ApparitionTremor::created() {
    obj_blackvibrateup.create({-8, -16});
    obj_blackvibrateup.create({0, 464});
    obj_blackvibrateright.create(right_edge);
    obj_blackvibrateright.create({-32, -8});
}

// Each beat arms the other, giving three frames displaced and three at rest. The offset is drawn
// once a beat, not on every step.
void ApparitionTremor::on_timer(int number) {
    if (number == begin_shaking) {
        displace_view();
        set_timer(calm_down, half_beat);
    } else {
        rest_view();
        set_timer(begin_shaking, half_beat);
    }
}

void ApparitionTremor::step() {
    // Neither timer is armed at creation, so the first step starts the beat here. Later on,
    // on_timer() keeps one of them running.
    if (!timer_armed(begin_shaking) && !timer_armed(calm_down)) set_timer(begin_shaking, 1);
    rise(spread_, 0.05, 2);
    rise(pull_, 0.002, 2);
    end_if_asked();
}

// Covers a removal that does not pass through end_if_asked(), which would otherwise leave the bars
// and a displaced view behind.
void ApparitionTremor::removed() {
    remove_tremor_bars();
    rest_view();
}

void remove_tremor_bars() {
    obj_blackvibrateup.remove_all();
    obj_blackvibrateright.remove_all();
}

}  // namespace vael
