// The yard before the front door, the first air outside the house. The guard catches up with her on the
// drive and has one thing to say; then Gorrow takes his head, fills the night and speaks to her, until
// Thimble's mouse rattles past and he is gone. Only then does the eye lead on, to the tower yard.

#include <algorithm>
#include <array>

#include "conversations/guard.h"
#include "core/ambience.h"
#include "core/effect.h"
#include "core/fades.h"
#include "core/fog.h"
#include "core/global.h"
#include "core/layers.h"
#include "core/music.h"
#include "core/return_menu.h"
#include "core/room_controller.h"
#include "core/rooms.h"
#include "core/shakes.h"
#include "core/story.h"
#include "dialogue/person.h"
#include "engine/engine.h"
#include "hud/hud_piece.h"
#include "player/forms.h"
#include "player/heroine.h"
#include "player/tracker.h"
#include "player/walking.h"
#include "rooms/game_room.h"
#include "rooms/underground/outside.h"
#include "text/message_line.h"

namespace vael {

namespace {

using namespace beat;

const Sound outside_music = "m_outside"_sound;
const Sound rumble = "snd_gorrowBg"_sound;

// Where the guard comes for her: once she is this far down the drive.
constexpr double guard_line_x = 334;
// Where the eye sends her before he has come, and where she gets up after.
constexpr Point towards_the_gate{320, 370};
constexpr Point where_she_lies{442, 386};

// The scene, as far as it has got (the controller's `guard`). It lives in the controller, so it starts
// again at every entry.
namespace yard_scene {
constexpr int before = 0;        // the eye sends her towards the gate
constexpr int guard_comes = 1;   // he walks up and threatens her
constexpr int threat_heard = 2;  // the player has closed his line
constexpr int head_off = 10;     // Gorrow has been let in; the eye leads to the tower yard
constexpr int eye_id = 1;        // the pending click of the eye's walk
}  // namespace yard_scene

int scene_state();

class Opening;
class CatToy;
extern const Object<Opening> obj_gorrowoutside;
extern const Object<CatToy> spr_y_cattoy;
extern const HeroineForm obj_y_vaelgetup;

void bring_the_guard(Pose her_pose);

constexpr Rect stage{20, 14, 814, 440};  // as the drawing tears it out of the black

// The room

class Yard : public RoomController {
public:
    Yard() : RoomController({.first_save = 1}) {}

    int guard = yard_scene::before;

    void set_up() override {
        reseed_random();
        guard = yard_scene::before;
        hide_purse_and_bottle();
        obj_longfade.create();
        if (sound_on()) {
            siren.set_gain(0.5);
            siren.loop();
        }
        global.insanemode = world_mode::switching;
    }

    void before_first_save() override {
        if (sound_on() && !siren.playing()) siren.loop();
    }

    void on_room_timer(int number) override {
        if (number == pose_timer) request_pose(pose_);
        if (number == head_off_timer) head_off_ordered = true;
    }

    void play_scenes() override {
        const Instance* walking = obj_player.first();
        if (walking && walking->x < guard_line_x && guard == yard_scene::before) {
            stop_walking();
            global.stoppedmoving = 1;
            global.movable = 0;
            global.hideall = 1;
            bring_the_guard(Pose::shun);
        }
        if (guard == yard_scene::threat_heard) {
            guard = yard_scene::head_off;
            set_timer(head_off_timer, 1);
        }
        hide_purse_and_bottle();
        if (obj_vibrate.exists()) request_removal(obj_vibrate);
    }

    // Her pose, a frame after whatever asked for it.
    void pose_next_frame(Pose pose) {
        pose_ = pose;
        set_timer(pose_timer, 1);
    }

    bool head_off_ordered = false;

private:
    enum Timer { pose_timer = 1, head_off_timer };
    Pose pose_ = Pose::none;
};

const Object<Yard> obj_outyellosave{"obj_outyellosave"};

int scene_state() { return obj_outyellosave.get(&Yard::guard); }

// The eye

// Like the HUD's arrows, it slides away for a scene; it is shown only once the way on is open. Before the
// guard has come it sends her down the drive towards the gate; after the scene it leads to the tower yard.
class YardEye : public Instance {
public:
    static constexpr double rest_x = 20;
    static constexpr double hidden_x = -70;
    static constexpr double slide = 8;

