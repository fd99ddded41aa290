// Doctor Halvek's office at night. The code for the alarm hangs on its notice board and the cellar's spare
// key on its key board; once she has both, Phil shuts her in, and the vent is the only way on.

#include "rooms/staff/office.h"

#include "conversations/phil.h"
#include "core/effect.h"
#include "core/fades.h"
#include "core/items.h"
#include "core/music.h"
#include "core/return_menu.h"
#include "core/room_controller.h"
#include "core/rooms.h"
#include "core/save.h"
#include "core/shakes.h"
#include "core/story.h"
#include "core/tints.h"
#include "engine/engine.h"
#include "hud/apparition.h"
#include "hud/hotspot.h"
#include "hud/marker.h"
#include "player/forms.h"
#include "player/walking.h"
#include "rooms/game_room.h"
#include "text/message_line.h"

namespace vael {
namespace {

using namespace beat;

// Where she stops when Phil comes to the door, and where he stands in it.
constexpr Point before_the_door{464, 304};
constexpr Point in_the_doorway{555, 190};

bool has_the_key() { return global.cellarkey > pickup_flag::untouched; }
bool has_the_note() { return global.hascodenote > pickup_flag::untouched; }
bool shut_in() { return global.officedoor >= office_door::shut_on_her; }
bool door_leads_out() {
    return global.officedoor == office_door::opened || global.officedoor == office_door::key_gone;
}
// With both in her pocket she never leaves by the door again.
bool phil_is_waiting() {
    return global.officedoor == office_door::key_gone && has_the_key() && has_the_note();
}

// The room's controller, which also runs Phil's scene.
class Office : public RoomController {
public:
    // 0 until she stands before the door, 1 when she does, 2 once he has come.
    int phil = 0;
    // From the press on the door until she stands before it.
    bool walking_to_phil = false;
    // From the press on the door until he has shut it.
    bool scene = false;

    void start_the_scene();

private:
    static constexpr int first_line = 1;

    void set_up() override { phil = 0; }

    void on_room_timer(int number) override {
        if (number != first_line) return;
        obj_vaeldialogdeer(23, {410, 90}).say();
        request_pose(Pose::smile);
    }

    void furnish(bool insane) override;
    void play_scenes() override;
    bool locks_walking() const override { return global.hideall == 1; }
};

extern const Object<Office> obj_officesave;

// Phil at the door

Traits as_phil(Sprite sprite) { return {.parent = &phil_at_the_door, .sprite = sprite, .depth = 6}; }

// His voice brings her out of the insane world, as it did in his room.
void he_comes_in(Figure& /*phil*/) {
    if (is_insane()) {
        global.insanemode = world_mode::sane;
        flash(bars_into_sanity);
        request_removal(obj_redeffect);
        stop_tremor();
    }
    face(Facing::right);
}

void he_has_shut_it(Figure& phil) {
    phil.remove();
    global.officedoor = office_door::shut_on_her;
    global.hideall = 0;
    obj_officesave.set(&Office::scene, false);
    request_pose(Pose::scared);
    scrSave();
    global.firstplay = std::max(global.firstplay, 1.0 * story_stage::shut_in_office);
    play_effect("snd_phildoor"_sound);
    "m_kult"_sound.stop();
    start_music("m_phil"_sound);
}

bool done_talking(Figure& phil) {
    const SpokenLine* line = obj_boydialogdeer.first();
    const bool talking = line && line->typing();
    phil.frame_speed = talking ? 1.0 / 3 : 0;
    if (!talking) phil.frame = 0;
    return !talking;
}

}  // namespace

const Object<Figure> phil_at_the_door{"phil_at_the_door", {.abstract = true}};

const Person obj_phil_blink{
    "obj_phil_blink",
    {.at = in_the_doorway, .beats = {forward(2), show(4), rest({30, 60, 90}), again()}},
    as_phil("spr_phil_blink"_sprite)};
const Person obj_phil_hand{"obj_phil_hand",
                           {.at = in_the_doorway, .beats = {forward(2), become(obj_phil_blink)}},
                           as_phil("spr_phil_hand"_sprite)};
const Person obj_phil_enter{
    "obj_phil_enter",
    {.at = in_the_doorway, .beats = {act(he_comes_in), forward(2), become(obj_phil_hand)}},
    as_phil("spr_phil_enter"_sprite)};
const Person obj_phil_talk{"obj_phil_talk",
                           {.at = in_the_doorway, .beats = {until(done_talking), become(obj_phil_blink)}},
                           as_phil("spr_phil_talk"_sprite)};
// Image 14 after 42 frames, image 15 33 frames later, and the door is shut 2 frames after that.
const Person obj_phil_closedoor{
    "obj_phil_closedoor",
    {.at = in_the_doorway, .beats = {forward(3, 14), rest(30), show(15), rest(2), act(he_has_shut_it)}},
    as_phil("spr_phil_closedoor"_sprite)};

namespace {

// The leaf of the door, which comes round in front of him as he pulls it to.
class DoorLeaf : public Instance {
public:
    void step() override {
        const Instance* phil = obj_phil_closedoor.first();
        visible = phil != nullptr;
        if (phil) frame = phil->frame;
    }
};

const Object<DoorLeaf> obj_officedoorleaf{"obj_officedoorleaf"};

// The door

void rattle(HotspotInstance& door) {
    door.later(1, [](HotspotInstance&) { play_effect("snd_forcedoor"_sound); });
}

class Door : public HotspotInstance {
public:
    void press() override {
        if (!phil_is_waiting() || !screen_free() || !visible || alpha < 1) return HotspotInstance::press();
        obj_officesave.each(std::mem_fn(&Office::start_the_scene));
    }

