/*
 * Moves the heroine over the floor, either where the player clicks or along a walk that a scene
 * has set. Both find their way on a grid that is rebuilt from the room's blockers a frame after
 * the builder is created. In the free walk a press leads her to a hotspot's marker or to the
 * pointer, and a goal handed over a frame later replaces that with an exact walk. A scripted walk
 * is stored here first and then requested as Pose::normal; the form that the tracker gives her
 * reads it a frame after it begins. `global.movable`, `global.waypoint` and `global.stoppedmoving`
 * tie the two to the rest of the game.
 */
#include "player/walking.h"

#include "core/gameplay.h"
#include "core/return_menu.h"
#include "core/rooms.h"
#include "core/story.h"
#include "core/upper_layers.h"
#include "engine/engine.h"
#include "player/entries.h"
#include "player/forms.h"

namespace vael {
namespace {

constexpr int cell_size = 16;
constexpr double walking_speed = 4.5;

Grid grid;
// There is room for one walk. A new request replaces one that is unfinished, and that one's
// `arrived` is then not called.
ScriptedWalk scripted_walk;

// Where she may not walk: below the floor, above it, and to its two sides.
const Object<> gridblock{"gridblock", {.abstract = true}};
const Object<> obj_gridblocklow{"obj_gridblocklow", {.parent = &gridblock, .visible = false}};
const Object<> obj_gridblockhigh{"obj_gridblockhigh", {.parent = &gridblock, .visible = false}};
const Object<> obj_gridblockleft{"obj_gridblockleft", {.parent = &gridblock, .visible = false}};
const Object<> obj_gridblockright{"obj_gridblockright", {.parent = &gridblock, .visible = false}};

// Waits a frame, for the room to place its blockers.
class GridBuilder : public Instance {
public:
    void created() override {
        // The old grid goes at once, so that the last room's blocked cells do not count during the
        // frame of waiting.
        grid = Grid{room_size(), cell_size};
        set_timer(0, 1);
    }

    void on_timer(int /*number*/) override {
        // The four kinds of blocker are children of gridblock, so this one loop reaches them all.
        for (const Instance* blocker : gridblock.all()) grid.block(blocker->box());
        remove();
    }
};

class Cursor : public Instance {
public:
    void begin_step() override { move_to(pointer()); }
};

// Lives for one frame, long enough for the press that dropped it to find it as a target.
class WalkMarker : public Instance {
public:
    void created() override {
        push_out_of(obj_gridblocklow, {0, -1});
        push_out_of(obj_gridblockhigh, {0, 1});
        push_out_of(obj_gridblockleft, {1, 0});
        push_out_of(obj_gridblockright, {-1, 0});
        set_timer(0, 1);
        // A marker pushed out of the room is removed, and the press then leads her to the pointer.
        if (!Rect{0, 0, room_size().x, room_size().y}.contains(position())) remove();
    }

    void on_timer(int /*number*/) override { remove(); }

private:
    bool inside(const Type& blockers) const {
        return std::ranges::any_of(blockers.all(),
                                   [this](const Instance* one) { return one->covers(position()); });
    }