    static Traits traits() { return {.sprite = "spr_eye_left"_sprite, .depth = layer::hud}; }

    void created() override {
        move_to({rest_x, 208});
        set_scale(0.8);
    }

    void on_timer(int /*number*/) override {
        hand_over(towards_the_gate);
        target_ = towards_the_gate;
    }

    void press() override {
        if (obj_returnmenu.exists()) return;
        // Nothing leads anywhere while the scene holds the screen, however far it has got.
        if (global.hideall == 1) return;
        if (scene_state() == yard_scene::before) {
            global.clicked = yard_scene::eye_id;
            global.waypoint = 0;
            drop_walk_marker(towards_the_gate);
            set_timer(0, 1);
        } else if (scene_state() == yard_scene::head_off) {
            go_to(rooms::towerdefense);
        }
    }

    void step() override {
        if ((hud_sent_away() || inventory_open()) && x > hidden_x) {
            x -= slide;
        } else if (hud_may_return() && x < rest_x) {
            x += slide;
        }
        if (scene_state() != yard_scene::before || global.clicked != yard_scene::eye_id || !target_) return;
        if (global.stoppedmoving != 1 || heroine_spot() != *target_) return;
        global.clicked = 0;
        global.movable = 0;
        global.hideall = 1;
        bring_the_guard(Pose::scared);
    }

private:
    std::optional<Point> target_;
};

const Object<YardEye> obj_outeye{"obj_outeye"};

// The guard

const Object<Figure> outguard{"outguard", {.abstract = true}};

Traits guard_pose(Sprite sprite) { return {.parent = &outguard, .sprite = sprite}; }

// On the drive, to her right: in front of the room's things, behind her.
void on_the_drive(Figure& guard) { guard.depth = Heroine::standing_depth + 1; }

void comes_out_of_the_door(Figure& guard) {
    guard.alpha = 0;
    global.hideall = 1;
    global.movable = 0;
    face(Facing::right);
    play_effect("snd_vael_dirtstep"_sound);
}

void threatens(Figure&) {
    obj_guard_speak(guard_opening::caught_outside).say();
    face(Facing::right);
}

extern const Person obj_guard_angrytalk, obj_guard_headoff, obj_guard_headoff2;

constexpr double guard_scale = 0.9;

// clang-format off
const Person obj_outguard_walk{"obj_outguard_walk", {
    .at = Point{656, 265}, .scale = guard_scale, .mirrored = true,
    .beats = {act(comes_out_of_the_door), cycle(0.8), walk([] { return "outguardpath"_path; }, 4), cycle(0),
              show(0), become(obj_guard_angrytalk)},
    .each_frame = [](Figure& guard) { on_the_drive(guard); rise(guard.alpha, 0.1); },
}, guard_pose("spr_guard_yardwalk"_sprite)};

// He shakes his fist while he shouts, and stays so until the player has heard him out.
const Person obj_guard_angrytalk{"obj_guard_angrytalk", {
    .scale = guard_scale, .mirrored = true,
    .beats = {act(threatens), rest(2), forward(2),
              until([](Figure&) { return obj_outyellosave.get(&Yard::head_off_ordered); }), rest(30),
              become(obj_guard_headoff)},
    .each_frame = on_the_drive,
}, guard_pose("spr_guard_angrytalk"_sprite)};

void the_cold_comes(Figure&) {
    obj_icecube.create().gugga = true;
    obj_dimgrund2.create();
    obj_dimgrund3.create();
    obj_dim2.create();
    request_pose(Pose::startled);
    // His night fills the screen in some two seconds, with him and her in it: each picture larger than the
    // screen or nearly, decoded ahead. The night turns through all its frames as it first shows, each after
    // the first held as the strokes in which it differs, and so made ready ahead too.
    const Sprite night = "spr_y_outbgloop"_sprite;
    for (int frame = 0; frame <= night.last_frame(); ++frame) expect_sprite(night, frame);
    for (const Sprite figure : {"spr_y_outgorrow"_sprite, "spr_y_outvaelzet"_sprite}) expect_sprite(figure);
}

// Up, and held up for a moment; then torn.
const Person obj_guard_headoff{"obj_guard_headoff", {
    .scale = guard_scale, .mirrored = true,
    .beats = {act(the_cold_comes), forward(2, 15), rest(10), forward(2), rest(2), become(obj_guard_headoff2)},
    .on_reaching = {{17, sound("snd_deerheadoff"_sound)}},
    .each_frame = on_the_drive,
}, guard_pose("spr_guard_headoff"_sprite)};

const Person obj_guard_headoff2{"obj_guard_headoff2", {
    .scale = guard_scale, .mirrored = true,
    .beats = {forward(3), rest(13), act([](Figure& guard) { obj_gorrowoutside.create(guard.position()); }),
              vanish()},
    .on_reaching = {{4, sound("snd_ch1_vaelfaint"_sound)}},
    .each_frame = on_the_drive,
}, guard_pose("spr_guard_headoff2"_sprite)};
// clang-format on

void bring_the_guard(Pose her_pose) {
    obj_outyellosave.each([](Yard& yard) { yard.guard = yard_scene::guard_comes; });
    face(Facing::right);
    obj_outguard_walk.create();
    obj_outyellosave.each([her_pose](Yard& yard) { yard.pose_next_frame(her_pose); });
}

// The apparition

// The night, gone wrong, behind him.
class Void : public Instance {
public:
    static Traits traits() { return {.sprite = "spr_y_outbgloop"_sprite, .depth = layer::fog - 10}; }
    void created() override;
};

const Object<Void> obj_y_outbgloop{"obj_y_outbgloop"};

// Vael, as he sees her: stepped by him, never on her own. Like his night, her picture fills the view.
class HerInTheVision : public Instance {
public:
    static Traits traits() { return {.sprite = "spr_y_outvaelzet"_sprite, .depth = layer::fog - 11}; }

