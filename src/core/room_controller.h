#pragma once

#include "engine/instance.h"
#include "engine/type.h"

namespace vael {

// Annie's round: the crossing for each of her stops enrols itself, and the room of that stop shows it as it
// starts. Her round and her stops are `annie_stage`'s.
void enrol_sighting(int stop, const Type& sighting);

// What the controller of every game room does: it numbers the room, loads the game and saves it soon after,
// furnishes the room for the world mode, and saves again when the room ends. A room overrides the hooks
// that it needs.
class RoomController : public Instance {
public:
    enum class Load { on_entry, with_first_save, never };

    // Where a room departs from the pattern.
    struct Habits {
        Load load = Load::on_entry;
        int first_save = 5;  // Frames after entry; 0 for none.
        int chapter = 1;
    };

    // The room's own timers are 1 to 11.
    static constexpr int first_save_timer = 0;

    RoomController() = default;
    explicit RoomController(Habits habits) : habits_(habits) {}

    void created() final;
    void on_timer(int number) final;
    void step() final;
    void room_end() final;

protected:
    // On entry, with the game loaded. The room's other things do not exist yet.
    virtual void set_up() {}

    virtual void before_first_save() {}
    virtual void on_room_timer(int /*number*/) {}

    // Every frame, in this order.
    // Not called while the world is switching, so the room then stays as it was.
    virtual void furnish(bool /*insane*/) {}
    virtual void play_scenes() {}
    // A reason of the room's own, besides the inventory, why she may not walk.
    virtual bool locks_walking() const { return false; }

    // At the end, in this order.
    // The room's last story steps, and stopping its sounds.
    virtual void leave() {}
    virtual void save_on_leaving();

private:
    Habits habits_;
    int number_ = 0;
};

}  // namespace vael