    void step() override {
        if (is_sane() || is_insane()) {
            const bool red = is_insane();
            sprite = door_leads_out() ? (red ? "spr_officedooropen_red"_sprite : "spr_officedooropen"_sprite)
                                      : (red ? "spr_officedoorshut_red"_sprite : "spr_officedoorshut"_sprite);
        }
        // Once he has shut it, the insane world has a wall where it was.
        if (is_sane() || is_insane()) visible = !(shut_in() && is_insane());
        HotspotInstance::step();
    }
};

extern const Family<Door> obj_officedoor;

bool door_is_clickable() {
    const Door* door = obj_officedoor.first();
    return global.focus == focus_state::none && door && door->visible && door->alpha >= 1;
}

// The vent, which only comes open in the insane world and only after Phil.

class Vent : public HotspotInstance {
public:
    static constexpr int wait = 100;

    bool is_open() const { return frame >= sprite.last_frame(); }

    void on_timer(int number) override {
        HotspotInstance::on_timer(number);
        if (number != next_image || !may_open()) return;
        frame += 1;
        if (frame == 2) play_effect("snd_ventgrille"_sound);
        if (!is_open()) return set_timer(next_image, pace);
        // The clang of the grille turns her round, so that nobody misses the way out.
        if (screen_free() && global.stoppedmoving == 1) {
            face(Facing::right);
            request_pose(Pose::startled);
        }
    }

    void step() override {
        if (is_sane()) countdown_ = wait;
        if (!may_open()) {
            latch_ = false;
            frame = 0;
            cancel_timer(next_image);
        } else if (--countdown_ <= 0 && !latch_) {
            latch_ = true;
            set_timer(next_image, 1);
        }
        HotspotInstance::step();
    }

private:
    static constexpr int next_image = first_own_timer;
    static constexpr int pace = 3;

    static bool may_open() { return has_the_note() && has_the_key() && shut_in() && is_insane(); }