    void created() override {
        frame = frame_speed = 0;
        expect_next_picture();
    }

    void run_to(int image, int after) {
        target_ = image;
        set_timer(0, after);
        if (frame < target_) expect_next_picture();
    }

    void on_timer(int /*number*/) override {
        if (frame >= target_) return;
        frame += 1;
        if (frame == 14) play_effect("snd_ch1_vaelfaint"_sound);
        set_timer(0, pace);
        if (frame < target_) expect_next_picture();
    }

    // Each of her pictures is said as the one before it shows, as his are: left to the painter's guesses,
    // which give way to his pictures and the night, each was decoded three times over, and the last time on
    // the spot.
    void expect_next_picture() const {
        if (frame < sprite.last_frame()) expect_sprite(sprite, frame + 1);
    }

    static constexpr int pace = 4;

private:
    int target_ = 0;
};

const Object<HerInTheVision> obj_y_outvaelzet{"obj_y_outvaelzet"};

void with_her_in_the_vision(const std::function<void(HerInTheVision&)>& action) {
    obj_y_outvaelzet.each(action);
}

// Vael herself, out of sight while he has the night, whatever form the fright left her in.
void hide_her_at(Point spot) {
    if (Instance* vael = heroine.first()) {
        vael->alpha = 0;
        vael->move_to(spot);
    }
}

void flash_the_night() { flash(); }

void chill_seen(bool seen);
void expect_the_chill();

// Gorrow, close: three runs of pictures, with the insane world's two lines between them.
class Monster : public Instance {
public:
    static constexpr int pace = 4;
    static constexpr int first_stop = 7;
    static constexpr int second_stop = 32;

    static Traits traits() { return {.sprite = "spr_y_outgorrow"_sprite, .depth = layer::fog - 12}; }

    void created() override {
        frame = frame_speed = 0;
        if (sound_on()) {
            play_effect("snd_explosion"_sound);
            rumble.loop();
            play_effect("snd_gorrowBang"_sound);
            start_insane_ambience();
        }
        target_ = first_stop;
        expect_next_picture();
        set_timer(picture_timer, 2);
    }

    void on_timer(int /*number*/) override { next_picture(); }

private:
    static constexpr int picture_timer = 0;

    void next_picture() {
        if (frame < target_) {
            leaving(static_cast<int>(frame));
            frame += 1;
            expect_next_picture();
            return set_timer(picture_timer, pace);
        }
        run_over();
    }

    // Each of his pictures is a million pixels at full HD, and fits beside the night only as the one before
    // it goes: the next is said as he steps to this one.
    void expect_next_picture() const {
        if (frame < sprite.last_frame()) expect_sprite(sprite, frame + 1);
    }

