/*
 * Runs Vael's room, from the first waking of a new game to the scenes that later visits bring. In
 * a new game play_scenes() keeps the heroine put away and a Sleeper in the bed, until the Sleeper
 * marks the story as awake and hands over to her. From then on the same method brings in the nurse
 * and the lock box and decides whether the player may move. Story state in `global` picks the
 * scene on entry, and timers on the room carry it out. The nurse's code reaches the room's door
 * through the two functions at the end.
 */
#include "rooms/ward/vaelroom.h"

#include <algorithm>
#include <cmath>

#include "core/critters.h"
#include "core/dressing.h"
#include "core/fades.h"
#include "core/language.h"
#include "core/layers.h"
#include "core/music.h"
#include "core/return_menu.h"
#include "core/room_controller.h"
#include "core/rooms.h"
#include "core/save.h"
#include "core/story.h"
#include "core/tints.h"
#include "hud/hotspot.h"
#include "player/forms.h"
#include "rooms/closeup.h"
#include "rooms/game_room.h"
#include "rooms/wake_cue.h"
#include "rooms/ward/lock_box.h"
#include "rooms/ward/old_nurse.h"
#include "text/message_line.h"

namespace vael {
namespace {

// The first morning of a new game: she wakes a click at a time, while the heroine proper is put away.
class Sleeper : public Instance {
public:
    static constexpr Point bedside{456, 296};
    static constexpr double size = 0.901;

    // scrLoad() comes before the flags below it, so that what it loads cannot replace the values
    // the opening needs.
    void created() override {
        global.stoppedmoving = 1;
        scrLoad();
        global.hideall = 1;
        global.haspills = 0;
        global.fade_music = 1;
        global.current_song = no_song;
        set_timer(stir, sleep_frames);
    }

    // After 60 frames of sleep she is dozing and waits for a click. That click starts open_eyes,
    // which moves her on by one image every 2 frames: from image 0, five firings reach image 5 and
    // a sixth makes her awake, 12 frames after the click.
    void on_timer(int number) override {
        if (number == stir) {
            stage_ = Stage::dozing;
        } else if (frame < eyes_open) {
            frame += 1;
            set_timer(open_eyes, 2);
        } else {
            stage_ = Stage::awake;
        }
    }

    // Four clicks get her up: one opens her eyes, two bring thoughts 1 and 2, and the fourth makes
    // her rise. Clicks in the other stages do nothing.
    void release_anywhere() override {
        if (stage_ == Stage::dozing) {
            stage_ = Stage::waking;
            set_timer(open_eyes, 2);
        } else if (stage_ == Stage::awake && thoughts_ < last_thought) {
            show_closeup_thought(++thoughts_);
        } else if (stage_ == Stage::awake) {
            stage_ = Stage::rising;
            frame_speed = 0.5;
        }
    }

    void step() override {
        // The cue shows in just the two stages in which a click counts.
        if (stage_ == Stage::dozing || stage_ == Stage::awake) {
            obj_wakecue.ensure(cue_place);
        } else {
            obj_wakecue.remove_all();
        }
        // At half an image a frame she would meet this test again and again; moving on to
        // on_her_feet makes the sound play once.
        if (stage_ == Stage::rising && frame >= off_the_bed) {
            stage_ = Stage::on_her_feet;
            play_effect("snd_ch1_vaelgetup"_sound);
        }
        if (on_last_frame()) begin_play();
    }

private:
    enum Timer { stir, open_eyes };
    enum class Stage { asleep, dozing, waking, awake, rising, on_her_feet };
    static constexpr int sleep_frames = 60;
    static constexpr int eyes_open = 5;  // images of her animation
    static constexpr int off_the_bed = 33;
    static constexpr int last_thought = 2;
    static constexpr Point cue_place{600, 204};  // over her head on the pillow

    void begin_play() {
        start_music("m_asylum"_sound, 0);
        // Must be set before the Sleeper goes: while the story is still at new_game, play_scenes()
        // would put a new one in the bed. It also precedes the save, so that a saved game begins
        // after the waking.
        global.firstplay = story_stage::awake;
        global.superbeat = 1;
        global.hideall = 0;
        scrSave();
        // Undoes the deactivate() in keep_her_in_bed(), so the heroine stands there as the Sleeper
        // disappears.
        obj_vael_blink.activate();
        remove();
    }

