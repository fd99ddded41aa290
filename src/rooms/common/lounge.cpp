// The lounge: the children's day room, with its toys, its clowns, the sleeping girl and the television
// that Robert watches through his paper. Robert is in robert.cpp, the television close up in television.cpp.

#include "conversations/robert.h"
#include "core/music.h"
#include "core/room_controller.h"
#include "core/rooms.h"
#include "core/save.h"
#include "core/story.h"
#include "hud/apparition.h"
#include "hud/hotspot.h"
#include "rooms/common/robert.h"
#include "rooms/common/television.h"
#include "rooms/game_room.h"
#include "text/message_line.h"

namespace vael {
namespace {

constexpr int rope_pace = 2;
constexpr int paper_id = 13;

bool no_choice_is_open() { return global.dialog == dialog_state::closed; }

// The robe belt, pink and plain on its hook, slides off as she tugs it.
class Rope : public Instance {
public:
    void created() override {
        if (global.hasrope > pickup_flag::untouched) remove();
    }

    void pull() { set_timer(next_image, 1); }

    void on_timer(int) override {
        if (!on_last_frame()) {
            if (!sounded_) play_effect("snd_pickup2"_sound);
            sounded_ = true;
            frame += 1;
            return set_timer(next_image, rope_pace);
        }
        global.hasrope = pickup_flag::taken;
        scrSave();
        global.hideinv = 0;
        show_thought(78);
        remove();
    }

private:
    static constexpr int next_image = 0;
    bool sounded_ = false;
};
const Object<Rope> obj_hangrope{"obj_hangrope"};

// The hanger sways whenever she touches it.
class Hanger : public HotspotInstance {
public:
    void on_timer(int number) override {
        HotspotInstance::on_timer(number);
        if (number != swing) return;
        if (on_last_frame()) {
            frame = 0;
            return;
        }
        frame += 1;
        set_timer(swing, rope_pace);
    }

protected:
    void examined() override { set_timer(swing, 1); }

private:
    static constexpr int swing = first_own_timer;
};

void tug_the_belt(HotspotInstance&) {
    obj_hangrope.each([](Rope& rope) { rope.pull(); });
}

bool rope_hangs() { return global.hasrope == pickup_flag::untouched; }

// Robert will not have his paper touched, until he has no more use for it.
void reach_for_paper(HotspotInstance& paper) {
    end_nowork_line();
    if (global.rowert == robert_state::not_asked || global.rowert == robert_state::wants_channel) {
        global.clicked = 0;
        global.hideall = 1;
        global.movable = 0;
        const bool first_time = global.rowert == robert_state::not_asked;
        global.rowerttalk = 1;
        scrSave();
        robert::turn_to_vael();
        if (first_time) return obj_tv_boy(robert_opening::hands_off, {120, 100}).counting_from(30).say();
        return obj_tv_boy(robert_opening::another_channel, {260, 100}).say();
    }
    if (global.rowert != robert_state::solved || global.paperpick != pickup_flag::untouched) return;
    global.clicked = 0;
    request_pose(Pose::pickup);
    pick_up({.flag = &global.paperpick, .delay = 5, .sound = "snd_pickup2"_sound, .thought = 397})(paper);
}

bool paper_lies_there() { return global.paperpick == pickup_flag::untouched && is_sane(); }

void switch_on_television(HotspotInstance&) { television_set::switch_on(); }

// clang-format off
const Hotspot obj_loungedoor{"obj_loungedoor", {
    .id = 1, .label = 20, .stand = {235, 304}, .on_spot = OnSpot::walk_anyway,
    .exit = {.to = rooms::middlecorr, .double_click = true, .with_item = true},
}};

const Hotspot obj_dollbox{"obj_dollbox", {
    .id = 2, .label = 83, .stand = {300, 304}, .facing = Facing::right,
    .lines = {{294, Pose::gugga}, {295, Pose::unsure}, {296, Pose::gugga}},
}};

// She sleeps through everything, with her blanket up to her nose.
const Hotspot obj_sleepchild{"obj_sleepchild", {
    .id = 3, .label = 81, .stand = {272, 336}, .facing = Facing::left,
    .sane   = {{288, Pose::gugga}, {289, Pose::pickup}, {290, Pose::gugga}},
    .insane = {{159, Pose::gugga}, {160, Pose::unsure}, {161, Pose::wonder}},
}};

const Hotspot obj_orvosgorilla{"obj_orvosgorilla", {
    .id = 4, .label = 82, .stand = {352, 376}, .facing = Facing::left,
    .lines = {{291, Pose::unsure}, {292, Pose::smile}, {293, Pose::gugga}},
}};

const Hotspot obj_actionmen{"obj_actionmen", {
    .id = 5, .label = 80, .stand = {480, 376}, .facing = Facing::right,
    .lines = {{285, Pose::bow}, {286, Pose::shun}, {287, Pose::gugga}},
}};

const Hotspot obj_paperboat{"obj_paperboat", {
    .id = 6, .label = 85, .stand = {590, 376}, .facing = Facing::right,
    .lines = {{300, Pose::gugga}, {301, Pose::wonder}, {302, Pose::shun}},
}};

const Hotspot obj_pinkofant{"obj_pinkofant", {
    .id = 7, .label = 84, .stand = {400, 296}, .facing = Facing::right,
    .lines = {{297, Pose::gugga}, {298, Pose::gugga}, {299, Pose::gugga}},
}};

// The clowns leave their frames when the world turns.
const Hotspot obj_clown2{"obj_clown2", {
    .id = 8, .label = 10, .stand = {390, 296}, .facing = Facing::right,
    .sane   = {{306, Pose::wonder}, {307, Pose::wonder}, {308, Pose::wonder}},
    .insane = {{184, Pose::wonder}, {185, Pose::wonder}, {186, Pose::wonder}},
    .insane_sprite = "spr_loungeclowngone2"_sprite,
}};

const Hotspot obj_clown1{"obj_clown1", {
    .id = 9, .label = 10, .stand = {448, 304}, .facing = Facing::right,
    .sane   = {{303, Pose::gugga}, {304, Pose::shun}, {305, Pose::startled}},
    .insane = {{184, Pose::gugga}, {185, Pose::shun}, {186, Pose::startled}},
    .insane_sprite = "spr_loungeclowngone1"_sprite,
}};

const Family<Hanger> obj_hangerrobe{"obj_hangerrobe", {
    .id = 10, .label = 79, .stand = {640, 336}, .facing = Facing::right,
    .lines = {{79, Pose::pickup}, {80, Pose::wonder}},
    .cycles = {{.when = rope_hangs, .lines = {{.pose = Pose::pickup, .then = tug_the_belt}}, .stays = true}},
}};

const Hotspot obj_tv{"obj_tv", {
    .id = 11, .label = 78, .stand = {608, 312}, .facing = Facing::left,
    .ready = [] { return !television_set::is_on(); },
    .lines = {{.then = switch_on_television}},
    .item_pose = Pose::pickup,
    .opens = &television_set::close_up,
}};

// The white sheet on the floor, well away from Robert and his stool.
const Hotspot obj_paperfloor{"obj_paperfloor", {
    .id = paper_id, .label = 58, .label_when = paper_lies_there, .stand = {400, 336}, .facing = Facing::right,
    .world = InWorld::sane, .guard = paper_lies_there,
    .lines = {{.then = reach_for_paper}},
}};

// A thin grey someone stands at the set, and watches whatever Robert watches.
const SlowApparition obj_tvumbraz{"obj_tvumbraz", {
    .id = 134, .label = 117, .labelled = Labelled::unless_closeup, .stand = {480, 350}, .facing = Facing::right,
    .gate = no_choice_is_open, .voice = Voice::insane,
    .lines = {{6, Pose::unsure}, {7, Pose::unsure}, {8, Pose::unsure}},
}};
// clang-format on

class Lounge : public RoomController {
    void set_up() override { "snd_grandclock"_sound.stop(); }

    void furnish(bool insane) override {
        obj_tvumbraz.set_active(insane);
        obj_sleepchild.set(&Instance::frame, insane ? 1 : 0);
        robert::furnish(insane);
    }

    void play_scenes() override {
        // While the pill takes hold she sleeps as she does in the sane world.
        if (global.insanemode == world_mode::switching) obj_sleepchild.set(&Instance::frame, 0);
        if (television_set::is_on()) return "snd_bgnoise"_sound.stop();
        loop_effect("snd_bgnoise"_sound);
    }

    bool locks_walking() const override { return global.hideall == 1; }

    void leave() override { "snd_bgnoise"_sound.stop(); }
};

const Object<Lounge> obj_loungesave{"obj_loungesave"};
const GameRoom lounge{"lounge", obj_loungesave};

}  // namespace
}  // namespace vael