    void leaving(int image) {
        // Her picture that his next but one brings her back to.
        if (image == 17) expect_sprite("spr_y_outvaelzet"_sprite, 10);
        if (image == 10) with_her_in_the_vision([](HerInTheVision& her) { her.run_to(9, 4); });
        if (image == 18) {
            with_her_in_the_vision([](HerInTheVision& her) {
                her.frame = 10;
                her.run_to(her.sprite.last_frame(), 5);
            });
        }
    }

    void run_over() {
        if (target_ == first_stop) {
            with_her_in_the_vision([](HerInTheVision& her) { her.run_to(4, 1); });
            show_insane_line(21);
            target_ = second_stop;
            expect_next_picture();
            return set_timer(picture_timer, 130);
        }
        if (target_ == second_stop) {
            if (Instance* vael = heroine.first()) vael->change_into(obj_y_vaelgetup);
            show_insane_line(35);
            spr_y_cattoy.create({688, 252});
            target_ = sprite.last_frame();
            // The yard that his night hides, whose pictures have long been let go of, shows again when he
            // vanishes, some four seconds from now, and the fog and the ice with it, which are hidden till
            // then.
            expect_room();
            expect_the_chill();
            expect_next_picture();
            return set_timer(picture_timer, 90);
        }
        vanish();
    }

    void vanish();

    int target_ = 0;
};

const Object<Monster> obj_y_outgorrow{"obj_y_outgorrow"};

// The fog drifts on unseen behind his night, and the icy tint would barely show over it; both would cost
// their painting in every frame.
const std::array<const Type*, 4> the_chill{&obj_dimgrund2, &obj_dimgrund3, &obj_dim2, &obj_icecube};

void chill_seen(bool seen) {
    for (const Type* chill : the_chill) {
        for (Instance* piece : chill->all()) piece->visible = seen;
    }
}

void expect_the_chill() {
    for (const Type* chill : the_chill) {
        for (const Instance* piece : chill->all()) expect_sprite(piece->sprite, piece->frame);
    }
}

void Void::created() {
    chill_seen(false);
    frame_speed = 0.5;
    obj_y_outvaelzet.create({0, 0});
    obj_y_outgorrow.create({0, 0});
}

void Monster::vanish() {
    if (sound_on()) {
        siren.loop();
        play_effect("snd_explosion"_sound);
    }
    rumble.stop();
    remove();
    flash_the_night();
    obj_y_outbgloop.remove_all();
    obj_y_outvaelzet.remove_all();
    request_removal(obj_twinbrate);
    if (Instance* vael = heroine.first()) vael->alpha = 1;
    chill_seen(true);
    lift_fog();
}

// Where the guard's head came off, the night opens.
class Opening : public Instance {
public:
    void created() override {
        global.insanemode = world_mode::switching;
        flash_the_night();
        obj_twinbrate.create().shake = Tremor::Phase::shaking;
        obj_y_outbgloop.create({0, 0});
        hide_her_at(where_she_lies);
        siren.stop();
    }
};

const Object<Opening> obj_gorrowoutside{"obj_gorrowoutside"};

// Thimble's mouse, and Vael after it

class CatToy : public Instance {
public:
    static Traits traits() { return {.sprite = "spr_crazycattoy"_sprite}; }

    void created() override {
        alpha = 0;
        frame_speed = 1;
        if (sound_on()) rattle.set_gain(0);
        set_timer(wind_up, 1);
    }

    void on_timer(int number) override {
        if (number == wind_up) {
            if (sound_on()) {
                rattle.fade_to(1, 4000);
                rattle.loop();
            }
            return set_timer(set_off, 180);
        }
        fade_ = true;
        follow("yellowcattoypath"_path, 4);
        if (global.firstplay < story_stage::in_the_yard) global.firstplay = story_stage::in_the_yard;
    }

    void step() override {
        depth = depth_on_her_floor(y);
        if (fade_ && alpha < 1) {
            alpha += 0.1;
            rumble.stop();
            if (!outside_music.playing()) {
                outside_music.set_gain(global.musicvol);
                outside_music.loop();
            }
        }
        if (!fade_ || path_position < 0.99) return;
        remove();
        if (sound_on()) rattle.fade_to(0, 3000);
        obj_y_vaelgetup.each([](Instance& vael) { vael.set_timer(0, 2); });
    }

