/*
 * Two sights that last only while the world is insane: each checks at every step and goes at once
 * when it is sane. The first saves the game as he appears, turns his pictures by timer beside a
 * circle he creates, and ends by leaving her a thought. The second runs along a path and answers
 * as a hotspot. Each loops a sound for as long as it is there.
 */
#include "rooms/ward/corridor_apparitions.h"

#include "core/effect.h"
#include "core/music.h"
#include "core/save.h"
#include "core/story.h"
#include "engine/engine.h"
#include "hud/hotspot.h"
#include "player/heroine.h"
#include "text/message_line.h"

namespace vael {
namespace {

const Sound wheels = "snd_cogshop"_sound;
const Sound rattle = "snd_ch1_cattoy"_sound;

class ChalkCircle : public Effect {
public:
    void created() override { frame_speed = 0.4; }

    void step() override {
        // Checked here as well, since the watchman asks for the circle's removal only when his
        // pictures run out, not when sanity cuts him short.
        if (is_sane()) return remove();
        if (destroy) fade_away(*this, 0.1);
    }
};

const Object<ChalkCircle> obj_mrward_circle{"obj_mrward_circle",
                                            {.sprite = "spr_mrward_circle"_sprite, .depth = 6}};

class Watchman : public Instance {
public:
    static void expect_new() { obj_mrward_circle.expect_new(); }

    void created() override {
        move_to({360, 72});
        alpha = 0.8;
        obj_mrward_circle.create({356, 272});
        // Set before the save, so that the mark is already there when the game is written.
        global.firstward = 1;
        scrSave();
        play_effect("snd_wizardtransform"_sound);
        loop_effect(wheels);
        set_timer(0, 30);
    }

    void on_timer(int /*number*/) override {
        // Tested before the frame moves on, so the last picture also gets its three frames.
        if (on_last_frame()) return leave_her_wondering();
        frame += 1;
        set_timer(0, 3);
    }

    void step() override {
        if (is_sane()) remove();
    }

    // The wheels loop until stopped, so both ways out stop them.
    void removed() override { wheels.stop(); }
    void room_end() override { wheels.stop(); }

private:
    void leave_her_wondering() {
        request_removal(obj_mrward_circle);
        show_thought(121);
        put_item_away();
        global.clicked = global.examineswitch = global.combineswitch = global.combinewin = 0;
        remove();
    }
};

class CatToy : public HotspotInstance {
public:
    void created() override {
        HotspotInstance::created();
        frame_speed = 0.8;
        follow("cattoypath"_path, 3, PathEnd::go_on);
        rattle.set_gain(1);
        loop_effect(rattle);
    }

    void step() override {
        if (is_sane()) return remove();
        // Heading 180 gives 1 and heading 0 gives -1; exactly 90 or 270 also gives -1.
        scale_x = direction > 90 && direction < 270 ? 1 : -1;
        sort_with_heroine(*this);
        HotspotInstance::step();
    }

    void removed() override { rattle.stop(); }
    void room_end() override { rattle.stop(); }
};

const Object<Watchman> watchman{"obj_firstward", {.sprite = "spr_firstward"_sprite, .depth = 5}};

// clang-format off
const Family<CatToy> cat_toy{"obj_crazycattoy", {
    .label = 97, .arrival = Arrival::underfoot, .voice = Voice::insane,
    .lines = {{.row = 14, .pose = Pose::gugga, .pose_delay = 0},
              {.row = 13, .pose = Pose::smile, .pose_delay = 0},
              {.row = 12, .pose = Pose::pickup, .pose_delay = 0}},
    .repeat_frames = 5, .item_pose = Pose::angry,
}, {.sprite = "spr_crazycattoy"_sprite}};
// clang-format on

}  // namespace

const Type& obj_firstward = watchman;
const Type& obj_crazycattoy = cat_toy;

}  // namespace vael
