// The night guard's room on the ground floor, between the corridor, the hall and the doctor's office. He
// keeps the office key on the board behind his desk. He himself is in guard.cpp.

#include <algorithm>
#include <array>

#include "conversations/guard.h"
#include "core/critters.h"
#include "core/dressing.h"
#include "core/items.h"
#include "core/lamps.h"
#include "core/music.h"
#include "core/room_controller.h"
#include "core/rooms.h"
#include "core/save.h"
#include "core/story.h"
#include "engine/random.h"
#include "engine/room.h"
#include "hud/hotspot.h"
#include "hud/marker.h"
#include "player/heroine.h"
#include "rooms/closeup.h"
#include "rooms/game_room.h"
#include "rooms/staff/guard.h"
#include "text/message_line.h"

namespace vael {
namespace {

// Most things here take no press while a close-up is open, nor while it fades.
bool no_closeup() { return global.focus == focus_state::none; }

// The key board

// A hand on the grabber and an eye on the key: a second of it, then he has seen.
class ReachForKey : public CloseUp {
public:
    void created() override {
        CloseUp::created();
        move_to(room_centre());
        end_marker();
        face(Facing::right);
        play_effect("snd_pickup2"_sound);
        // The class handles no expiry for this timer; it only counts as armed for 60 frames, and
        // press_anywhere reads that as its lock.
        set_timer(caught_in_the_act, 60);
    }

    // Presses do nothing while the timer set in created is armed. The first one after that turns
    // the guard, starts his speech and ends the close-up.
    void press_anywhere() override {
        if (timer_armed(caught_in_the_act)) return;
        guard::turn_to_the_keys();
        obj_guard_speak(guard_opening::grabber_caught).say();
        close();
        global.hideall = 1;
        // caught_with_the_grabber has set this already. It is set again ahead of scrSave, so the
        // saved game has the grabber out of her hands.
        global.grabber = pickup_flag::given_up;
        scrSave();
    }

private:
    static constexpr int caught_in_the_act = 0;
};
const Object<ReachForKey> obj_keygrabcloseup{"obj_keygrabcloseup", {.sprite = "spr_keygrabcloseup"_sprite}};

// Her first look at the keys holds the screen until her thought has been read, and then he speaks up.
class KeysNoticed : public Instance {
public:
    // Runs every frame and sets both globals afresh each time, so the hold lasts even if something
    // else lets go of them in between.
    void step() override {
        global.hideall = 1;
        global.movable = 0;
        // The wait ends when the message time has run down to 0, or as soon as another row has
        // taken the place of this thought.
        if (global.hidetext == hide_row && global.messagetime > 0) return;
        // Gone first, so that this step is the last and the guard speaks once. The lines below
        // still run in the same call.
        remove();
        guard::turn_to_the_keys();
        obj_guard_speak(guard_opening::key_board).say();
        face(Facing::right);
        // Written before scrSave so that the save carries it. From here on first_look is false and
        // the scene cannot start from the board again.
        global.smallkeytalk = 1;
        scrSave();
    }

