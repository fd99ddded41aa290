/*
 * Keeps the list of rooms, which their constructors and destructors maintain, and passes questions
 * about the current room and requests to leave it on to the running world, which must exist by
 * then.
 */
#include "engine/room.h"

#include "engine/world.h"

namespace vael {
namespace {

std::vector<const Room*>& enrolled() {
    // Made on first use, since room constants in other source files may be constructed before this
    // file's own statics.
    static std::vector<const Room*> rooms;
    return rooms;
}

}  // namespace

Room::Room(std::string_view name, Cast cast, std::function<void()> code)
    : name_(name), cast_(std::move(cast)), code_(std::move(code)) {
    enrolled().push_back(this);
}

Room::~Room() { std::erase(enrolled(), this); }

const std::vector<const Room*>& Room::all_rooms() { return enrolled(); }

const Room* Room::find(std::string_view name) {
    const auto found = std::ranges::find(enrolled(), name, &Room::name);
    return found == enrolled().end() ? nullptr : *found;
}

const Room& current_room() { return world().room(); }
Point room_size() { return world().layout().size; }
Point room_centre() { return {room_size().x / 2, room_size().y / 2}; }
void change_room(const Room& room) { world().request_room(room); }
void end_game() { world().request_end(); }
Point view() { return world().view; }
void set_view(Point corner) { world().view = corner; }
Point view_rest() { return world().view_rest; }
void set_view_rest(Point corner) {
    // Must come before the rest changes. With the view at (13, 0) and the rest at (10, 0), a
    // corner of (20, 0) gives (23, 0): the offset of 3 stays.
    world().view = world().view + (corner - world().view_rest);
    world().view_rest = corner;
}
void shake_view(Point offset) { set_view(view_rest() + offset); }

}  // namespace vael
