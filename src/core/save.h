#pragma once

#include <array>
#include <filesystem>
#include <memory>

#include "core/items.h"
#include "engine/ini.h"

namespace vael {

inline constexpr auto save_file_name = "savedata1.ini";

namespace section {
inline constexpr auto game = "save";    // the story and the inventory
inline constexpr auto extra = "dat";    // one more value of the story
inline constexpr auto options = "Zet";  // what the player has chosen
inline constexpr auto status = "SET";   // the music in force, and whether a game was ever started
inline constexpr auto shaders = "SHADERS";
}  // namespace section

// Begins a run: forgets the game state and reads this file. Until then, saves stay in memory.
void open_save_file(const std::filesystem::path& path);

// For the few who read or write a key of their own. A writer ends with commit().
IniFile& save_file();

// Stores the saved part of the game state, and the slots if a room has loaded them.
void scrSave();

// Sets the saved part of the game state from the file, all but the running room's number.
void scrLoad();

// Reads only how the game presents itself: the language, the first-run flag and the window.
void load_display_settings();

// The music volume that the player chose on the options screen, else the copy of the last save, else the
// volume that a new game plays at. Films, the maze and the screens outside play read it as the rooms do.
double music_volume();

// A new game: the story and the inventory go, the settings stay.
void erase_saved_game();

// The item in each inventory slot. They start as the save file has them, and scrSave stores them for as
// long as the caller keeps them. With nobody keeping any, it leaves the stored slots alone.
using Slots = std::array<int, inventory_slots>;
std::shared_ptr<Slots> load_slots();

}  // namespace vael
