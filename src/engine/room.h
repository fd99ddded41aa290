#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "engine/geometry.h"

namespace vael {

class Type;

// A screen of the game. What stands where comes from the drawing `assets/rooms/<name>.svg`, if there is one.
// Rooms are constants that enrol themselves, like types.
class Room {
public:
    using Cast = std::vector<const Type*>;

    // The `cast` is created first and in its order: each type where the drawing places it or its
    // descendants, else once at (0, 0). Then come the drawing's other things, and then `code` runs.
    explicit Room(std::string_view name, Cast cast = {}, std::function<void()> code = {});
    Room(const Room&) = delete;
    Room& operator=(const Room&) = delete;
    virtual ~Room();

    static const Room* find(std::string_view name);
    static const std::vector<const Room*>& all_rooms();

    std::string_view name() const { return name_; }
    virtual Cast cast() const { return cast_; }
    const std::function<void()>& code() const { return code_; }

private:
    std::string_view name_;
    Cast cast_;
    std::function<void()> code_;
};

const Room& current_room();
Point room_size();
Point room_centre();
// Takes effect at the end of the frame. Asking for the current room starts it afresh.
void change_room(const Room& room);
// Ends the room, and with it the program, at the end of the frame.
void end_game();

// The room coordinates of the screen's top left corner.
Point view();
void set_view(Point corner);
// Where the view rests between shakes: (0, 0), unless a room moves it to follow someone. Moving it takes a
// shake under way along.
Point view_rest();
void set_view_rest(Point corner);
// A shake moves the view this far from where it rests.
void shake_view(Point offset);

}  // namespace vael
