/*
 * Carries a click on a thing in the room through to its answer. A press that needs a walk stores
 * the record's id in global.clicked and drops a marker; step then polls until she has arrived and
 * the record is ready, while a thing that answers at the press skips that wait. The answer is an
 * exit, a reply to the item held out, or the next line of a cycle, and the last two end in give,
 * which speaks, poses and runs the effect. Timers carry whatever must happen some frames later.
 */
#include "hud/hotspot.h"

#include "core/dressing.h"
#include "core/fades.h"
#include "core/items.h"
#include "core/music.h"
#include "core/return_menu.h"
#include "core/save.h"
#include "core/story.h"
#include "engine/engine.h"
#include "hud/inventory.h"
#include "hud/marker.h"
#include "player/walking.h"
#include "text/message_line.h"

namespace vael {
namespace {

// These take the numbers 0 to 3. Derived classes count up from first_own_timer, which is 4, so a
// fifth entry here would collide with theirs unless that is raised too.
enum Timer { hand_over_spot, raise_pose, do_waiting, recent_press };

// The double-click window comes from the save file, so it can be anything.
constexpr double longest_double_click = 1e6;

// The test for emptiness must come first, since calling an empty std::function throws.
bool holds(const Predicate& predicate) { return !predicate || predicate(); }

// The thought with which she keeps that item from any person, or from any lock.
std::optional<int> shared_refusal(Refusals refusals, int item) {
    if (refusals == Refusals::person) {
        if (item == item_hook) return choose({419, 420});
        if (item == item_bandaid) return 421;
        if (item == item_sleepingpills) return 422;
        if (item == item_poisondonut) return 423;
        if (item == item_familyphoto) return 426;
    }
    if (refusals == Refusals::lock) {
        if (item == item_hook) return 424;
        if (item == item_officekey || item == item_cellarkey) return 425;
    }
    // Without a shared sentence for the item, answer_item goes on to its general reply.
    return std::nullopt;
}

void say(Voice voice, int row) {
    switch (voice) {
    case Voice::thought: return show_thought(row);
    case Voice::closeup: return show_closeup_thought(row);
    case Voice::insane: global.message = global.hidetext = 0; return show_insane_line(row);
    }
}

class LabelKeeper : public Instance {
public:
    bool offered = false;

    void end_step() override {
        // The flag is read and reset at once, so an offer counts for a single frame and must be
        // made again before the next end_step.
        if (std::exchange(offered, false)) return;
        global.item = 0;
        if (global.use > 0) complete_use_prompt();
    }
};

const Object<LabelKeeper> label_keeper{"item_parent"};

}  // namespace

const Type& item_parent = label_keeper;

void offer_label(int label) {
    // Set for label 0 as well, or end_step would clear the name that is meant to stay.
    label_keeper.set(&LabelKeeper::offered, true);
    if (label != 0) global.item = label;
}

void put_item_away() { global.item = global.use = global.marked = global.useswitch = global.equip = 0; }

namespace {

// The answer that hands a thing to the inventory, told apart from every other.
struct Taking {
    PickUp thing;

