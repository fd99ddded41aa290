#pragma once

#include <initializer_list>
#include <optional>
#include <string_view>

namespace vael {

// The numbers of the game rooms, as global.lastroom, global.prevroom and the save file hold them.
// Menus and films have names only.
namespace rooms {
inline constexpr int forestentry = 1;    // the closing scene in the forest
inline constexpr int guardroom = 7;      // the night guard's room
inline constexpr int entryhall = 8;      // the entrance hall
inline constexpr int lastentry = 9;      // the entrance hall at the end of the chapter
inline constexpr int middlecorr = 10;    // the middle corridor with the girl on the swing
inline constexpr int operations = 11;    // the operations corridor
inline constexpr int vaelcorridor = 12;  // Vael's corridor
inline constexpr int Puzzlebox = 13;     // the nurse station with the lock box
inline constexpr int Deerroom = 14;      // Phil's room
inline constexpr int natiroom = 15;      // Nati's room
inline constexpr int Vaelroom = 16;      // Vael's room
inline constexpr int reception = 17;     // the reception with the alarm keypad
inline constexpr int Redoffice = 18;     // the red office, a vision of the insane mode
inline constexpr int stadrum = 19;       // the storage closet
inline constexpr int Kitchen = 20;       // the kitchen and day room
inline constexpr int Tvroom = 21;        // the television room
inline constexpr int lounge = 22;        // the lounge
inline constexpr int Officeintro = 23;   // the doctor's office in the first scene
inline constexpr int trapporna = 24;     // the stairs with the cellar door
inline constexpr int ventroom = 25;      // the vent crawl
inline constexpr int Office = 26;        // the doctor's office
inline constexpr int window1 = 27;       // the view from Vael's room
inline constexpr int window2 = 28;       // the first view from the nurse station
inline constexpr int window5 = 29;       // the view from the television room
inline constexpr int window3 = 30;       // the second view from the nurse station
inline constexpr int window4 = 31;       // the view from Vael's corridor
inline constexpr int towerdefense = 32;  // the tower yard outside
inline constexpr int outyellow = 33;     // the yard before the front door
inline constexpr int mazebye = 34;       // the maze entrance
inline constexpr int oprom3 = 35;        // a side room of the operations corridor
inline constexpr int optwin = 36;        // the twins' side room of the operations corridor
inline constexpr int oprom2 = 37;        // a boy's side room of the operations corridor
inline constexpr int Toilet = 38;        // the toilet
inline constexpr int MazeGame = 43;      // the maze
}  // namespace rooms

// Empty for a number that is no game room's.
std::string_view room_name(double number);
std::optional<int> room_number(std::string_view name);

// A view is one picture seen through her eyes: she is not in it, and nobody walks.
bool is_view(int number);

// Whether the running game room is one of these.
bool in_room(std::initializer_list<int> numbers);

}  // namespace vael
