#include "core/room_controller.h"

#include <algorithm>
#include <array>
#include <map>

#include "core/dressing.h"
#include "core/rooms.h"
#include "core/save.h"
#include "core/story.h"
#include "engine/room.h"
#include "engine/world.h"

namespace vael {
namespace {

// The room of each of Annie's stops, from the first to the last.
constexpr std::array annies_round{rooms::middlecorr, rooms::guardroom, rooms::entryhall,  rooms::vaelcorridor,
                                  rooms::Deerroom,   rooms::Vaelroom,  rooms::Deerroom,   rooms::vaelcorridor,
                                  rooms::entryhall,  rooms::guardroom, rooms::middlecorr, rooms::lounge,
                                  rooms::middlecorr, rooms::Kitchen,   rooms::Tvroom};
static_assert(annies_round.size() == annie_stage::last_stop - annie_stage::first_stop + 1);

bool annie_is_in(int room) {
    if (global.annie < annie_stage::first_stop || global.annie > annie_stage::last_stop) return false;
    return annies_round[static_cast<std::size_t>(global.annie - annie_stage::first_stop)] == room;
}

std::map<int, const Type*>& sightings() {
    static std::map<int, const Type*> enrolled;
    return enrolled;
}

void show_annie() {
    const auto sighting = sightings().find(static_cast<int>(global.annie));
    if (sighting != sightings().end()) sighting->second->create();
}

// She walks on whenever the heroine leaves a room of her round, or the office.
void move_annie_on(int room_left) {
    if (room_left != rooms::Office && std::ranges::count(annies_round, room_left) == 0) return;
    if (global.annie == annie_stage::last_stop) {
        global.annie = annie_stage::first_stop;
    } else if (global.annie >= annie_stage::left_kitchen && global.annie < annie_stage::last_stop) {
        ++global.annie;
    }
}

}  // namespace

void enrol_sighting(int stop, const Type& sighting) { sightings()[stop] = &sighting; }

void RoomController::created() {
    number_ = room_number(current_room().name()).value();
    global.lastroom = number_;
    if (habits_.load == Load::on_entry) scrLoad();
    global.chapter = habits_.chapter;
    set_up();
    // Where the game is loaded only with the first save, so is Annie's place on her round.
    if (habits_.load != Load::with_first_save && annie_is_in(number_)) show_annie();
    set_timer(first_save_timer, habits_.first_save);
}

void RoomController::on_timer(int number) {
    if (number != first_save_timer) return on_room_timer(number);
    if (habits_.load == Load::with_first_save) {
        scrLoad();
        if (annie_is_in(number_)) show_annie();
    }
    before_first_save();
    scrSave();
}

void RoomController::step() {
    if (is_sane() || is_insane()) furnish(is_insane());
    // What the room puts away in one world it is likely to bring out in the other, the moment it has turned.
    if (other_world_at_hand()) world().expect_put_away();
    play_scenes();
    if (inventory_open() || locks_walking()) global.movable = 0;
}

void RoomController::room_end() {
    leave();
    move_annie_on(number_);
    global.prevroom = number_;
    save_on_leaving();
}

void RoomController::save_on_leaving() { scrSave(); }

}  // namespace vael
