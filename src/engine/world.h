#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/catalogue.h"
#include "engine/dice.h"
#include "engine/draw.h"
#include "engine/input.h"
#include "engine/mixer.h"
#include "engine/platform.h"
#include "engine/room.h"
#include "engine/type.h"

namespace vael {

// The running game: the room, its instances and the frame loop. There is one at a time. Whoever runs the
// game holds it; the game's own code reaches it through types, sounds and the engine's free functions.
class World {
public:
    World(const Platform& platform, std::uint64_t seed);
    World(const World&) = delete;
    World& operator=(const World&) = delete;
    ~World();

    void start(const Room& first_room);
    void run_frame();
    bool ended() const { return ended_; }

    std::int64_t frame() const { return frame_; }
    const Room& room() const { return *room_; }
    const RoomLayout& layout() const { return *layout_; }
    void request_room(const Room& room) { next_room_ = &room; }
    void request_end() { ending_ = true; }

    Instance& create(const Type& type, const Placement& placement);
    void remove(Instance& instance);
    void change(Instance& instance, const Type& type);
    void set_active(const Type& type, bool active);
    Instance* find(std::uint64_t id) const;
    // The instances of the type and of its descendants, inactive ones too, oldest first.
    const std::vector<Instance*>& members(const Type& type) const;
    // Every instance, oldest first, with the inactive ones and those removed in this frame.
    const std::vector<std::unique_ptr<Instance>>& instances() const { return instances_; }

    // Has the room's background and every instance that can be seen decoded ahead.
    void expect_what_shows() const;
    // And for the room that comes next, what it shows as it begins, as far as its layout tells.
    void expect_what_shows(const Room& next) const;
    // And for what is put away and would be seen as it stands once it is brought out again: as the world
    // turns, the other world's things.
    void expect_put_away() const;

    // What the handler that is drawing measures from.
    Point drawing_origin() const { return drawing_origin_; }

    const Platform platform;
    Input input;
    Mixer mixer;
    Dice dice;
    Point view;
    Point view_rest;
    DrawList picture;

private:
    using Handler = void (Instance::*)();

    void enter(const Room& room);
    void populate();
    void place(const Type& type, const Placement& placement);
    void finish_frame();

    template <class Action>
    void for_each_active(std::size_t count, Action action);
    void run(Handler handler);
    void run_timers();
    void deliver_input();
    void draw();

    void enlist(Instance& instance);
    void delist(Instance& instance);

    std::vector<std::unique_ptr<Instance>> instances_;
    std::vector<std::vector<Instance*>> members_;  // By type index.
    std::vector<Instance*> by_depth_;
    std::vector<const Type*> deactivated_while_populating_;
    bool populating_ = false;

    const Room* room_ = nullptr;
    const Room* next_room_ = nullptr;
    const RoomLayout* layout_ = nullptr;
    std::int64_t frame_ = 0;
    std::uint64_t last_id_ = 0;
    Point drawing_origin_;
    bool ending_ = false;
    bool ended_ = false;
};

World& world();

}  // namespace vael