    // Shared with notice_the_key, which puts the thought up on this row. With two different
    // numbers step would not know its own thought and would cut it short.
    static constexpr int hide_row = 6;
};
const Object<KeysNoticed> keys_noticed{"keys_noticed"};

// The scene starts ten frames after the look, so its conditions are tested when the delay is over
// and not at the press. The test for keys_noticed keeps a second look within those frames from
// starting a second scene.
void notice_the_key(HotspotInstance& board) {
    board.later(10, [](HotspotInstance&) {
        // A pill taken on the way puts the scene off until the next look.
        if (global.smallkeytalk != 0 || !is_sane() || keys_noticed.exists()) return;
        // The thought has to be up before keys_noticed is created, since the first step of that
        // object ends the wait if it finds no such row on show.
        show_closeup_thought(KeysNoticed::hide_row, 150);
        global.hideall = 1;
        global.movable = 0;
        keys_noticed.create();
    });
}

// Chosen over fish_the_key while guard_watches holds, because its entry for the grabber stands
// first in the board's list. It takes the grabber at once, but leaves the speech and the save to
// the close-up.
void caught_with_the_grabber(HotspotInstance&) {
    global.hideall = 1;
    global.movable = 0;
    global.grabber = pickup_flag::given_up;
    // Only a guard not yet met is moved on; a later stage of his talk stays as it is.
    if (global.guardtalk == guard_stage::not_met) global.guardtalk = guard_stage::met;
    obj_keygrabcloseup.create(room_centre());
}

// The grabber's second entry on the board, for when he is not watching. pick_up builds an action
// from these settings, and the trailing (board) runs it straight away.
void fish_the_key(HotspotInstance& board) {
    // The larger value wins, so a story already past exploring is not set back. The explicit
    // double lets std::max take two arguments of different types.
    global.firstplay = std::max<double>(global.firstplay, story_stage::exploring);
    pick_up({.flag = &global.officekey,
             .code = office_key::fished,
             .sound = "snd_takekeys1"_sound,
             .thought = 212,
             .stays = true})(board);
}

bool first_look() { return global.smallkeytalk == 0; }

Answer too_short(int row) { return {.row = row, .pose = Pose::angry, .voice = Voice::thought}; }

// clang-format off
const Hotspot obj_guardkeysmall{"obj_guardkeysmall", {
    .id = 3, .label = 35, .stand = {250, 345}, .facing = Facing::left, .eye = Point{176, 96},
    .world = InWorld::sane, .gate = no_closeup,
    .voice = Voice::closeup,
    .lines = {{35, Pose::angry}, {34, Pose::wonder}},
    .cycles = {{first_look, {{.pose = Pose::jump, .then = notice_the_key}}, true}},
    .items = {
        {item_grabber, {.then = caught_with_the_grabber, .facing = Facing::right}, guard_watches},
        {item_grabber, {.pose = Pose::pickup, .then = fish_the_key}},
        {item_rope, too_short(430)},
        {item_hook, too_short(427)},
        {item_cane, too_short(428)},
        {item_hookrope, too_short(431)},
        {item_canerope, too_short(429)},
    },
}};

// What he took off her, on his desk, where she can take it back once he is not looking.
const Hotspot obj_grabomatic{"obj_grabomatic", {
    .id = 65, .label = 37, .label_when = [] { return !guard_watches(); },
    .stand = {305, 362}, .on_spot = OnSpot::walk_anyway, .facing = Facing::left,
    .world = InWorld::sane, .guard = [] { return !guard_watches(); },
    .lines = {{.pose = Pose::pickup,
               .then = pick_up({.flag = &global.grabber, .code = pickup_flag::taken,
                                .sound = "snd_pickupstuff"_sound, .thought = 67})}},
    .deaf_to_items = true,
}};
// clang-format on

bool grabber_on_desk() {
    // Both values put the grabber on the desk. furnish shows it by this test, and
    // pointer_on_grabber uses the same one.
    return global.grabber == pickup_flag::given_up || global.grabber == pickup_flag::gone;
}
// The grabber lies within the desk's own area, so obj_guarddesk gives up its label and its press
// while this is true.
bool pointer_on_grabber() { return grabber_on_desk() && is_sane() && obj_grabomatic.under_pointer(); }

// The visitor list

const CloseButton obj_docdocclose{"obj_docdocclose", {560, 55}};

const Viewer obj_docdoc{"obj_docdoc",
                        {
                            .paper = "spr_docdoc"_sprite,
                            .page = "pa",
                            .thoughts = {65},
                            .button = &obj_docdocclose,
                        }};

void open_visitor_list(HotspotInstance&) { obj_docdoc.ensure(); }

// The door and the desk

bool guard_at_his_post() { return !guard_is_out_of_the_way(); }
// Compares with >= so that any later state of the door counts as unlocked too. This alone does not
// let her through: the exit also wants the guard away from his post.
bool door_unlocked() { return global.officedoor >= office_door::opened; }

void rattle_and_be_warned(HotspotInstance& door) {
    global.hideall = 1;
    global.movable = 0;
    // The rattle comes with her hand on the handle.
    door.later(1, [](HotspotInstance&) { play_effect("snd_forcedoor"_sound); });
    obj_guard_speak(guard_opening::office_door, {200, 80}).say();
}

// Changes only the flag. The open picture follows at the next furnish, and the exit reads the flag
// through door_unlocked.
void unlock(HotspotInstance&) {
    play_effect("snd_unlock1"_sound);
    global.officedoor = office_door::opened;
}

// clang-format off
const Hotspot obj_officedoar{"obj_officedoar", {
    .id = 5, .label = 32, .stand = {566, 303}, .facing = Facing::right,
    .world = InWorld::sane, .gate = no_closeup,
    .lines = {{318, Pose::gugga}, {319, Pose::angry}, {320, Pose::unsure}},
    .cycles = {{guard_at_his_post, {{.pose = Pose::doorside, .then = rattle_and_be_warned}}, true}},
    // The hook is no key; anything else, the cellar's key among them, simply does not fit.
    .items = {{item_officekey, {.pose = Pose::pickup, .then = unlock}}, {item_hook, {424, Pose::pickup}}},
    .exit = {.to = rooms::Office, .when = [] { return door_unlocked() && !guard_at_his_post(); }},
}};

// Names no world and is in neither of the lists that furnish switches; the same goes for
// obj_passage.
const Hotspot obj_corrdownguard{"obj_corrdownguard", {
    .id = 1, .label = 31, .stand = {198, 377}, .on_spot = OnSpot::walk_anyway, .eye_drop = 60,
    .gate = no_closeup,
    .exit = {.to = rooms::middlecorr, .double_click = true, .with_item = true},
}};

const Hotspot obj_passage{"obj_passage", {
    .id = 7, .label = 31, .stand = {696, 360}, .eye_drop = 60, .gate = no_closeup,
    .exit = {.to = rooms::entryhall, .double_click = true, .with_item = true},
}};

const Hotspot obj_chalkboard{"obj_chalkboard", {
    .id = 2, .label = 33, .stand = {352, 354}, .facing = Facing::left, .world = InWorld::sane, .gate = no_closeup,
    .lines = {{312, Pose::unsure}},
}};

// The press goes through open_visitor_list to obj_docdoc, and while that exists locks_walking
// keeps her where she is.
const Hotspot obj_docjournal{"obj_docjournal", {
    .id = 6, .label = 34, .stand = {544, 300}, .on_spot = OnSpot::walk_anyway, .facing = Facing::right,
    .world = InWorld::sane,
    .lines = {{.pose = Pose::roid, .then = open_visitor_list}},
    .opens = &obj_docdoc,
}};

const Hotspot obj_littlewins{"obj_littlewins", {
    .id = 14, .label = 2, .stand = {480, 304}, .facing = Facing::left, .world = InWorld::sane,
    .lines = {{336, Pose::angry}, {337, Pose::unsure}},
}};

// The third look, at the coffee rings, goes once the coffee has gone over him.
const Hotspot obj_guarddesk{"obj_guarddesk", {
    .id = 10, .label = 93, .label_when = [] { return !pointer_on_grabber(); },
    .stand = {350, 365}, .facing = Facing::left,
    .world = InWorld::sane, .guard = [] { return !pointer_on_grabber(); },
    .gate = no_closeup,
    .lines = {{339, Pose::unsure}, {340, Pose::angry}},
    .cycles = {{[] { return global.kaffe < pickup_flag::given_up; },
                {{339, Pose::unsure}, {340, Pose::angry}, {341, Pose::roid}}}},
}};
// clang-format on

// The insane world

// A heap of entrails that heaves now and then.
class Entrails : public HotspotInstance {
public:
    // Starts unseen; step adds 0.1 a frame, so it takes ten frames to come up fully, well before
    // the first heave at 30.
    void created() override {
        HotspotInstance::created();
        alpha = 0;
        frame = 0;
        set_timer(heave, 30);
    }

