// The ward's corridor: three doors, a window, and the stairs at which the old nurse stops her once.

#include "conversations/corridors.h"
#include "core/dressing.h"
#include "core/effect.h"
#include "core/fades.h"
#include "core/music.h"
#include "core/room_controller.h"
#include "core/rooms.h"
#include "core/save.h"
#include "core/story.h"
#include "engine/engine.h"
#include "hud/hotspot.h"
#include "hud/marker.h"
#include "player/walking.h"
#include "rooms/game_room.h"
#include "rooms/ward/corridor_apparitions.h"
#include "text/message_line.h"

namespace vael {

// The old nurse

namespace {

using namespace beat;

constexpr double nurse_size = 0.8;
constexpr double nurse_pace = 2;
constexpr double nurse_fade = 0.05;

// The standing poses use this too. Off her path it hands false to footsteps(), so her steps are
// heard only while she walks.
void tread(Figure& nurse) {
    sort_with_heroine(nurse);
    footsteps("snd_nursestep"_sound, nurse.on_path());
}

// entercorr sets her alpha to 0 in its first beat; at 0.05 a frame she is in full view after about
// 20 frames.
void come_out_of_the_dark(Figure& nurse) {
    rise(nurse.alpha, nurse_fade);
    tread(nurse);
}

// She begins to fade a second after she has turned away.
void go_back_down(Figure& nurse) {
    // 30 frames at 2 a frame make 60 of path. path_position is a fraction of the path, so it is
    // multiplied by the length first: on a path of 240 the fade would begin at 0.25. Losing 0.05 a
    // frame, she is gone 20 frames later, some 40 further on.
    constexpr double in_full_view = 30 * nurse_pace;
    if (nurse.path_position * "oldnursepath2_4"_path.length() > in_full_view) nurse.alpha -= nurse_fade;
    tread(nurse);
}

// Runs as the last beat of her entrance, so the talk starts only when she has reached the end of
// her path.
void stop_vael(Figure& nurse) {
    nurse.change_into(obj_oldnurse_blinkcorr);
    face(Facing::left);
    start_talk_at_stairs();
}

const Person obj_oldnurse_entercorr{
    "obj_oldnurse_entercorr",
    {.at = Point{132, 352},
     .scale = nurse_size,
     .beats = {act([](Figure& nurse) { nurse.alpha = 0; }), cycle(0.6),
               walk([] { return "oldnursepath2_3"_path; }, nurse_pace), act(stop_vael)},
     .each_frame = come_out_of_the_dark},
    {.parent = &corridor_old_nurse, .sprite = "spr_oldnurse_plodding"_sprite}};

}  // namespace

// This and the poses below stand outside the unnamed namespace, so code in other files can change
// her pose or ask for her through the parent.
const Object<Figure> corridor_old_nurse{"corridor_old_nurse", {.abstract = true}};

const Person obj_oldnurse_blinkcorr{
    "obj_oldnurse_blinkcorr",
    {.scale = nurse_size, .beats = {rest({90, 150}), forward(2), show(0), again()}, .each_frame = tread},
    {.parent = &corridor_old_nurse, .sprite = "spr_oldnurse_standblink"_sprite}};

const Person obj_oldnurse_talkcorr{
    "obj_oldnurse_talkcorr",
    {.scale = nurse_size, .beats = {forward(4), become(obj_oldnurse_blinkcorr)}, .each_frame = tread},
    {.parent = &corridor_old_nurse, .sprite = "spr_oldnurse_talkvael"_sprite}};

// The path has to be longer than her fade needs, since vanish() takes her away as soon as it ends.
const Person obj_oldnurse_walkcorr{
    "obj_oldnurse_walkcorr",
    {.scale = nurse_size,
     .mirrored = true,
     .beats = {cycle(0.6), walk([] { return "oldnursepath2_4"_path; }, nurse_pace), vanish()},
     .each_frame = go_back_down},
    {.parent = &corridor_old_nurse, .sprite = "spr_oldnurse_plodding"_sprite}};

void send_vael_to_bed() {
    // The room's locks_walking() reads this flag, so the player cannot walk her elsewhere during
    // the scripted walk.
    global.hideall = 1;
    request_scripted_walk({.path = "vaelforcewalk1_0"_path});
    obj_longfadein.ensure();
}

namespace {

// The stairs

void start_down(Heroine& vael) {
    global.stoppedmoving = 1;
    end_marker();
    vael.frame = 0;
    vael.frame_speed = 0.6;
    vael.set_scale(0.89);
    // The path starts wherever she stands, so she does not jump, and runs 96 to the left. At 3.5 a
    // frame that takes about 27 frames, but she loses 0.1 of her alpha each frame and is out of
    // sight after 10, some 35 along.
    vael.follow(Path{{vael.position(), vael.position() - Point{96, 0}}}, 3.5);
    play_effect("snd_walkupstairs"_sound, 0.9, 1);
}

// Walks into the stairwell and is gone.
const HeroineForm obj_vaeltoentry{"obj_vaeltoentry",
                                  {.created = start_down, .step = [](Heroine& vael) { vael.alpha -= 0.1; }},
                                  {.sprite = "spr_vael_walk"_sprite}};

// The exit's own way out, in place of an ordinary walk to the door. The heroine changes form last,
// once the destination and her facing are set.
void walk_downstairs(HotspotInstance& /*stairs*/) {
    end_nowork_line();
    global.hideall = 1;
    face(Facing::left);
    walk_out_to(rooms::entryhall);
    heroine.change_all_into(obj_vaeltoentry);
}

// The first press brings the old nurse up them.
class Stairs : public HotspotInstance {
public:
    // The order of the corridor_nurse values matters: from back_in_room on, the stairs act as an
    // ordinary exit. Before that a press calls the nurse if she has not been met and nothing else
    // is going on; otherwise it is swallowed. back_in_room is set when Vael's room is next entered
    // after sent_back, so the stairs stay shut until she has gone there.
    void press() override {
        if (global.corrnurse >= corridor_nurse::back_in_room) return HotspotInstance::press();
        const bool free = is_sane() && global.hideinv == 1 && global.hideall == 0;
        if (free && global.corrnurse == corridor_nurse::not_met) call_nurse();
    }

private:
    static void call_nurse() {
        // hideall also makes `free` false in press(), so pressing again while the nurse is on her
        // way does not bring a second one.
        global.stoppedmoving = global.hideall = 1;
        global.waypoint = 0;
        end_marker();
        // She is walked to x 320 at the same height as the nurse's entrance at x 132, facing left,
        // towards her.
        request_scripted_walk({.goal = Point{320, 352}, .facing = Facing::left});
        obj_oldnurse_entercorr.create();
        scrSave();
    }
};

// Gate for the doors to the other patients' rooms: they take no press while a close-up has the
// focus.
bool no_closeup() { return global.focus == focus_state::none; }
void rattle(HotspotInstance& /*fence*/) { play_effect("snd_lockfence"_sound); }

// clang-format off
const Family<Stairs> obj_vaelstairdown{"obj_vaelstairdown", {
    .id = 4, .label = 29, .stand = {208, 360}, .on_spot = OnSpot::walk_anyway, .facing = Facing::left,
    .eye_drop = 80, .world = InWorld::sane, .item_pose = Pose::wonder,
    .exit = {.to = rooms::entryhall, .double_click = true, .walk_out = walk_downstairs},
}};

// The fence that bars them in the insane world.
const Hotspot obj_vaelmadstngs{"obj_vaelmadstngs", {
    .id = 6, .label = 36, .stand = {208, 348}, .facing = Facing::left,
    .lines = {{191, Pose::doorside, rattle}},
    .refusals = Refusals::lock, .item_pose = Pose::roid,
}};

// The other ways out

const Hotspot obj_wcdoor{"obj_wcdoor", {
    .id = 3, .label = 20, .stand = {290, 312}, .on_spot = OnSpot::walk_anyway, .facing = Facing::left,
    .item_pose = Pose::angry, .exit = {.to = rooms::Toilet, .double_click = true},
}};

const Hotspot obj_vaelcorridorwin{"obj_vaelcorridorwin", {
    .id = 5, .label = 2, .stand = {376, 300}, .on_spot = OnSpot::walk_anyway, .facing = Facing::right,
    .eye_drop = 64, .item_pose = Pose::angry, .exit = {.to = rooms::window4},
}};

// To Phil's room.
const Hotspot obj_vaelcordor{"obj_vaelcordor", {
    .id = 2, .label = 20, .stand = {640, 368}, .on_spot = OnSpot::walk_anyway, .gate = no_closeup,
    .exit = {.to = rooms::Deerroom, .double_click = true, .with_item = true},
}};

const Hotspot obj_naticordor{"obj_naticordor", {
    .id = 1, .label = 20, .stand = {544, 304}, .on_spot = OnSpot::walk_anyway, .gate = no_closeup,
    .exit = {.to = rooms::natiroom, .double_click = true, .with_item = true},
}};
// clang-format on

const Object<> obj_red_dad{"obj_red_dad"};
const Object<> obj_red_mom{"obj_red_mom"};

// Sets out what each world has in the corridor and holds her still whenever global.hideall is 1.
class WardCorridor : public RoomController {
    void furnish(bool insane) override {
        obj_vaelmadstngs.set_active(insane);
        obj_red_dad.set_active(insane);
        obj_red_mom.set_active(insane);

        if (!insane) {
            // Being sane resets the flag, so the next turn of the world may bring the cat toy.
            watchman_came_ = false;
        } else if (global.firstward == 0) {
            // global.firstward may change while the world is still insane. The flag remembers who
            // came this time, so the toy does not turn up beside him halfway through.
            watchman_came_ = true;
            obj_firstward.create();
        } else if (!watchman_came_) {
            obj_crazycattoy.ensure();
        }
    }

    // What the other world brings here is made as it comes, so it says what it will show while that is at
    // hand.
    void play_scenes() override {
        // Only in the time before the world has fully turned. The choice below has to match the
        // one in furnish(), or the wrong arrival is announced.
        if (!other_world_at_hand() || is_insane()) return;
        global.firstward == 0 ? obj_firstward.expect_new() : obj_crazycattoy.expect_new();
    }

    // The same flag is raised by the nurse's call, the walk to bed and the way downstairs, so each
    // of them stops the player's walking without a lock of its own.
    bool locks_walking() const override { return global.hideall == 1; }

    bool watchman_came_ = false;  // since the world was last sane; the cat toy keeps away from him
};

const Object<WardCorridor> obj_vaelcorrsave{"obj_vaelcorrsave"};
const GameRoom vaelcorridor{"vaelcorridor", obj_vaelcorrsave};

}  // namespace
}  // namespace vael
