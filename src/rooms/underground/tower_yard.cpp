// The tower yard behind the house: the old water tower in its fence, ghosts drifting over the gravel, and
// the way on to the maze on the left.

#include <algorithm>

#include "core/effect.h"
#include "core/global.h"
#include "core/music.h"
#include "core/room_controller.h"
#include "core/shakes.h"
#include "core/story.h"
#include "engine/engine.h"
#include "hud/hotspot.h"
#include "player/heroine.h"
#include "player/tracker.h"
#include "rooms/game_room.h"
#include "rooms/underground/outside.h"

namespace vael {
namespace {

constexpr Rect stage{30, 14, 794, 440};  // as the drawing tears it out of the black
constexpr double veil = 0.3;             // the most a ghost shows of itself before her while she speaks

// clang-format off
const Hotspot obj_td{"obj_td", {
    .id = 10, .label = 1, .label_when = [] { return global.use == 0; },
    .stand = {464, 362}, .facing = Facing::right, .eye = Point{572, 96},
    .lines = {{179, Pose::unsure}, {180, Pose::gugga}, {181, Pose::unsure}, {182, Pose::gugga}},
    .item_pose = Pose::gugga, .item_facing = Facing::left,
}};
// clang-format on

// Children who were here before her, or what is left of them: they drift across the yard, and whoever
// leaves at one side comes back somewhere else.
struct GhostLook {
    bool mirrored_going_right;
};

class Ghost : public Member<GhostLook> {
public:
    void created() override {
        speed_x = choose({1.0, -1.0});
        alpha = 0;
        phase_ = Phase::appearing;
        set_timer(brighten, choose({15, 30}));
        x = random_int(0, static_cast<int>(room_size().x));
        y = choose({320, 330, 340, 350, 360, 370, 380});
        depth = depth_on_her_floor(y);
    }

    void on_timer(int number) override {
        phase_ = number == brighten ? Phase::brightening : Phase::dimming;
        set_timer(number == brighten ? dim : brighten, choose({15, 30}));
    }

    void step() override {
        if (phase_ == Phase::appearing) alpha += 0.02;
        if (phase_ == Phase::brightening && alpha < 1) alpha += 0.02;
        if (phase_ == Phase::dimming && alpha > 0.5) alpha -= 0.02;
        alpha = std::min(static_cast<double>(alpha), shown_on(stage, *this));  // into the dark at the edges
        // Nearer her or further than she is, as she stands now, not as she stood when it came.
        depth = depth_on_her_floor(y);
        // While she speaks, one that drifts before her thins to a veil, so that she is never hidden.
        if (global.message > 0 && depth < Heroine::standing_depth && distance_to_heroine(*this) == 0) {
            const double shown = alpha;
            alpha = std::max(std::min(shown, veil), shown - 0.05);
        }
        if (x < -64 || x > 890) {
            remove();
            type().create();
            return;
        }
        const bool right = speed_x > 0;
        scale_x = right == record().mirrored_going_right ? -1 : 1;
    }

private:
    enum Timer { brighten, dim };
    enum class Phase { appearing, brightening, dimming };
    Phase phase_ = Phase::appearing;
};

const Family<Ghost> obj_tdghost1{"obj_tdghost1", {false}, {.sprite = "spr_tdghost1"_sprite}};
const Family<Ghost> obj_tdghost2{"obj_tdghost2", {true}, {.sprite = "spr_tdghost2"_sprite}};
const Family<Ghost> obj_tdghost3{"obj_tdghost3", {true}, {.sprite = "spr_tdghost3"_sprite}};

// Thimble's wind-up mouse, rattling across the gravel on its own.
class CatToy : public Instance {
public:
    static Traits traits() { return {.sprite = "spr_crazycattoy"_sprite}; }

    void created() override {
        if (sound_on()) rattle.set_gain(1);
        frame_speed = 1;
        set_timer(0, 1);
        follow("yellowcattoypath2"_path, 4);
        end_step();
    }

    void on_timer(int /*number*/) override {
        if (sound_on() && !rattle.playing()) rattle.loop();
    }

    void step() override {
        depth = depth_on_her_floor(y);
        if (path_position < 0.99) return;
        remove();
        if (sound_on()) rattle.fade_to(0, 2000);
    }

    // Into the dark at the edge of the stage, once it has moved.
    void end_step() override { alpha = shown_on(stage, *this); }
};

const Object<CatToy> obj_g_cattoy{"obj_g_cattoy"};

class TowerYard : public RoomController {
    void set_up() override {
        reseed_random();
        hide_purse_and_bottle();
    }

    void play_scenes() override { keep_between_worlds(); }
};

const Object<TowerYard> obj_tdsave{"obj_tdsave"};
const GameRoom towerdefense{
    "towerdefense", obj_tdsave, {&obj_tdghost1, &obj_tdghost2, &obj_tdghost3, &obj_g_cattoy}};

}  // namespace
}  // namespace vael