    // The base class gets every timer number first, as it has timers of its own. A heave moves one
    // picture every 2 frames: with four pictures it shows 1, 2 and 3, then drops back to 0 and
    // rests for 30 or 60 frames.
    void on_timer(int number) override {
        HotspotInstance::on_timer(number);
        if (number != heave) return;
        if (!on_last_frame()) {
            frame += 1;
            return set_timer(heave, 2);
        }
        frame = 0;
        set_timer(heave, choose({30, 60}));
    }

    void step() override {
        HotspotInstance::step();
        rise(alpha, 0.1);
        // The larger depth draws farther back. With her at y 319 the heap gets -4, at 320 it gets
        // 3, so she passes behind it or in front of it.
        depth = player_parent_below(320) ? 3 : -4;
    }

private:
    // Own timers are numbered from first_own_timer upwards, clear of those that HotspotInstance
    // uses.
    static constexpr int heave = first_own_timer;
    static bool player_parent_below(int y) { return heroine_spot().y >= y; }
};

// The carcass on its hook, which twitches at every look.
class Carcass : public HotspotInstance {
public:
    // The timer is armed again after each picture but the last, so this stays true for the whole
    // run. The ready test of obj_bigmeat uses it to hold off another look until then.
    bool twitching() const { return timer_armed(twitch); }

