// The three things in Vael's room that lead somewhere: the drawer, the curtains and the stairs.

#include "core/fades.h"
#include "core/items.h"
#include "core/music.h"
#include "core/rooms.h"
#include "core/save.h"
#include "core/story.h"
#include "hud/hotspot.h"
#include "rooms/ward/vaelroom.h"

namespace vael {
namespace {

// The drawer, which holds her photograph and her hair clip

bool drawer_locked() { return global.mediboxopened == medicine_drawer::locked; }

void rattle_drawer(HotspotInstance&) { play_effect("snd_lockeddrawer"_sound); }

// The drawer_locked guard on the small key's line keeps a second use from coming here. The state
// is set before scrSave(), so that the save has it.
void unlock_drawer(HotspotInstance&) {
    play_effect("snd_unlock1"_sound);
    global.mediboxopened = medicine_drawer::unlocked;
    scrSave();
}

void empty_drawer(HotspotInstance& drawer) {
    global.message = 0;
    pick_up({.flag = &global.mediboxopened, .code = medicine_drawer::emptied, .delay = 1, .stays = true})(
        drawer);
}

class Drawer : public HotspotInstance {
public:
    void step() override {
        HotspotInstance::step();
        // Tested each frame and not once at creation, so the picture changes in the same visit as
        // the key is used. Unlocked and emptied both count as open.
        if (!drawer_locked()) sprite = "spr_medicalboxopen"_sprite;
    }
};

// clang-format off
const Family<Drawer> obj_medicalboxclosed{"obj_medicalboxclosed", {
    .id = 6, .label = 9, .labelled = Labelled::while_free,
    .stand = {400, 288}, .facing = Facing::left, .guard = vael_is_up_and_about,
    .lines = {{277, Pose::wonder}},
    .cycles = {
        {drawer_locked, {{14, Pose::pickup, rattle_drawer}, {15, Pose::sad}, {16, Pose::angry}}},
        {[] { return global.mediboxopened == medicine_drawer::unlocked; }, {{0, Pose::pickup, empty_drawer}}},
    },
    .items = {{item_smallkey, {384, Pose::pickup, unlock_drawer}, drawer_locked}},
    .item_pose = Pose::angry,
}};
// clang-format on

// The curtains, their hook, and the window behind them

constexpr Point by_the_window{240, 288};

// This relies on the order of the hook codes: on_floor and taken must rank above on_curtain and
// falling. While the hook falls, the curtains still count as up.
bool curtains_down() { return global.hashook >= hook::on_floor; }

// Its animation is its fall. It lies from the start if it fell on an earlier visit.
class Hook : public HotspotInstance {
public:
    void created() override {
        HotspotInstance::created();
        move_to({136, 110});
        if (curtains_down()) frame = sprite.last_frame();
        // Armed for a hook that already lies, too: the first tick finds the last image, writes
        // on_floor, saves and arms nothing more.
        set_timer(tumble, frames_an_image);
    }

    void on_timer(int number) override {
        HotspotInstance::on_timer(number);
        if (number != tumble) return;
        if (on_last_frame()) {
            global.hashook = hook::on_floor;
            return scrSave();
        }
        // Starting from image 0, the ticks come after 2, 4 and 6 frames. The third finds image 2,
        // so the sound starts just as image 3 goes up.
        if (frame == strikes_floor) play_effect("snd_ch1_hookfall"_sound);
        frame += 1;
        set_timer(tumble, frames_an_image);
    }