    void operator()(HotspotInstance& hotspot) const {
        if (thing.hides) hotspot.alpha = 0;
        expect_inventory();
        // The lambda holds its own copy of the thing, so it depends on neither this Taking nor the
        // answer by the time the delay is over.
        hotspot.later(thing.delay, [thing = thing](HotspotInstance& taken) {
            *thing.flag = thing.code;
            global.hideinv = 0;
            forget_click();
            scrSave();
            if (thing.thought != 0) show_thought(thing.thought);
            if (thing.sound) play_effect(thing.sound);
            if (!thing.stays) taken.remove();
        });
    }
};

// Whether an answer may open the inventory: it picks a thing up, or she reaches for something and more
// follows, which mostly hands it over.
bool may_pick_up(const Answer& answer) {
    // The target is found only if the function holds a Taking directly. A pick_up wrapped in
    // another lambda goes unnoticed here unless its answer has the pickup pose.
    return answer.then && (answer.then.target<Taking>() || answer.pose == Pose::pickup);
}

bool may_pick_up(const HotspotRecord& thing) {
    const auto any = [](const Lines& lines) {
        return std::ranges::any_of(lines, [](const Answer& answer) { return may_pick_up(answer); });
    };
    return any(thing.lines) || any(thing.sane) || any(thing.insane) ||
           std::ranges::any_of(thing.cycles, [&](const Cycle& cycle) { return any(cycle.lines); }) ||
           std::ranges::any_of(thing.items, [](const ItemAnswer& item) { return may_pick_up(item.answer); });
}

}  // namespace

HotspotAction pick_up(const PickUp& thing) { return Taking{thing}; }

void HotspotInstance::created() {
    stand = record().stand;
    sane_sprite_ = sprite;
    // The answers are searched once, because step needs the result in every frame of a walk.
    may_pick_up_ = may_pick_up(record());
}

void HotspotInstance::on_timer(int number) {
    if (number == hand_over_spot) hand_over(stand);
    if (number == raise_pose) request_pose(coming_pose_);
    // The action is moved out before it runs, so it can call later itself: the new action lands in
    // an empty waiting_ and is not lost.
    if (number == do_waiting) std::exchange(waiting_, {})(*this);
}

void HotspotInstance::later(int frames, HotspotAction action) {
    waiting_ = std::move(action);
    set_timer(do_waiting, frames);
}

// An id of 0 is ruled out first, because global.clicked is also 0 when nothing is clicked.
bool HotspotInstance::pending() const { return record().id != 0 && global.clicked == record().id; }

bool HotspotInstance::in_its_world() const {
    const InWorld world = record().world;
    return world == InWorld::both || (world == InWorld::sane ? is_sane() : is_insane());
}

bool HotspotInstance::is_exit() const { return record().exit.to != 0 && holds(record().exit.when); }

// The press

bool HotspotInstance::takes_press() const {
    // ignores_locks lifts only the inventory and scene locks; the gate is still asked.
    const bool unlocked = record().ignores_locks || (global.hideinv == 1 && global.hideall == 0);
    return unlocked && holds(record().gate);
}

void HotspotInstance::press() {
    const HotspotRecord& thing = record();
    if (!in_its_world() || !holds(thing.guard)) return;

    if (thing.arrival == Arrival::underfoot) return press_underfoot();
    if (thing.arrival == Arrival::at_press) {
        if (takes_press()) answer();
        return;
    }
    if (takes_press()) send_her();
    end_marker();
    // This applies even if takes_press refused, and walk_anyway changes nothing here.
    if (thing.arrival == Arrival::on_spot && heroine_spot() == stand) {
        if (thing.on_spot == OnSpot::hold_still) global.movable = 0;
        if (thing.on_spot == OnSpot::stand) request_pose(Pose::stand);
    }
}

void HotspotInstance::press_underfoot() {
    if (inventory_open() || obj_returnmenu.exists()) return;
    global.movable = 0;
    // With no item in use it answers even while she is walking. With one in use she must have
    // stopped already, otherwise this press only clears movable.
    if (global.use == 0 || global.stoppedmoving == 1) answer();
}

void HotspotInstance::send_her() {
    global.clicked = record().id;
    global.waypoint = 0;
    // A thing on a spot draws her to its stand. A nearby one needs a marker only when she is out
    // of reach; within it, step can answer as soon as she stands still.
    if (record().arrival == Arrival::on_spot) {
        drop_walk_marker(stand);
        set_timer(hand_over_spot, 1);
    } else if (distance_to_heroine(*this) >= record().within) {
        // A bare press on a wall would take her nowhere, but a marker slides down to the floor.
        drop_walk_marker(pointer());
    }

    if (!record().exit.double_click || !is_exit()) return;
    if (timer_armed(recent_press)) return leave_for(record().exit.to);
    // The value is clamped before the cast, since a double too large for int has no defined
    // conversion. The 1 added keeps the timer at one frame or more: a dbmax of 20 gives 21, and -5
    // gives 1.
    set_timer(recent_press, static_cast<int>(std::clamp(global.dbmax, 0.0, longest_double_click)) + 1);
}

// Every frame

void HotspotInstance::step() {
    if (record().insane_sprite) {
        // If the world is neither sane nor insane for the moment, both tests fail and the sprite
        // stays, which examine relies on.
        if (is_insane()) sprite = record().insane_sprite;
        if (is_sane()) sprite = sane_sprite_;
        // What it wears in the other world is made ready while that is at hand, either way.
        if (other_world_at_hand()) expect_sprite(is_insane() ? sane_sprite_ : record().insane_sprite);
    }
    const bool pointed_at = under_pointer();
    if (pointed_at) show_label();
    if (record().opens && (pointed_at || pending())) record().opens->expect_new();
    // While she walks to it: the inventory, which opens as she picks a thing up, and the room behind an exit.
    if (pending() && may_pick_up_) expect_inventory();
    if (pending() && is_exit()) expect_room_ahead(record().exit.to);
    // All the steps above serve the pointer and the preparations; from here on only the clicked
    // thing, in its own world, goes further.
    if (!pending() || !in_its_world()) return;

    obj_eye.ensure(marker_point());
    if (she_has_arrived() && holds(record().ready)) answer();
}

void HotspotInstance::show_label() const {
    const HotspotRecord& thing = record();
    const bool closeup = global.focus != focus_state::none;
    const bool shown =
        thing.labelled == Labelled::always || (thing.labelled == Labelled::unless_closeup && !closeup) ||
        (thing.labelled == Labelled::while_free && !closeup && global.hideinv == 1 && global.hideall == 0);
    const int label = is_insane() && thing.insane_label != 0 ? thing.insane_label : thing.label;
    offer_label(shown && in_its_world() && holds(thing.label_when) ? label : 0);
}

Point HotspotInstance::marker_point() const {
    const Rect bounds = box();
    // With a top edge at 100 and an eye_drop of 20, the marker hangs at y 120 over the middle.
    return record().eye.value_or(Point{bounds.centre().x, bounds.top + record().eye_drop});
}

bool HotspotInstance::she_has_arrived() const {
    const auto stands_within = [this](double reach) {
        // The comparison is strict, so a nearby thing needs a within above 0 or she never counts
        // as arrived.
        return global.stoppedmoving == 1 && distance_to_heroine(*this) < reach;
    };
    // An item in use with an item_within replaces the usual test, even for a thing that has a
    // stand spot.
    if (global.use > 0 && record().item_within > 0) return stands_within(record().item_within);
    return record().arrival == Arrival::on_spot ? heroine_stands_at(stand) : stands_within(record().within);
}

// The answers

void HotspotInstance::answer() {
    const HotspotRecord& thing = record();
    // Being deaf to items skips answer_item only for a thing that answers at the press. Others
    // still go there, where listed items and shared refusals get their reply.
    const bool heeds_items = !thing.deaf_to_items || thing.arrival != Arrival::at_press;
    const bool item_held_out = global.use > 0 && heeds_items;
    if (is_exit() && (!item_held_out || thing.exit.with_item)) return leave();
    item_held_out ? answer_item() : examine();
}

void HotspotInstance::leave() {
    const Exit& exit = record().exit;
    forget_click();
    if (!exit.walk_out) return leave_for(exit.to);
    if (room_is_built(exit.to)) exit.walk_out(*this);
}

void HotspotInstance::examine() {
    const HotspotRecord& thing = record();
    const std::size_t count = thing.cycles.size();
    for (std::size_t index = 0; index < count; ++index) {
        const Cycle& cycle = thing.cycles[index];
        // The first cycle whose condition holds is final: if its lines are empty, nothing further
        // down is tried.
        if (holds(cycle.when)) return examine(index, cycle.lines, cycle.stays);
    }
    // While the world turns, a thing with two faces answers with the one that it still shows.
    const bool looks_sane = thing.insane_sprite ? sprite != thing.insane_sprite : is_sane();
    if (looks_sane && !thing.sane.empty()) return examine(count, thing.sane, false);
    if (is_insane() && !thing.insane.empty()) return examine(count + 1, thing.insane, false);
    examine(count + 2, thing.lines, false);
}

void HotspotInstance::examine(std::size_t cycle, const Lines& lines, bool stays) {
    if (lines.empty()) return;
    if (cycle >= next_lines_.size()) next_lines_.resize(cycle + 1);

    // last_line_ may stem from a longer set of lines, so it is checked against this one before it
    // is used again.
    const bool repeats = record().repeat_frames > 0 && timer_armed(recent_press) && last_line_ < lines.size();
    if (!repeats) {
        last_line_ = next_lines_[cycle];
        // Three lines run 0, 1, 2, 0, or with stays 0, 1, 2, 2. The empty case has returned above,
        // so neither the subtraction nor the remainder meets a size of 0.
        next_lines_[cycle] =
            stays ? std::min(last_line_ + 1, lines.size() - 1) : (last_line_ + 1) % lines.size();
    }
    // A repeated line restarts the window too, so it runs from the latest answer.
    if (record().repeat_frames > 0) set_timer(recent_press, record().repeat_frames);

    end_nowork_line();
    give(lines[last_line_]);
    examined();
}

void HotspotInstance::answer_item() {
    const HotspotRecord& thing = record();
    const double marked = global.marked;
    // With no item selected nothing is given and the click is not forgotten, so a pending thing
    // asks again at the next step.
    if (marked <= 0) return;

    const auto accept = [this](const Answer& answer) {
        put_item_away();
        end_nowork_line();
        give(answer);
    };
    for (const ItemAnswer& accepted : thing.items) {
        // A failed condition only skips the row, so one item may be listed several times with
        // different conditions.
        if (accepted.item != marked || !holds(accepted.when)) continue;
        accept(accepted.answer);
        // accept has cleared the selection through put_item_away, so it is restored from the copy
        // taken at the start.
        if (accepted.stays_selected) global.marked = marked;
        return;
    }
    const Refusals refusals = holds(thing.refuses_when) ? thing.refusals : Refusals::none;
    if (const std::optional<int> row = shared_refusal(refusals, static_cast<int>(marked))) {
        // The voice is fixed because the shared rows belong to the thought table, whatever voice
        // the record has.
        return accept(
            {.row = *row, .pose = thing.item_pose, .facing = thing.item_facing, .voice = Voice::thought});
    }
    if (thing.deaf_to_items) return;
    show_nowork_line();
    // This reply bypasses accept, so the item stays in her hand and selected; row 0 keeps give
    // from speaking over the line just shown.
    give({.pose = thing.item_pose, .facing = thing.item_facing});
}

void HotspotInstance::give(const Answer& answer) {
    // A thing that answers at the press has no walk of its own to end, and forgetting the click
    // could cancel her walk to another.
    if (record().arrival != Arrival::at_press) forget_click();
    face(answer.facing.value_or(record().facing));
    if (answer.row != 0) say(answer.voice.value_or(record().voice), answer.row);

    // Kept in a member because on_timer reads it later; a new answer before then replaces the
    // pose.
    coming_pose_ = answer.pose;
    set_timer(raise_pose, answer.pose_delay);
    if (answer.pose_delay == 0) request_pose(answer.pose);
    // The effect comes last, so what it does to her pose, her facing or the message has the final
    // word.
    if (answer.then) answer.then(*this);
}

}  // namespace vael