    void on_timer(int number) override {
        HotspotInstance::on_timer(number);
        if (number != twitch) return;
        // True only at the start of a run, so the two sounds play once for each twitch and not at
        // every picture.
        if (frame == 0) {
            play_effect("snd_touchrope"_sound);
            play_effect("snd_stab"_sound);
        }
        // Back to the resting picture with no new timer, which is what ends the run.
        if (on_last_frame()) {
            frame = 0;
            return;
        }
        frame += 1;
        set_timer(twitch, 2);
    }

private:
    static constexpr int twitch = first_own_timer;
    // One frame after the look the first on_timer comes, and that carries the run on by itself.
    void examined() override { set_timer(twitch, 1); }
};

// A roast head, looking at her from wherever she is.
class PigsHead : public HotspotInstance {
public:
    // Compares her y with the head's own. When the two are equal neither test holds and the depth
    // stays as it was, so it does not flicker on the line.
    void step() override {
        HotspotInstance::step();
        const double her_y = heroine_spot().y;
        if (her_y > y) depth = 3;
        if (her_y < y) depth = -4;
    }
};

extern const Family<Carcass> obj_bigmeat;

// clang-format off
const Family<Entrails> obj_inalvorlarge{"obj_inalvorlarge", {
    .id = 60, .label = 116, .stand = {432, 324}, .facing = Facing::left, .world = InWorld::insane,
    .lines = {{197, Pose::startled}, {198, Pose::shun}, {199, Pose::angry}},
}};

// With no carcass in the room first() is null; that is tested before twitching is asked, and
// counts as ready.
const Family<Carcass> obj_bigmeat{"obj_bigmeat", {
    .id = 13, .label = 116, .stand = {464, 320}, .facing = Facing::left, .world = InWorld::insane,
    .ready = [] { return !obj_bigmeat.first() || !obj_bigmeat.first()->twitching(); },
    .lines = {{149, Pose::pickup}, {150, Pose::pickup}, {151, Pose::pickup}},
}};

const Family<PigsHead> obj_pigmanhead{"obj_pigmanhead", {
    .id = 100, .label = 106, .stand = {464, 336}, .facing = Facing::right, .world = InWorld::insane,
    .lines = {{221, Pose::unsure}, {315, Pose::angry}, {316, Pose::roid}},
}};
// clang-format on

const Object<> obj_docnumber{"obj_docnumber"};
const Object<> obj_guardchair{"obj_guardchair"};

const Sound buzzing = "snd_flies"_sound;
constexpr int cloud_of_flies = 20;

// Keeps no state of its own. What the room shows is worked out from the globals at every furnish,
// so the actions above need only set their flags.
class GuardRoom : public RoomController {
    void set_up() override { "snd_grandclock"_sound.stop(); }

    void furnish(bool insane) override {
        guard::furnish(insane);
        // Kept out of sane_things, because that loop would switch it on in the sane world even
        // when the grabber is not on the desk.
        obj_grabomatic.set_active(grabber_on_desk() && !insane);
        obj_officedoar.set(&Instance::frame, door_unlocked() ? 1 : 0);
        obj_guardkeysmall.set(&Instance::frame, global.officekey == office_key::held ? 1 : 0);

        // The size must match the list. An entry short would leave a null pointer at the end, and
        // the loop below would follow it.
        const std::array<const Type*, 8> sane_things{&obj_officedoar, &obj_docnumber,  &obj_chalkboard,
                                                     &obj_guarddesk,  &obj_docjournal, &obj_guardkeysmall,
                                                     &obj_littlewins, &obj_guardchair};
        for (const Type* sane_thing : sane_things) {
            sane_thing->set_active(!insane);
        }
        set_ceiling_lamps_active(!insane);
        // The flies are not in this list: they are created and removed below, not switched on and
        // off.
        const std::array<const Type*, 5> insane_things{&obj_inalvorlarge, &obj_hanginalvor, &obj_bigmeat,
                                                       &obj_pileoblod, &obj_pigmanhead};
        for (const Type* insane_thing : insane_things) {
            insane_thing->set_active(insane);
        }
        // No mosquitoes here: the meat has drawn the flies, a cloud of them.
        if (!insane) {
            obj_flies.remove_all();
            obj_cockroach.remove_all();
        } else if (!obj_flies.exists()) {
            // This runs at every furnish, so the exists test above is what keeps the cloud at
            // twenty; without it a second call would make forty. All start at the controller's own
            // position and are created through the plain Type.
            const Type& flies = obj_flies;
            for (int fly = 0; fly < cloud_of_flies; ++fly) flies.create(position());
        }
        insane ? loop_effect(buzzing) : buzzing.stop();
    }

    // Any one of the three is enough. The guard's scenes set hideall, and the visitor list counts
    // for as long as it exists.
    bool locks_walking() const override {
        return global.hideall == 1 || obj_docdoc.exists() || global.dialog > 0;
    }

    void leave() override {
        // furnish stops the buzzing only when called for the sane world, so leaving the room
        // insane needs this stop of its own.
        buzzing.stop();
        guard::leave();
    }
};

const Object<GuardRoom> obj_guardsave{"obj_guardsave"};
const GameRoom guardroom{"guardroom", obj_guardsave};

}  // namespace
}  // namespace vael
