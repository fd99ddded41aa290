/*
 * Translates between the numbers of the game rooms and their names by searching one table, and
 * answers questions about the room last entered. RoomController::created() looks up its own number
 * here and puts it in `global.lastroom`, which in_room() then reads.
 */
#include "core/rooms.h"

#include <algorithm>

#include "core/global.h"

namespace vael {
namespace {

struct NumberedRoom {
    int number;
    std::string_view name;
};

// A room with a RoomController needs a row here: the controller calls value() on the lookup, which
// throws when there is none.
constexpr NumberedRoom room_table[] = {
    {rooms::forestentry, "forestentry"},
    {rooms::guardroom, "guardroom"},
    {rooms::entryhall, "entryhall"},
    {rooms::lastentry, "lastentry"},
    {rooms::middlecorr, "middlecorr"},
    {rooms::operations, "operations"},
    {rooms::vaelcorridor, "vaelcorridor"},
    {rooms::Puzzlebox, "Puzzlebox"},
    {rooms::Deerroom, "Deerroom"},
    {rooms::natiroom, "natiroom"},
    {rooms::Vaelroom, "Vaelroom"},
    {rooms::reception, "reception"},
    {rooms::Redoffice, "Redoffice"},
    {rooms::stadrum, "stadrum"},
    {rooms::Kitchen, "Kitchen"},
    {rooms::Tvroom, "Tvroom"},
    {rooms::lounge, "lounge"},
    {rooms::Officeintro, "Officeintro"},
    {rooms::trapporna, "trapporna"},
    {rooms::ventroom, "ventroom"},
    {rooms::Office, "Office"},
    {rooms::window1, "window1"},
    {rooms::window2, "window2"},
    {rooms::window5, "window5"},
    {rooms::window3, "window3"},
    {rooms::window4, "window4"},
    {rooms::towerdefense, "towerdefense"},
    {rooms::outyellow, "outyellow"},
    {rooms::mazebye, "mazebye"},
    {rooms::oprom3, "oprom3"},
    {rooms::optwin, "optwin"},
    {rooms::oprom2, "oprom2"},
    {rooms::Toilet, "Toilet"},
    {rooms::MazeGame, "MazeGame"},
};

}  // namespace

// Compared exactly, so 7 gives "guardroom" and 7.5 an empty name.
std::string_view room_name(double number) {
    const auto* room = std::ranges::find(room_table, number, &NumberedRoom::number);
    return room == std::end(room_table) ? std::string_view{} : room->name;
}

// Upper and lower case count: "Office" is found, "office" is not.
std::optional<int> room_number(std::string_view name) {
    const auto* room = std::ranges::find(room_table, name, &NumberedRoom::name);
    if (room == std::end(room_table)) return std::nullopt;
    return room->number;
}

// The range 27 to 31 takes in window5, which is 29, so renumbering the windows could break this
// test.
bool is_view(int number) {
    return number == rooms::Toilet || (number >= rooms::window1 && number <= rooms::window4);
}

bool in_room(std::initializer_list<int> numbers) { return std::ranges::count(numbers, global.lastroom) > 0; }

}  // namespace vael
