// The television room, where the blond boy eats at his table (blond_boy.cpp) and the set has not worked
// for years. Its window looks out over the grounds.

#include "conversations/blond_boy.h"
#include "core/critters.h"
#include "core/effect.h"
#include "core/items.h"
#include "core/music.h"
#include "core/room_controller.h"
#include "core/rooms.h"
#include "core/save.h"
#include "core/story.h"
#include "engine/random.h"
#include "hud/apparition.h"
#include "hud/hotspot.h"
#include "rooms/common/annie.h"
#include "rooms/common/blond_boy.h"
#include "rooms/game_room.h"

namespace vael {
namespace {

const Sound ticking = "snd_grandclock"_sound;

// clang-format off
const Hotspot obj_tvwindow{"obj_tvwindow", {
    .id = 6, .label = 2, .stand = {320, 300}, .item_within = 111, .on_spot = OnSpot::walk_anyway,
    .guard = [] { return global.clicked != 5; },
    .item_pose = Pose::stand,
    .exit = {.to = rooms::window5},
}};

const Hotspot obj_orvosfood{"obj_orvosfood", {
    .id = 15, .label = 41, .stand = {624, 330}, .facing = Facing::left,
    .lines = {{246, Pose::unsure}, {247, Pose::wonder}},
    .item_pose = Pose::none,
}};

const Hotspot obj_stopdoor{"obj_stopdoor", {
    .id = 16, .label = 44, .stand = {233, 300}, .facing = Facing::right,
    .lines = {{249, Pose::wonder}, {250, Pose::wonder}, {251, Pose::roid}},
    .items = {{item_hook, {424, Pose::pickup}},
              {item_officekey, {425, Pose::pickup}},
              {item_cellarkey, {425, Pose::pickup}}},
}};

const Hotspot obj_spilltmilk{"obj_spilltmilk", {
    .id = 17, .label = 45, .stand = {320, 336}, .facing = Facing::left,
    .lines = {{252, Pose::gugga}, {253, Pose::sad}, {254, Pose::unsure}},
}};

// A heron on a post, in watercolour. In the insane world something has clawed at it.
const Hotspot obj_paintbird{"obj_paintbird", {
    .id = 8, .label = 40, .stand = {704, 290}, .facing = Facing::left,
    .lines = {{96, Pose::smile}, {97, Pose::unsure}, {98, Pose::smile}},
    .insane_sprite = "spr_paintbird_clawed"_sprite,
}};

// The boy's shadow on the wall is taller than he is, and it is not eating.
const SlowApparition obj_blondboymonster{"obj_blondboymonster", {
    .id = 5, .label = 43, .stand = {624, 330}, .facing = Facing::left, .voice = Voice::insane,
    .lines = {{9, Pose::shun}, {10, Pose::unsure}, {11, Pose::sad}},
}};
// clang-format on

// Living entrails where the milk was spilt. They fade in, twitch, lie still a while and twitch again.
class Entrails : public HotspotInstance {
public:
    void created() override {
        HotspotInstance::created();
        frame = 0;
        alpha = 0;
        set_timer(twitch, 30);
    }

    void on_timer(int number) override {
        HotspotInstance::on_timer(number);
        if (number != twitch) return;
        if (on_last_frame()) {
            frame = 0;
            return set_timer(twitch, choose({30, 60}));
        }
        frame += 1;
        set_timer(twitch, 2);
    }

    void step() override {
        HotspotInstance::step();
        rise(alpha, 0.1);
    }

private:
    static constexpr int twitch = first_own_timer;
};

// clang-format off
const Family<Entrails> obj_inalvorbig{"obj_inalvorbig", {
    .id = 60, .label = 116, .stand = {320, 336}, .facing = Facing::left,
    .lines = {{196, Pose::startled}, {200, Pose::shun}, {201, Pose::angry}},
}};
// clang-format on

// The children who used to watch here. They are seen once, the first time the world turns.
class GhostChildren : public Instance {
public:
    void created() override {
        if (global.gkids > 0) return remove();
        alpha = 0;
    }

    void on_timer(int) override {
        alpha -= 0.1;
        if (alpha <= 0) return gone();
        set_timer(fade, 3);
    }

    void step() override {
        if (showing_ && !is_insane()) {
            alpha = 0;
            return gone();
        }
        if (!showing_ && is_insane()) {
            showing_ = true;
            alpha = 1;
            set_timer(fade, 60);
        }
    }

private:
    static constexpr int fade = 0;
    bool showing_ = false;

    void gone() {
        global.gkids = 1;
        remove();
    }
};
const Object<GhostChildren> obj_kitchenghosts{"obj_kitchenghosts"};

class TelevisionRoom : public RoomController {
    void furnish(bool insane) override {
        blond_boy::furnish(insane);
        annie::furnish(insane);
        obj_blondboymonster.set_active(insane);
        obj_inalvorbig.set_active(insane);
        keep_critters(insane, {.mosquitoes = 3, .cockroach = true});
    }

    // The first visit of a game opens on Annie, on her way out to the kitchen.
    void play_scenes() override {
        if (global.annie == annie_stage::unseen) {
            annie::walk_out({270, 366}, [] { return "anniepath1_1"_path; });
            global.annie = annie_stage::left_tv_room;
            scrSave();
        }
        is_sane() ? loop_effect(ticking) : ticking.stop();
    }

    bool locks_walking() const override { return blond_boy_talking(); }

    void leave() override {
        blond_boy::stop_eating_sound();
        ticking.stop();
    }
};

const Object<TelevisionRoom> obj_tvroomsave{"obj_tvroomsave"};
const GameRoom Tvroom{"Tvroom", obj_tvroomsave};

}  // namespace
}  // namespace vael