    // The pick-up and the last tick both write global.hashook, so a hook taken in mid-fall could
    // be put back to on_floor.
    void press() override {
        if (!timer_armed(tumble)) HotspotInstance::press();
    }

private:
    static constexpr int tumble = first_own_timer;
    static constexpr int frames_an_image = 2;
    static constexpr int strikes_floor = 2;
};

Lines take_hook(int thought) {
    return {
        {thought, Pose::pickup, pick_up({.flag = &global.hashook, .code = hook::taken, .hides = true}), 0}};
}

// clang-format off
const Family<Hook> obj_hooky{"obj_hooky", {
    .id = 8, .label = 8, .arrival = Arrival::nearby, .within = 16, .eye = Point{250, 266},
    .lines = take_hook(18),
    .cycles = {{[] { return global.hasrope == pickup_flag::untouched; }, take_hook(17)}},
}, {.sprite = "spr_hooky"_sprite, .depth = 3}};

// What is left of the curtains.
const Hotspot obj_newcurts{"obj_newcurts", {
    .id = 23, .label = 8, .labelled = Labelled::while_free,
    .stand = by_the_window, .facing = Facing::left, .eye = Point{212, 248}, .guard = vael_is_up_and_about,
    .lines = {{13, Pose::gugga}},
    .item_pose = Pose::none,
}};

// This guard and that of obj_curtains split on curtains_down(), so only one of the two can pass at
// a time, though both use the same spot.
const Hotspot obj_vaelwindow{"obj_vaelwindow", {
    .id = 25, .label = 2, .labelled = Labelled::while_free, .label_when = curtains_down,
    .stand = by_the_window, .on_spot = OnSpot::stand, .eye_drop = 56,
    .guard = [] { return curtains_down() && vael_is_up_and_about(); },
    .exit = {.to = rooms::window1, .with_item = true},
}};
// clang-format on

// One pull brings them down: the rod gives, holds for a second, and lets them go.
class Curtains : public HotspotInstance {
public:
    void created() override {
        HotspotInstance::created();
        rod_y_ = y;
    }

    void on_timer(int number) override {
        HotspotInstance::on_timer(number);
        if (number != give_way || on_last_frame()) return;
        show(frame + 1);
        // By now frame holds the new image. The first tick, 2 frames after the pull, shows image 1
        // and waits 30; image 2 and those after it wait 4 each.
        set_timer(give_way, frame == 1 ? 30 : 4);
    }

    void step() override {
        HotspotInstance::step();
        // The hook can land, which makes curtains_down() true, while the rod is still in its
        // 30-frame hold. The timer test keeps that from cutting the fall short. On a later visit
        // no timer runs, and the last image goes up at once.
        if (curtains_down() && !timer_armed(give_way)) show(sprite.last_frame());
        obj_newcurts.set_active(on_last_frame());
    }

private:
    static constexpr int give_way = first_own_timer;
    static constexpr int sag = 4;  // pixels an image

    void examined() override {
        if (global.oldnurseangry == nurse_mood::calm) global.oldnurseangry = nurse_mood::alarmed;
        if (global.oldnurseangry == nurse_mood::cross) global.oldnurseangry = nurse_mood::persuadable;
        // Called before falling is set, so this save still has the hook on the curtain. With
        // falling in it, the pull's cycle, which needs on_curtain, would not match after a load.
        scrSave();
        global.hashook = hook::falling;
        obj_hooky.create();
        set_timer(give_way, 2);
    }

    // The height is worked out from rod_y_ each time, so image 3 is always 12 pixels down. step()
    // repeats this call every frame, and adding to y instead would sink the curtains further each
    // time.
    void show(double image) {
        frame = image;
        y = rod_y_ + sag * image;
    }

    double rod_y_ = 0;
};

// clang-format off
const Family<Curtains> obj_curtains{"obj_curtains", {
    .id = 7, .label = 8, .labelled = Labelled::while_free,
    .stand = by_the_window, .facing = Facing::left, .eye = Point{224, 128},
    .guard = [] { return !curtains_down() && vael_is_up_and_about(); },
    .cycles = {{[] { return global.hashook == hook::on_curtain; },
                {{.row = 12, .pose = Pose::scared, .pose_delay = 0, .facing = Facing::keep}}}},
}};

// The stairs down to the red office

void go_down(HotspotInstance&) {
    global.sawgrace = vision::seen;
    leave_for(rooms::Redoffice);
}

const Hotspot obj_redrumtooffice{"obj_redrumtooffice", {
    .id = 618, .label = 17, .stand = {448, 288}, .on_spot = OnSpot::walk_anyway, .eye = Point{548, 222},
    .exit = {.to = rooms::Redoffice, .with_item = true, .walk_out = go_down},
}};
// clang-format on

}  // namespace

// The families are local to this file; these references are how the room's own code reaches them.
const Type& curtain_hook = obj_hooky;
const Type& red_stairs = obj_redrumtooffice;

}  // namespace vael
