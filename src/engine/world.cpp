/*
 * Holds the instances of the current room, takes them through the phases of each frame and moves
 * from room to room. Instances are kept in order of id, which is their order of creation, and are
 * also listed under their type and its ancestors for lookups. Removal marks an instance and
 * delists it at once, but the object lives on until `finish_frame`, so a phase can go by index
 * while handlers create and remove. A change of room and the end of the game wait for that point
 * too.
 */
#include "engine/world.h"

#include <stdexcept>

namespace vael {
namespace {

// Set while a World lives; `world()` and `platform()` may be called only then.
World* running = nullptr;

// A placed picture that needs no code.
const Object<> scenery{"scenery"};

// A state of a button, and the handlers that it calls.
struct Gesture {
    Button button;
    bool (Input::*happened)(Button) const;
    // Null for a key, which has no place to be pressed at.
    void (Instance::*on_instance)();
    void (Instance::*anywhere)();
};

// The order of the rows is the order of delivery within each pass of `deliver_input`.
constexpr std::array<Gesture, 8> gestures{{
    {Button::left, &Input::pressed, &Instance::press, &Instance::press_anywhere},
    {Button::left, &Input::held, &Instance::hold, &Instance::hold_anywhere},
    {Button::left, &Input::released, &Instance::release, &Instance::release_anywhere},
    {Button::right, &Input::pressed, &Instance::right_press, &Instance::right_press_anywhere},
    {Button::right, &Input::held, &Instance::right_hold, &Instance::right_hold_anywhere},
    {Button::right, &Input::released, &Instance::right_release, &Instance::right_release_anywhere},
    {Button::back, &Input::pressed, nullptr, &Instance::back_key},
    {Button::space, &Input::pressed, nullptr, &Instance::space_key},
}};

}  // namespace

World& world() { return *running; }
const Platform& platform() { return world().platform; }

World::World(const Platform& platform, std::uint64_t seed)
    : platform(platform), mixer(platform.speakers), dice(seed) {
    if (running) throw std::logic_error("a world is running already");
    running = this;
}

World::~World() {
    // Destroyed while `running` still points here, so that destructors of instances can reach the
    // world.
    instances_.clear();
    running = nullptr;
}

// Rooms

void World::start(const Room& first_room) {
    request_room(first_room);
    finish_frame();
}

void World::finish_frame() {
    // The objects go only here, between frames, when no phase is counting through the list.
    std::erase_if(instances_,
                  [](const auto& instance) { return instance->state_ == Instance::State::removed; });
    // The end wins over a change of room asked for in the same frame.
    if (ending_) {
        run(&Instance::room_end);
        ended_ = true;
        return;
    }
    // A loop, since the room just entered may ask for another while it is being set up.
    while (next_room_) {
        const Room& next = *next_room_;
        run(&Instance::room_end);
        enter(next);
    }
}

void World::enter(const Room& room) {
    // Emptied along with the instances, or the lists would keep pointers to destroyed objects.
    for (std::vector<Instance*>& members : members_) members.clear();
    instances_.clear();
    // Cleared before anything is created, so that a request made by the new room's things or code
    // stands.
    next_room_ = nullptr;
    room_ = &room;
    layout_ = &room_layout(room.name());
    view = view_rest = {};

    populating_ = true;
    populate();
    populating_ = false;
    // What was deactivated counts against things still to be placed, so the list has no use after
    // that.
    deactivated_while_populating_.clear();
    if (room.code()) room.code()();
    // Its first frame shows them all at once: they are decoded side by side.
    expect_what_shows();
}

void World::expect_what_shows() const {
    expect_sprite(layout_->background);
    for (const auto& instance : instances_) {
        if (instance->active() && instance->visible && instance->alpha > 0)
            expect_sprite(instance->sprite, instance->frame);
    }
}

void World::expect_put_away() const {
    for (const auto& instance : instances_) {
        if (instance->put_away() && instance->visible && instance->alpha > 0)
            expect_sprite(instance->sprite, instance->frame);
    }
}

void World::expect_what_shows(const Room& next) const {
    const RoomLayout& layout = room_layout(next.name());
    platform.display.expect_next_room();
    expect_sprite(layout.background);
    for (const Placement& thing : layout.things) {
        // A type that is not found is passed over here; `populate` throws for it when the room is
        // entered.
        const Type* type = Type::find(thing.type);
        if (type && type->traits().visible)
            expect_sprite(thing.sprite ? thing.sprite : type->traits().sprite, type->opening_frame());
    }
    // A room that places nothing (a title card) shows what its code brings. A game room's cast is mostly the
    // HUD, which comes and goes with the story, and is left to expect itself.
    if (layout.background || !layout.things.empty()) return;
    for (const Type* role : next.cast()) {
        if (!role->traits().abstract && role->traits().visible) role->expect_new();
    }
}

// Creates the room's things, the cast's first. With a cast of A, B and a drawing that lists b, x,
// a, the order is a, b, x. Names are all looked up before the first thing is created, so an
// unknown one throws with nothing made.
void World::populate() {
    std::vector<std::pair<const Type*, const Placement*>> waiting;
    for (const Placement& thing : layout_->things) {
        const Type* type = Type::find(thing.type);
        if (!type)
            throw DataError(layout_->manifest, "places " + thing.type + ", which the game does not know");
        waiting.emplace_back(type, &thing);
    }

    for (const Type* role : room_->cast()) {
        bool placed = false;
        for (auto& [type, thing] : waiting) {
            if (!type->is(*role)) continue;
            // Set even if an earlier role took the thing: a parent listed after its child does not
            // get another instance at (0, 0).
            placed = true;
            // Nulling the entry keeps later roles and the last loop from placing the thing again.
            if (thing) place(*type, *std::exchange(thing, nullptr));
        }
        if (!placed && !role->traits().abstract) place(*role, {});
    }
    for (const auto& [type, thing] : waiting) {
        if (thing) place(*type, *thing);
    }
}

// A controller may deactivate a type whose turn has not come yet: its things are still created first.
void World::place(const Type& type, const Placement& placement) {
    Instance& instance = create(type, placement);
    for (const Type* deactivated : deactivated_while_populating_) {
        if (instance.active() && instance.is(*deactivated)) instance.state_ = Instance::State::inactive;
    }
}

// Instances

Instance& World::create(const Type& type, const Placement& placement) {
    Instance& instance = *instances_.emplace_back(type.make());
    const Traits& traits = type.traits();
    instance.type_ = &type;
    instance.id_ = ++last_id_;
    instance.move_to(placement.at);
    instance.sprite = placement.sprite ? placement.sprite : traits.sprite;
    // The placement's depth comes first, then the type's, then the common default.
    instance.depth = placement.depth.value_or(traits.depth.value_or(Instance::default_depth));
    instance.visible = traits.visible;
    if (placement.size) instance.area = Rect{0, 0, placement.size->x, placement.size->y};
    enlist(instance);
    instance.created();
    // What comes in the middle of a visit mostly shows at once, or fades in over the next frames: its picture
    // is decoded from now. A room's own things are expected together as it begins.
    if (!populating_) expect_sprite(instance.sprite, instance.frame);
    return instance;
}

void World::remove(Instance& instance) {
    if (instance.state_ == Instance::State::removed) return;
    // Marked before `removed` runs, so a second removal from that handler returns at once.
    instance.state_ = Instance::State::removed;
    delist(instance);
    instance.removed();
}

// Gives the same object another type, which needs exactly the same behaviour class. Id, position
// and active state are kept, timers are disarmed, and `created` runs again.
void World::change(Instance& instance, const Type& type) {
    if (typeid(instance) != type.behaviour()) {
        throw std::logic_error(std::string{instance.type().name()} + " cannot change into " +
                               std::string{type.name()});
    }
    if (instance.state_ == Instance::State::removed) return;
    // Must come before the type changes, since the lists to leave are found through the old type
    // and its ancestors.
    delist(instance);
    instance.type_ = &type;
    instance.armed_ = 0;
    instance.sprite = type.traits().sprite;
    instance.depth = type.traits().depth.value_or(instance.depth);
    instance.visible = type.traits().visible;
    enlist(instance);
    instance.created();
}

void World::set_active(const Type& type, bool active) {
    // Includes inactive members, so they can be woken; removed ones are delisted already and
    // cannot be brought back.
    for (Instance* instance : members(type)) {
        instance->state_ = active ? Instance::State::active : Instance::State::inactive;
    }
    if (!populating_) return;
    // Erasing first keeps a type from being listed twice and lets the last call win.
    std::erase(deactivated_while_populating_, &type);
    if (!active) deactivated_while_populating_.push_back(&type);
}

Instance* World::find(std::uint64_t id) const {
    // A binary search, which relies on ids rising along the list. Inactive and removed instances
    // give null.
    const auto found = std::ranges::lower_bound(instances_, id, {}, &Instance::id);
    return found != instances_.end() && (*found)->id() == id && (*found)->active() ? found->get() : nullptr;
}

const std::vector<Instance*>& World::members(const Type& type) const {
    static const std::vector<Instance*> none;
    // A type whose index lies past the table has had no instance enlisted yet.
    return type.index_ < members_.size() ? members_[type.index_] : none;
}

void World::enlist(Instance& instance) {
    for (const Type* type = instance.type_; type; type = type->traits().parent) {
        if (type->index_ >= members_.size()) members_.resize(type->index_ + 1);
        std::vector<Instance*>& members = members_[type->index_];
        // Placed by id and not at the end, since `change` enlists older instances: id 4 goes
        // between 2 and 9.
        members.insert(std::ranges::lower_bound(members, instance.id(), {}, &Instance::id), &instance);
    }
}

void World::delist(Instance& instance) {
    for (const Type* type = instance.type_; type; type = type->traits().parent) {
        std::erase(members_[type->index_], &instance);
    }
}

// The frame

void World::run_frame() {
    if (ended_) return;
    ++frame_;
    input.advance_frame();
    mixer.advance_frame();

    run(&Instance::begin_step);
    run_timers();
    deliver_input();
    run(&Instance::step);
    for_each_active(instances_.size(), [](Instance& instance) {
        instance.move();
        instance.animate();
    });
    run(&Instance::end_step);
    draw();
    finish_frame();
}

// Goes by index and to a fixed count: handlers create instances, and those wait for the next phase.
template <class Action>
void World::for_each_active(std::size_t count, Action action) {
    for (std::size_t index = 0; index < count; ++index) {
        // Checked as each turn comes, so an instance removed or deactivated by an earlier handler
        // is skipped.
        if (instances_[index]->active()) action(*instances_[index]);
    }
}

void World::run(Handler handler) {
    for_each_active(instances_.size(), [handler](Instance& instance) { (instance.*handler)(); });
}

// Fires the timers whose frame has come, number by number: timer 0 of all instances goes before
// timer 1 of any.
void World::run_timers() {
    unsigned armed = 0;
    for (const auto& instance : instances_) {
        // Gathers one bit for each timer number in use, so that numbers nobody has armed are
        // skipped below: 0b101 leaves 0 and 2.
        armed |= instance->armed_;
        if (instance->active()) continue;
        // Due times are frame numbers, so they move along with the frame: due at 110 and inactive
        // for 5 frames, a timer fires at 115.
        for (std::int64_t& due : instance->due_) ++due;  // Frozen.
    }
    for (int number = 0; number < Instance::timer_count; ++number) {
        if ((armed >> number & 1) == 0) continue;
        for_each_active(instances_.size(), [&](Instance& instance) {
            if (!instance.timer_armed(number) || instance.due_[static_cast<std::size_t>(number)] > frame_)
                return;
            // Cancelled before the handler runs, so that the handler can set the same timer again.
            instance.cancel_timer(number);
            instance.on_timer(number);
        });
    }
}

void World::deliver_input() {
    // Whatever a press creates misses that press.
    const std::size_t count = instances_.size();

    for_each_active(count, [](Instance& instance) {
        // Stores the new state and tests the old: the handler runs in the one frame where true
        // turns to false.
        if (std::exchange(instance.hovered_, instance.under_pointer()) && !instance.hovered_)
            instance.pointer_left();
    });
    for (const Gesture& gesture : gestures) {
        // In this first pass handlers run for instances under the pointer; the second pass calls
        // the `anywhere` handlers wherever it is.
        if (!gesture.on_instance || !(input.*gesture.happened)(gesture.button)) continue;
        for_each_active(count, [&](Instance& instance) {
            if (instance.under_pointer()) (instance.*gesture.on_instance)();
        });
    }
    for (const Gesture& gesture : gestures) {
        if (!(input.*gesture.happened)(gesture.button)) continue;
        for_each_active(count, [&](Instance& instance) { (instance.*gesture.anywhere)(); });
    }
}

void World::draw() {
    by_depth_.clear();
    for_each_active(instances_.size(), [this](Instance& instance) { by_depth_.push_back(&instance); });
    // Greater depths are drawn first and so lie behind: 10, 0, -20. At equal depth the older is
    // drawn first.
    std::ranges::sort(by_depth_, {}, [](const Instance* one) { return std::pair{-one->depth, one->id()}; });

    picture.clear();
    drawing_origin_ = view;
    draw_sprite(layout_->background, 0, {});
    for (const Handler handler : {&Instance::draw, &Instance::draw_gui, &Instance::draw_gui_end}) {
        for (Instance* instance : by_depth_) {
            // Tested again at each turn, since a draw handler may hide or remove an instance that
            // was already sorted in.
            if (instance->active() && instance->visible) (instance->*handler)();
        }
        // After the first pass the origin is (0, 0), so both GUI passes ignore the view.
        drawing_origin_ = {};
    }
}

}  // namespace vael