    Stage stage_ = Stage::asleep;
    int thoughts_ = 0;
};

const Object<Sleeper> obj_vael_sleeping{
    "obj_vael_sleeping", {.sprite = "spr_vael_sleeping"_sprite, .depth = Heroine::standing_depth}};

// Her medical record and her own notes

const CloseButton obj_vaelclose1{"obj_vaelclose1", {561, 75}};
const CloseButton obj_vaelclose2{"obj_vaelclose2", {773, 41}};

// The record hangs askew in the insane world, with a question on it.
class Clipboard : public HotspotInstance {
public:
    // The base step runs first, so the angle and image chosen here are the ones that stay.
    void step() override {
        HotspotInstance::step();
        angle = is_insane() ? 25 : 0;
        frame = is_insane() ? language_frame(global.language) : 0;
    }
};

// Turns and plays for two seconds whenever she looks at it.
class Carousel : public HotspotInstance {
public:
    void on_timer(int number) override {
        HotspotInstance::on_timer(number);
        // Stops the turning and goes back to the first image. The tune is not cut off: step()
        // merely stops starting it again.
        if (number == run_down) frame = frame_speed = 0;
    }

    void step() override {
        HotspotInstance::step();
        const Sound tune = "snd_musicbox"_sound;
        // Starts the tune over whenever it ends before the two seconds are up.
        if (timer_armed(run_down) && !tune.playing()) play_effect(tune);
    }

private:
    // Numbered from first_own_timer on, clear of the timers that HotspotInstance handles itself.
    static constexpr int run_down = first_own_timer;

    // Looking again while it turns starts it from the first image and gives it the full 61 frames
    // once more.
    void examined() override {
        frame = 0;
        frame_speed = 0.3;
        set_timer(run_down, 61);
    }
};

// clang-format off
const Viewer obj_vaeljournal{"obj_vaeljournal", {
    .paper = "spr_vaeljournal"_sprite, .page = "vaelj", .scrawl = "spr_whodidit"_sprite,
    .thoughts = {45, 46, 47}, .insane_thought = 72, .button = &obj_vaelclose1,
}};

const Viewer obj_notesonwall{"obj_notesonwall", {
    .paper = "spr_notesonwall"_sprite, .page = "fn", .scrawl = "spr_bignotesred"_sprite,
    .thoughts = {48, 49, 50}, .insane_thought = 73, .button = &obj_vaelclose2,
}};

const Family<Clipboard> obj_journal1{"obj_journal1", {
    .id = 4, .label = 11, .labelled = Labelled::while_free,
    .stand = {384, 304}, .on_spot = OnSpot::walk_anyway, .guard = vael_is_up_and_about,
    .lines = {{.pose = Pose::stand, .then = [](HotspotInstance&) { obj_vaeljournal.create(); }}},
    .item_pose = Pose::stand, .insane_sprite = "spr_journal_scrawled"_sprite, .opens = &obj_vaeljournal,
}};

const Hotspot obj_notes{"obj_notes", {
    .id = 5, .label = 16, .stand = {635, 354}, .on_spot = OnSpot::walk_anyway, .guard = vael_is_up_and_about,
    .lines = {{.then = [](HotspotInstance&) { obj_notesonwall.create(); }}},
    .item_pose = Pose::stand, .opens = &obj_notesonwall,
}};

// The furniture

// In the insane world she speaks to the fox that lies on it.
const Hotspot obj_bed1{"obj_bed1", {
    .id = 1, .label = 12, .labelled = Labelled::while_free,
    .stand = {416, 320}, .facing = Facing::right, .eye = Point{528, 224}, .guard = vael_is_up_and_about,
    .sane   = {{1, Pose::angry}, {2, Pose::angry}},
    .insane = {{244, Pose::sad}, {245, Pose::sad}, {233, Pose::unsure}},
}};

// furnish() has it active only in the insane world, so one set of lines is enough.
const Hotspot obj_rabbit{"obj_rabbit", {
    .id = 3, .label = 96, .stand = {240, 336}, .facing = Facing::left,
    .lines = {{19, Pose::hello}, {20, Pose::pickup}, {21, Pose::sad}},
    .item_pose = Pose::none,
}};

// The toy carousel.
const Family<Carousel> obj_karusell{"obj_karusell", {
    .id = 9, .label = 14, .labelled = Labelled::while_free,
    .stand = {304, 352}, .facing = Facing::left, .guard = vael_is_up_and_about,
    .lines = {{8, Pose::gugga}, {9, Pose::smile}, {10, Pose::roid}},
}};

// She need not walk up to it, only be within 300. It answers in the sane world alone, in step with
// furnish(), which makes it invisible in the other.
const Hotspot obj_cross{"obj_cross", {
    .id = 10, .label = 13, .labelled = Labelled::while_free,
    .arrival = Arrival::nearby, .within = 300, .facing = Facing::right, .world = InWorld::sane,
    .guard = [] { return vael_is_up_and_about() && !obj_returnmenu.exists(); },
    .lines = {{11, Pose::scared}},
}};

// The folding screen.
const Hotspot obj_seperator{"obj_seperator", {
    .id = 11, .label = 15, .labelled = Labelled::while_free,
    .stand = {635, 349}, .facing = Facing::right, .eye_drop = 64, .guard = vael_is_up_and_about,
    .lines = {{243, Pose::angry}},
}};

// The clown picture: he steps out of his frame when the world turns.
const Hotspot obj_vaelsclown{"obj_vaelsclown", {
    .id = 12, .label = 10, .labelled = Labelled::while_free,
    .stand = {288, 288}, .facing = Facing::right, .guard = vael_is_up_and_about,
    .sane   = {{240, Pose::gugga},  {241, Pose::wonder},   {242, Pose::unsure}},
    .insane = {{184, Pose::wonder}, {185, Pose::startled}, {186, Pose::wonder}},
    .insane_sprite = "spr_clowngone1"_sprite,
}};
// clang-format on

const Object<> obj_deadfox{"obj_deadfox"};
const Object<> obj_vaelveins{"obj_vaelveins"};  // All that grows over the furniture in the insane world.

// Picks the scene on entry, furnishes the room for either world and, in play_scenes(), settles
// whether the player has control.
class HeroineRoom : public RoomController {
public:
    enum Timer { face_the_room = 1, complain, kick, collapse, lie_still, shut_door };

