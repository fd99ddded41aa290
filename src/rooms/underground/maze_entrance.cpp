// The way into the maze: a gap in a wall of hedge. Once she steps into it there is no way back; a guard
// comes running behind her, too late.

#include "core/effect.h"
#include "core/fades.h"
#include "core/global.h"
#include "core/music.h"
#include "core/room_controller.h"
#include "engine/engine.h"
#include "hud/hotspot.h"
#include "player/heroine.h"
#include "player/tracker.h"
#include "rooms/game_room.h"
#include "rooms/underground/outside.h"

namespace vael {
namespace {

const Sound outside_music = "m_outside"_sound;
const Sound footsteps = "snd_vael_dirtstep"_sound;

constexpr int guard_comes = 3;
constexpr Rect stage{30, 14, 794, 440};  // as the drawing tears it out of the black

class MazeEntrance : public RoomController {
    void set_up() override {
        hide_purse_and_bottle();
        if (!outside_music.playing()) {
            outside_music.set_gain(global.musicvol);
            outside_music.loop();
        }
    }

    void before_first_save() override { face(Facing::left); }
    void on_room_timer(int number) override;
    void play_scenes() override { keep_between_worlds(); }
};

const Object<MazeEntrance> obj_mazesave{"obj_mazesave"};

// The guard who has followed her out, running to the gap when she has gone.
class LateGuard : public Instance {
public:
    static Traits traits() { return {.sprite = "spr_guard_walk"_sprite}; }

    // He comes out of the dark at the right edge of the stage.
    void created() override {
        const Point from{stage.right() - sprite.box().right(), 350};
        move_to(from);
        alpha = shown_on(stage, *this);
        set_timer(0, 60);
        follow(Path{{from, {670, 350}}}, 3);
        frame_speed = 0.8;
        depth = depth_on_her_floor(y);
    }

    void on_timer(int /*number*/) override { obj_longfadein.ensure(); }

    void step() override {
        alpha = shown_on(stage, *this);
        if (!on_path() && frame_speed != 0) {
            frame_speed = 0;
            frame = sprite.last_frame();
            footsteps.stop();
        }
        if (frame_speed != 0 && sound_on() && !footsteps.playing()) {
            footsteps.set_pitch(random_real(0.75, 0.84));
            footsteps.play();
        }
    }
};

const Object<LateGuard> obj_mazeguard{"obj_mazeguard"};

void MazeEntrance::on_room_timer(int number) {
    if (number == guard_comes) obj_mazeguard.create();
}

// She walks into the gap, growing smaller, and is gone.
class WalkingAway : public Instance {
public:
    static Traits traits() { return {.sprite = "spr_vael_walkaway"_sprite}; }

    void created() override {
        frame = 0;
        frame_speed = 0.6;
        speed_y = -1;
        set_timer(shrink, 4);
        set_timer(start_fading, 15);
    }

    void on_timer(int number) override {
        if (number == start_fading) fading_ = true;
        if (number == shrink && scale_x > 0.7) {
            scale_x -= 0.02;
            scale_y = scale_x;
            set_timer(shrink, 4);
        }
    }

    void step() override {
        if (!fading_) return;
        alpha -= 0.05;
        if (alpha > 0) return;
        remove();
        obj_mazesave.set_timer(guard_comes, 30);
    }

private:
    enum Timer { shrink, start_fading = 7 };
    bool fading_ = false;
};

const Object<WalkingAway> obj_mazevaelbye{"obj_mazevaelbye"};

// Whatever form she is in when she arrives, walking, standing or fidgeting, she walks on into the maze.
void walk_into_the_maze(HotspotInstance& /*gap*/) {
    global.hideall = 1;
    const Instance* her = heroine.first();
    if (!her) return;
    Instance& leaving = obj_mazevaelbye.create(her->position());
    leaving.scale_x = her->scale_x;
    leaving.scale_y = std::abs(her->scale_y);
    leaving.depth = her->depth;
    heroine.remove_all();
}

// clang-format off
const Hotspot obj_clickmaze{"obj_clickmaze", {
    .id = 1, .label = 20, .stand = {384, 340}, .eye = Point{384, 240},
    .lines = {{.then = walk_into_the_maze, .pose_delay = 0}},
    .deaf_to_items = true,
}};
// clang-format on

// Thimble's mouse, rattling into the maze ahead of her.
class RunawayToy : public Instance {
public:
    static Traits traits() { return {.sprite = "spr_crazycattoy"_sprite}; }

    void created() override {
        frame_speed = 0.8;
        follow("cattoypath2"_path, 4.5);
        set_scale(0.9);
        alpha = shown_on(stage, *this);
        if (sound_on()) rattle.set_gain(1);
    }

    void step() override {
        depth = depth_on_her_floor(y);
        if (sound_on() && !rattle.playing()) rattle.loop();
        if (on_path()) {
            alpha = shown_on(stage, *this);
            return;
        }
        if (alpha > 0) alpha -= 0.1;
        if (alpha > 0) return;
        remove();
        if (sound_on()) rattle.fade_to(0, 2000);
    }
};

const Object<RunawayToy> obj_crazycattoy2{"obj_crazycattoy2"};

const GameRoom mazebye{"mazebye", obj_mazesave, {&obj_crazycattoy2}};

}  // namespace
}  // namespace vael