    // Gone into the dark at the edge of the stage, once it has moved.
    void end_step() override { alpha = std::min(static_cast<double>(alpha), shown_on(stage, *this)); }

private:
    enum Timer { wind_up, set_off };
    bool fade_ = false;
};

const Object<CatToy> spr_y_cattoy{"spr_y_cattoy"};

// She gets up, facing the way on.
void lies_unseen(Heroine& vael) {
    vael.halt();
    vael.frame = 0;
    vael.scale_x = -0.89;
    vael.scale_y = 0.89;
    global.stoppedmoving = 1;
}

void gets_up(Heroine& vael, int timer) {
    if (timer == 0 && vael.stage == 0) vael.stage = 1;
    if (timer == 1) {
        show_thought(143);
        global.movable = 1;
        global.hideall = 0;
        vael.alpha = 1;
        vael.move_to(where_she_lies);
        face(Facing::right);
        vael.change_into(obj_player);
        return;
    }
    if (!vael.next_image(0, 2)) vael.set_timer(1, 2);
}

const HeroineForm obj_y_vaelgetup{
    "obj_y_vaelgetup", {.created = lies_unseen, .timer = gets_up}, {.sprite = "spr_vael_getup"_sprite}};

// Crows on the drive: one lands, pecks about, and is off over the wall as soon as she walks up to it. A
// crow that has flown never comes back.

enum class CrowStage { arriving, pecking, flying };

class Crow : public Member<CrowStage> {
public:
    static constexpr int wingbeat = 3;  // frames a picture

    void created() override;
    void on_timer(int number) override;
    void step() override;
    // Into the dark beyond the wall, once it has moved.
    void end_step() override {
        if (record() == CrowStage::flying) alpha = shown_on(stage, *this);
    }

    bool fly = false;

private:
    enum Timer { settle, peck, take_off, flap };
};

using CrowKind = Family<Crow>;
extern const CrowKind obj_outcrowcrow, obj_outcrowfly;

// clang-format off
const CrowKind obj_outcrow{"obj_outcrow", CrowStage::arriving, {.sprite = "spr_outcrow"_sprite}};
const CrowKind obj_outcrowcrow{"obj_outcrowcrow", CrowStage::pecking, {.sprite = "spr_outcrowcrow"_sprite}};
const CrowKind obj_outcrowfly{"obj_outcrowfly", CrowStage::flying, {.sprite = "spr_outcrowfly"_sprite}};
// clang-format on

void Crow::created() {
    set_scale(0.6);
    depth = Heroine::standing_depth + 2;
    frame = 0;
    frame_speed = 0;
    switch (record()) {
    case CrowStage::arriving:
        frame_speed = 1;
        set_timer(settle, 30);
        break;
    case CrowStage::pecking: set_timer(peck, 5); break;
    case CrowStage::flying:
        scale_x = -scale_x;  // away over the wall, to the right
        play_effect("snd_birdfly"_sound);
        set_timer(take_off, 10);
        break;
    }
}

void Crow::on_timer(int number) {
    switch (number) {
    case settle: change_into(obj_outcrowcrow); break;
    case peck:
        frame = frame == 0 ? 1 : 0;
        set_timer(peck, frame == 1 ? 30 : choose({60, 120}));
        break;
    case take_off:
        fly = true;
        frame = 1;
        set_timer(flap, wingbeat);
        break;
    default: frame = frame == 1 ? 2 : 1; set_timer(flap, wingbeat);
    }
}

void Crow::step() {
    if (record() == CrowStage::flying) {
        // The path starts afresh from where it is, every frame, so it keeps to the way the path begins.
        if (fly) follow("outcrowpath"_path.from(position()), 12);
        return;
    }
    const Instance* walking = obj_player.first();
    if (walking && walking->distance_to(*this) < 4) change_into(obj_outcrowfly);
}

const GameRoom outyellow{"outyellow", obj_outyellosave, {&obj_outeye}};

}  // namespace

// What the guard's threat leads to, once the player has heard it out.
void guard::threat_heard() {
    request_pose(Pose::stand);
    global.dialog = dialog_state::closed;
    obj_outyellosave.each([](Yard& yard) { yard.guard = yard_scene::threat_heard; });
}

}  // namespace vael