    // The first test picks the direction by the kind of blocker hit, but the loop goes on until
    // the spot is clear of every kind, one pixel at a time. A marker ten pixels deep in a low
    // blocker climbs about ten pixels.
    void push_out_of(const Type& blockers, Point way) {
        if (!inside(blockers)) return;
        while (inside(gridblock)) move_to(position() + way);
    }
};

const Object<GridBuilder> grid_builder{"obj_vaelblock"};
const Object<Cursor> cursor{"obj_vaelmouse"};
const Object<WalkMarker> obj_smallwaypoint{"obj_smallwaypoint"};

// The free walk: to the marker that a hotspot has just dropped, else to the pointer.
void scrMovement(Heroine& vael) {
    const Instance* target = obj_smallwaypoint.first();
    if (!target) target = obj_vaelmouse.first();
    if (target) walk_to(vael, target->position());
}

bool outdoors() {
    return global.lastroom == rooms::towerdefense || global.lastroom == rooms::outyellow ||
           global.lastroom == rooms::mazebye;
}

void come_to_rest(Heroine& vael) {
    global.stoppedmoving = 1;
    vael.change_into(obj_vael_blink);
}

void begin_walking(Heroine& vael) {
    vael.end_path();
    vael.frame_speed = 0;
    // walk() reads 1 as the end of a path, so unless a new walk starts first, she comes to rest in
    // her first step.
    vael.path_position = 1;
    // Kept so that a release without a press in this form writes the same click back.
    vael.thething = global.clicked;
    vael.goal = {};
    vael.waypoint = false;
    global.movable = 1;
    global.stoppedmoving = 1;
    // Any other pace in `global.playerspd` ends here. Scripted walks use whatever value they find.
    global.playerspd = walking_speed;
    place_at_entry(vael);
    vael.turn_and_scale(15);
}

// The order matters: presses and handed-over goals may start a path, and only then is it decided
// whether she walks or rests.
void walk(Heroine& vael) {
    if (input().pressed(Button::left) && !obj_returnmenu.exists()) {
        // Drops the exact walk of an earlier hotspot. If this press is on a hotspot too, its
        // hand_over() comes a frame later and raises the flag again.
        global.waypoint = 0;
        if (global.movable == 1) scrMovement(vael);
    }
    if (inventory_open() || global.hideall == 1) vael.halt();
    // `vael.waypoint` notes that the exact path has been laid, so it is not laid anew in every
    // step. If there is no way, the flag is dropped and the walk to the marker goes on.
    if (global.waypoint == 1 && !vael.waypoint && global.movable == 1) {
        vael.waypoint = walk_to(vael, vael.goal);
        if (!vael.waypoint) global.waypoint = 0;
    }

    if (vael.path_position >= 1) {
        global.waypoint = 0;
        come_to_rest(vael);
    } else if (vael.path_speed < 1 || global.movable != 1) {
        come_to_rest(vael);
    } else {
        vael.frame_speed = 0.8;
        global.stoppedmoving = 0;
    }

    mind_pill_bottle();
    footsteps("snd_vael_walk_hard"_sound, vael.path_speed > 0 && global.chapter == 1 && !outdoors());
}

void begin_scripted_walk(Heroine& vael) {
    vael.halt();
    vael.frame_speed = 0.6;
    vael.set_timer(0, 1);
    global.clicked = 0;
}

void set_off(Heroine& vael, int /*timer*/) {
    // The path is laid from where she stands now, not from where she stood at the request. A goal
    // is tried after it and so has the last word if it can be reached.
    if (scripted_walk.path) vael.follow(scripted_walk.path->from(vael.position()), global.playerspd);
    if (scripted_walk.goal) walk_to(vael, *scripted_walk.goal);
}

void walk_as_scripted(Heroine& vael) {
    // Steps such as 4.5 pixels leave fractions, and rounding up, 100.5 to 101, lets the exact
    // comparison below succeed. A goal must therefore be in whole pixels. With no goal the
    // comparison is false and she walks on.
    vael.move_to({1.0 * Real{vael.x}.ceil(), 1.0 * Real{vael.y}.ceil()});
    if (vael.position() == scripted_walk.goal) {
        // The stored walk is emptied before `arrived` is called, so that `arrived` can request the
        // next walk without losing it.
        const ScriptedWalk finished = std::exchange(scripted_walk, {});
        vael.halt();
        vael.change_into(obj_player);
        face(finished.facing);
        // Has to come before `arrived`, or it would cancel the request of a walk that `arrived`
        // sets up.
        cancel_pose(Pose::normal);
        if (finished.arrived) finished.arrived();
    }
    footsteps("snd_vael_walk_hard"_sound, vael.path_speed > 0);
}

}  // namespace

const Type& obj_vaelblock = grid_builder;
const Type& obj_vaelmouse = cursor;

// She has this form only while she walks: with no walk to make, it turns into the idle form in its first
// step.
const HeroineForm obj_player{
    "obj_player",
    {.created = begin_walking,
     .begin_step = [](Heroine& vael) { vael.turn_and_scale(15); },
     // The old marker clears the pending click as it goes; the release puts the new one back.
     .press = [](Heroine& vael) { vael.thething = global.clicked; },
     .release = [](Heroine& vael) { global.clicked = vael.thething; },
     .step = walk},
    {.sprite = "spr_vael_walk"_sprite}};

const HeroineForm obj_vaelforcewalk{"obj_vaelforcewalk",
                                    {.created = begin_scripted_walk,
                                     .begin_step = [](Heroine& vael) { vael.turn_and_scale(45); },
                                     .timer = set_off,
                                     .step = walk_as_scripted},
                                    {.sprite = "spr_vael_walk"_sprite}};

const Grid& walk_grid() { return grid; }

bool walk_to(Heroine& vael, Point goal) {
    const std::optional<Path> path = grid.find_path(vael.position(), goal);
    if (path) vael.follow(*path, global.playerspd);
    return path.has_value();
}

void drop_walk_marker(Point spot) { obj_smallwaypoint.create(spot); }

void hand_over(Point spot) {
    global.waypoint = 1;
    // Only an obj_player receives the goal, and begin_walking() clears it. That is why this call
    // has to follow the press by a frame, when she already has that form.
    obj_player.set(&Heroine::goal, spot);
}

void request_scripted_walk(ScriptedWalk walk) {
    scripted_walk = std::move(walk);
    request_pose(Pose::normal);
}

}  // namespace vael