    bool door_open = false;  // behind the old nurse

private:
    static constexpr int sent_back_thought = 190;
    static constexpr int flat_on_the_floor = 18;  // the last image of her faint
    static constexpr double grain_after_vision = 0.6;

    void set_up() override {
        global.stoppedmoving = 1;
        // The nurse has sent her back from the stairs. Moving on to back_in_room keeps this from
        // playing again and is also what opens the corridor stairs. The pose comes at 2 frames and
        // the thought at 10, which then saves.
        if (global.corrnurse == corridor_nurse::sent_back) {
            global.corrnurse = corridor_nurse::back_in_room;
            set_timer(kick, 2);
            set_timer(complain, 10);
        }
        // The return from the vision: the room fades in under heavy grain while the collapse waits
        // two frames.
        if (global.sawgrace == vision::seen) {
            obj_longfade.create();
            obj_grain.set(&Grain::alpha, grain_after_vision);
            obj_grain.set(&Grain::graindown, true);
            set_timer(collapse, 2);
        }
    }

    void on_room_timer(int number) override {
        switch (number) {
        case face_the_room:
            if (global.prevroom != rooms::Puzzlebox) face(Facing::left);
            return;
        case complain: show_thought(sent_back_thought); return scrSave();
        case kick: return request_pose(Pose::roid);
        case collapse:
            obj_vael_blink.change_all_into(obj_vael_faint);
            set_timer(lie_still, 2);
            // Marked before the save, so neither a later visit nor a loaded game plays the faint
            // again.
            global.sawgrace = vision::fainted;
            return scrSave();
        // Skips to the last image: she is found lying on the floor and is not seen to fall.
        case lie_still: obj_vael_faint.set(&Heroine::frame, flat_on_the_floor); return face(Facing::right);
        case shut_door: door_open = false; return play_effect("snd_phildoor"_sound);
        }
    }