    int countdown_ = wait;
    bool latch_ = false;
};

extern const Family<Vent> obj_officevent;

bool vent_is_open() {
    const Vent* vent = obj_officevent.first();
    return is_insane() && vent && vent->is_open();
}
bool world_is_settled() { return global.insanemode != world_mode::switching; }

void crawl_in(HotspotInstance& /*vent*/) {
    forget_click();
    global.hideall = 1;
    global.movable = 0;
    face(Facing::right);
    stop_tremor();
    obj_longfadein.ensure();
}

// Props that leave for good once they are taken.
template <double Global::*flag>
class TakenAway : public Instance {
public:
    void step() override {
        if (global.*flag > pickup_flag::untouched) remove();
    }
};

const Object<TakenAway<&Global::hascodenote>> obj_alarmcodemini{"obj_alarmcodemini"};
const Object<TakenAway<&Global::cellarkey>> obj_cellarkey{"obj_cellarkey"};

// Pictures without behaviour.
const Object<> obj_brokewall3{"obj_brokewall3"};
const Object<> obj_deadvael{"obj_deadvael", {.sprite = "spr_deadvael"_sprite, .depth = 8}};

void open_board(HotspotInstance& /*board*/) { open_notice_board(); }

bool key_on_board() { return !has_the_key(); }

// clang-format off
const Hotspot obj_docsofa{"obj_docsofa", {
    .id = 17, .label = 50, .insane_label = 112, .labelled = Labelled::while_free,
    .stand = {416, 320}, .facing = Facing::right,
    .sane = {{122, Pose::sad}, {123, Pose::sad}, {124, Pose::sad}},
    .insane = {{407, Pose::shun}, {408, Pose::scared}, {409, Pose::angry}},
}};

const Hotspot obj_fotolj{"obj_fotolj", {
    .id = 18, .label = 19, .labelled = Labelled::while_free, .stand = {225, 325}, .facing = Facing::left,
    .lines = {{125, Pose::angry}},
}};

const Family<Door> obj_officedoor{"obj_officedoor", {
    .id = 1, .label = 20, .labelled = Labelled::while_free, .label_when = is_sane,
    .stand = {560, 290}, .facing = Facing::right, .guard = door_is_clickable,
    .cycles = {{shut_in, {{264, Pose::doorback, rattle}, {265, Pose::angry}, {266, Pose::roid}}}},
    .items = {{item_cellarkey, {425, Pose::pickup}}},
    .exit = {.to = rooms::guardroom, .when = door_leads_out},
}, {.sprite = "spr_officedooropen"_sprite}};

const Hotspot obj_filefolder{"obj_filefolder", {
    .id = 21, .label = 64, .labelled = Labelled::while_free,
    .stand = {448, 290}, .item_within = 100, .facing = Facing::left,
    .lines = {{137, Pose::wonder}},
}};

// The five senses, as a chart for students.
const Hotspot obj_officepainting1{"obj_officepainting1", {
    .id = 30, .label = 65, .labelled = Labelled::while_free, .stand = {336, 304}, .facing = Facing::left,
    .lines = {{129, Pose::unsure}, {130, Pose::wonder}, {131, Pose::angry}},
}};

// The brain, mapped like a county.
const Hotspot obj_officepainting2{"obj_officepainting2", {
    .id = 31, .label = 66, .labelled = Labelled::while_free, .stand = {272, 304}, .facing = Facing::left,
    .lines = {{132, Pose::unsure}, {133, Pose::angry}, {134, Pose::wonder}},
}};

const Hotspot obj_officebook{"obj_officebook", {
    .id = 32, .label = 67, .labelled = Labelled::while_free, .stand = {208, 330}, .facing = Facing::right,
    .lines = {{126, Pose::sad}, {127, Pose::gugga}, {128, Pose::angry}},
}};

const Hotspot obj_keyhold{"obj_keyhold", {
    .id = 16, .label = 105, .labelled = Labelled::while_free, .stand = {225, 325}, .facing = Facing::left,
    .lines = {{361, Pose::wonder}, {362, Pose::wonder}},
    .cycles = {{key_on_board, {{0, Pose::pickup,
        pick_up({.flag = &global.cellarkey, .sound = "snd_takekeys1"_sound, .thought = 360, .stays = true})}}}},
}};

const Hotspot obj_typewriter{"obj_typewriter", {
    .id = 33, .label = 68, .labelled = Labelled::while_free, .stand = {300, 310}, .facing = Facing::right,
    .lines = {{135, Pose::gugga}, {136, Pose::wonder}, {138, Pose::unsure}},
}};

// A plaster head with the bumps of the character charted on it.
const Hotspot obj_officeskulp{"obj_officeskulp", {
    .id = 34, .label = 69, .labelled = Labelled::while_free, .stand = {390, 310}, .facing = Facing::right,
    .lines = {{163, Pose::hello}, {164, Pose::hello}},
}};

const Hotspot obj_officecan{"obj_officecan", {
    .id = 35, .label = 70, .labelled = Labelled::while_free, .stand = {272, 305}, .facing = Facing::left,
    .lines = {{75, Pose::unsure}, {76, Pose::wonder}, {77, Pose::smile}},
}};

const Family<Vent> obj_officevent{"obj_officevent", {
    .id = 20, .label = 71, .labelled = Labelled::while_free,
    .stand = {640, 290}, .facing = Facing::right, .ready = world_is_settled,
    .lines = {{52, Pose::unsure}, {60, Pose::wonder}, {61, Pose::smile}},
    .exit = {.to = rooms::ventroom, .when = vent_is_open, .with_item = true, .walk_out = crawl_in},
}};

const Hotspot obj_officeshelf{"obj_officeshelf", {
    .id = 36, .label = 72, .labelled = Labelled::while_free, .stand = {416, 305}, .facing = Facing::left,
    .lines = {{222, Pose::shun}, {223, Pose::unsure}},
}};

const Hotspot obj_billboard{"obj_billboard", {
    .id = 15, .label = 73, .labelled = Labelled::while_free,
    .stand = {610, 290},
    .lines = {{.then = open_board, .pose_delay = 0}},
    .item_facing = Facing::right, .opens = &notice_board,
}};

// The shadow of the one who sits in the armchair and listens.
const Apparition obj_officeumbra{"obj_officeumbra", {
    .id = 300, .label = 117, .stand = {340, 320}, .facing = Facing::left, .voice = Voice::insane,
    .lines = {{25, Pose::unsure}, {26, Pose::wonder}, {27, Pose::angry}},
}, {.sprite = "spr_officeumbra"_sprite, .depth = 9}};
// clang-format on

void Office::start_the_scene() {
    put_item_away();
    end_nowork_line();
    global.stoppedmoving = 1;
    global.clicked = 4;  // no hotspot here answers it
    global.hideall = 1;
    walking_to_phil = scene = true;
    request_scripted_walk({.goal = before_the_door, .facing = Facing::right, .arrived = [] {
                               obj_officesave.each([](Office& office) {
                                   if (office.phil != 0) return;
                                   office.phil = 1;
                                   office.walking_to_phil = false;
                               });
                           }});
}

void Office::furnish(bool insane) {
    if (insane && !obj_deadvael.exists()) {
        obj_deadvael.create(obj_deadvael.traits().sprite.home()).frame_speed = 0.15;
        obj_officeumbra.create(obj_officeumbra.traits().sprite.home());
    }
    if (!insane) {
        obj_deadvael.remove_all();
        obj_officeumbra.remove_all();
    }
    obj_brokewall3.set_active(insane && shut_in());
}

void Office::play_scenes() {
    obj_menubut.set(&Instance::alpha, 0);
    // A pick-up or a swallow in the way drops the request for her walk, so it is made again until she walks.
    if (walking_to_phil && !obj_vaelforcewalk.exists()) request_pose(Pose::normal);
    // A pill that has yet to act would turn the world in the middle of his talk.
    if (phil == 1 && global.insanemode != world_mode::switching) {
        phil = 2;
        obj_phil_enter.create(in_the_doorway);
        set_timer(first_line, 30);
    }
    if (scene) global.hideall = 1;
}

const Object<Office> obj_officesave{"obj_officesave"};
const GameRoom office{"Office", obj_officesave};

}  // namespace
}  // namespace vael