    // Until she has been down them, the stairs stand in the bed's place; afterwards the fox lies on it.
    void furnish(bool insane) override {
        // Three cases: in the insane world with the vision unseen there are stairs and no bed; in
        // the insane world later, the bed with the fox, its blood and cockroaches; in the sane
        // world, the bed alone.
        const bool stairs = insane && global.sawgrace == vision::unseen;
        const bool fox = insane && !stairs;
        red_stairs.set_active(stairs);
        obj_bed1.set_active(!stairs);
        obj_deadfox.set_active(fox);
        obj_deadfoxblod.set_active(fox);
        obj_rabbit.set_active(insane);
        obj_vaelveins.set_active(insane);
        obj_cross.set(&Instance::alpha, insane ? 0 : 1);
        keep_critters(insane, {.cockroach = fox, .flies = true});
    }

    void play_scenes() override {
        // Only ever moves the letter forward, relying on the order of the grace_letter values; a
        // later state is left alone.
        if (global.graceletter < grace_letter::confiscated) global.graceletter = grace_letter::confiscated;
        if (global.hashook == hook::on_floor) curtain_hook.ensure();
        // Nothing below runs during the opening, so the hideall that the Sleeper sets is not
        // overwritten.
        if (global.firstplay == story_stage::new_game) return keep_her_in_bed();

        // std::exchange() returns the old value, so the timer is set on the first pass only.
        // Because && stops early, turned_ stays false as long as the story is not at awake.
        if (global.firstplay == story_stage::awake && !std::exchange(turned_, true))
            set_timer(face_the_room, 1);
        bring_old_nurse();
        keep_lock_box();
        // Worked out after the nurse and the lock box have been seen to, so anything they have
        // just started counts at once. The collapse timer covers the frames before the fainting
        // heroine exists.
        const bool scene = lock_box_up() || old_nurse_talking() || viewer_parent.exists() ||
                           obj_vael_faint.exists() || timer_armed(collapse);
        // Both flags are written on each pass and are always opposites, so a value set elsewhere
        // lasts only until the next one.
        global.hideall = scene;
        global.movable = !scene;
    }

    static void keep_her_in_bed() {
        // Called again and again during the opening; the fade and the Sleeper are made only when
        // there is none.
        if (!obj_vael_sleeping.exists()) {
            obj_longfade.create();
            obj_vael_sleeping.create(Sleeper::bedside);
        }
        face(Facing::left);
        // Gives the heroine the Sleeper's size and facing before putting her away, so she matches
        // when begin_play() brings her back.
        obj_vael_blink.each([](Heroine& vael) { vael.set_scale(Sleeper::size); });
        obj_vael_blink.deactivate();
    }

    void leave() override {
        // door_open stays true from the nurse's first step towards the door until shut_door fires.
        // If Vael leaves in between, the timer has no chance to play the sound, so it is played
        // here, unless it can already be heard.
        if (door_open && !"snd_phildoor"_sound.playing()) play_effect("snd_phildoor"_sound);
        // A hook that is still in the air has landed by the time she comes back.
        if (global.hashook == hook::falling) {
            global.hashook = hook::on_floor;
            // Only a cross nurse softens; any other mood is kept.
            if (global.oldnurseangry == nurse_mood::cross) global.oldnurseangry = nurse_mood::persuadable;
        }
    }

    bool turned_ = false;
};

const Object<HeroineRoom> obj_vaelroomsave{"obj_vaelroomsave"};
const GameRoom Vaelroom{"Vaelroom", obj_vaelroomsave};

}  // namespace

// Guard for most of the furniture: nothing behind an open page can be pressed, nor anything while
// she is still in bed.
bool vael_is_up_and_about() { return !obj_vael_sleeping.exists() && !viewer_parent.exists(); }

// Called as the nurse sets off, not when she reaches the door, so leave() knows of it for her
// whole walk.
void old_nurse_leaves_door() { obj_vaelroomsave.set(&HeroineRoom::door_open, true); }

// The door falls shut 30 frames after she has faded out, and shut_door clears door_open again.
void old_nurse_gone() { obj_vaelroomsave.set_timer(HeroineRoom::shut_door, 30); }

}  // namespace vael
