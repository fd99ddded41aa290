#pragma once

// Names for the codes in the game state. The numbers are in players' save files and never change.

#include <array>

#include "core/global.h"

namespace vael {

namespace world_mode {  // global.insanemode
inline constexpr int sane = 0;
inline constexpr int insane = 1;
inline constexpr int switching = -1;  // the pill is on its way down, or a scene holds the world as it is
inline constexpr int suspended = -2;
}  // namespace world_mode

namespace dialog_state {  // global.dialog: the choice window
inline constexpr int closed = 0;
inline constexpr int opening = 1;
inline constexpr int closing = 2;
inline constexpr int open = 3;
}  // namespace dialog_state

namespace focus_state {  // global.focus: a close-up
inline constexpr int none = 0;
inline constexpr int open = 1;
inline constexpr int closing = 2;
}  // namespace focus_state

// While the world is switching it is neither.
inline bool is_sane() { return global.insanemode == world_mode::sane; }
inline bool is_insane() { return global.insanemode == world_mode::insane; }

inline bool inventory_open() { return global.hideinv == 0; }

// The inventory, a conversation, a scene or a close-up has the screen.
inline bool screen_taken() {
    return inventory_open() || global.dialog > 0 || global.hideall > 0 || global.focus > 0;
}

// Nothing has. A damaged lock can leave the screen neither taken nor free.
inline bool screen_free() {
    return global.hideinv == 1 && global.dialog == 0 && global.hideall == 0 && global.focus == 0;
}

// Her looks in later chapters. Only a save file can bring them here.
namespace later_look {
inline constexpr int changed = 2;  // global.kisulin
inline constexpr int afloat = 4;   // global.boaty
}  // namespace later_look

namespace story_stage {  // global.firstplay
inline constexpr int new_game = 0;
inline constexpr int awake = 1;
inline constexpr double out_of_the_ward = 1.5;
inline constexpr int exploring = 2;
inline constexpr int shut_in_office = 3;
inline constexpr int after_tremor = 4;
inline constexpr int in_the_yard = 5;
}  // namespace story_stage

// Most pick-up flags. A room raises `taken` or `given_up`; the inventory answers when it is next open.
namespace pickup_flag {
inline constexpr int untouched = 0;
inline constexpr int taken = 1;
inline constexpr int held = 2;
inline constexpr int given_up = 3;
inline constexpr int gone = 6;
}  // namespace pickup_flag

namespace hook {  // global.hashook
inline constexpr int on_curtain = 0;
inline constexpr int falling = -10;
inline constexpr int on_floor = 1;
inline constexpr int taken = 2;
inline constexpr int held = 3;
}  // namespace hook

namespace cane {  // global.takecane
inline constexpr int forbidden = 0;
inline constexpr int allowed = 1;
inline constexpr int taken = 2;
inline constexpr int held = 3;
}  // namespace cane

namespace code_note {  // global.hascodenote
inline constexpr int taken = 1;
inline constexpr int held = 2;
inline constexpr int used = 5;
inline constexpr int gone = 6;
}  // namespace code_note

namespace grace_letter {  // global.graceletter
inline constexpr int taken = 1;
inline constexpr int held = 2;
inline constexpr int confiscated = 3;
inline constexpr int gone = 4;
}  // namespace grace_letter

namespace bun {  // global.hasdonut
inline constexpr int taken = 1;
inline constexpr int held = 2;
inline constexpr int eaten = 5;
inline constexpr int gone = 6;
}  // namespace bun

namespace coffee_errand {  // global.tkaffe
inline constexpr int none = 0;
inline constexpr int wanted = 1;     // the guard has asked for coffee
inline constexpr int unwatched = 2;  // Gladys has gone, and nobody minds the pot
}  // namespace coffee_errand

namespace kitchen_nurse {  // global.nursetalk: how often she has sent Vael away
inline constexpr int never_asked = 0;
inline constexpr int last_rebuff = 4;
}  // namespace kitchen_nurse

namespace jason_talk {  // global.jasontalk
inline constexpr int not_played = 0;
inline constexpr int played_dead = 1;
}  // namespace jason_talk

namespace drawing_trade {  // global.candraw
inline constexpr int asked_for = 5;
inline constexpr int handed_over = 10;
inline constexpr int gone = 16;
}  // namespace drawing_trade

namespace lock_box {  // global.showpuzzlebox
inline constexpr int hidden = 0;
inline constexpr int shown = 1;
inline constexpr int solved = 2;
inline constexpr int emptied = 3;
}  // namespace lock_box

namespace medicine_drawer {  // global.mediboxopened
inline constexpr int locked = 0;
inline constexpr int unlocked = 1;
inline constexpr int emptied = 2;
inline constexpr int photo_held = 3;
inline constexpr int hairpin_held = 4;
}  // namespace medicine_drawer

namespace ward_door {  // global.insanedoor
inline constexpr int locked = 0;
inline constexpr int opened = 1;
inline constexpr int key_gone = 2;
}  // namespace ward_door

namespace office_door {  // global.officedoor
inline constexpr int locked = 0;
inline constexpr int opened = 1;
inline constexpr int key_gone = 2;
inline constexpr int shut_on_her = 5;
}  // namespace office_door

namespace guard_stage {  // global.guardtalk: the night guard
inline constexpr int not_met = 0;
inline constexpr int met = 1;
inline constexpr int has_grabber = 3;  // he took it off her at the keys
inline constexpr int eating = 4;
inline constexpr int gone = 5;  // the coffee sent him out
inline constexpr int wants_coffee = 6;
inline constexpr int asleep = -4;
}  // namespace guard_stage

// The guard watches his keys, and the door, while he is awake and in his chair.
inline bool guard_watches() {
    return global.guardtalk != guard_stage::eating && global.guardtalk != guard_stage::asleep &&
           global.guardtalk != guard_stage::gone;
}
inline bool guard_is_out_of_the_way() {
    return global.guardtalk == guard_stage::asleep || global.guardtalk == guard_stage::gone;
}

namespace office_key {  // global.officekey
inline constexpr int on_board = 0;
inline constexpr int fished = 1;
inline constexpr int held = 2;
}  // namespace office_key

namespace vision {  // global.sawgrace: the red office
inline constexpr int unseen = 0;
inline constexpr int seen = 1;
inline constexpr int fainted = 2;
inline constexpr int recovered = 3;
}  // namespace vision

namespace corridor_nurse {  // global.corrnurse
inline constexpr int not_met = 0;
inline constexpr int sent_back = 2;
inline constexpr int back_in_room = 3;
inline constexpr int talk_over = 4;
inline constexpr int doctor_left = 10;
}  // namespace corridor_nurse

namespace deer_head {  // global.deerhead
inline constexpr int on_wall = 0;
inline constexpr int fallen = 1;
inline constexpr int second_picture = 3;
}  // namespace deer_head

namespace phil_stage {  // global.madboy
inline constexpr int not_met = 0;
inline constexpr int spoke_at_door = -1;
inline constexpr int event_started = 1;
}  // namespace phil_stage

namespace nurse_mood {  // global.oldnurseangry: how the old nurse opens a talk
inline constexpr int calm = 0;
inline constexpr int cross = 1;
inline constexpr int persuadable = 2;
inline constexpr int alarmed = 3;
}  // namespace nurse_mood

namespace old_nurse_walk {  // global.oldnursewalk
inline constexpr int at_desk = 0;
inline constexpr int called = 1;
inline constexpr int sent_away = 2;
inline constexpr int in_vaels_room = 3;
inline constexpr int crossed_hall = 10;
}  // namespace old_nurse_walk

namespace nati_stage {  // global.nati
inline constexpr int not_met = 0;
inline constexpr int talked = 1;
inline constexpr int wrist_shown = 2;
inline constexpr int plaster_given = 3;
}  // namespace nati_stage

namespace robert_state {  // global.rowert: the lounge television
inline constexpr int not_asked = 0;
inline constexpr int wants_channel = 1;
inline constexpr int solved = 2;
inline constexpr int right_channel = 3;  // he is laying a sheet on it
inline constexpr int wrong_channel = 4;  // likewise
}  // namespace robert_state

namespace robert_head {  // global.head: Robert's in the insane world
inline constexpr int whole = 0;
inline constexpr int shaking = 1;
inline constexpr int burst = 2;
}  // namespace robert_head

namespace television {  // global.channel
inline constexpr int first = 1;
inline constexpr int snow = 8;  // the one that stands apart, and the one that works
}  // namespace television

namespace annie_stage {  // global.annie
inline constexpr int unseen = 0;
inline constexpr int left_tv_room = 1;
inline constexpr int in_kitchen = 2;
inline constexpr int getting_up = 3;
inline constexpr int left_kitchen = 4;
inline constexpr int first_stop = 5;  // each value from here to the last stop is a room on her round
inline constexpr int last_stop = 19;
}  // namespace annie_stage

namespace alarm_state {  // global.larm: the building's alarm
inline constexpr int armed = 0;
inline constexpr int off = 1;
inline constexpr int front_door_open = 3;  // and off, of course
inline constexpr int code_entered = 10;    // for a moment, before it is off
}  // namespace alarm_state

// The alarm's code, one digit from 1 to 9 a key. The note in the doctor's office shows it and the keypad at
// the reception takes it, so both are drawn and checked from this one constant.
inline constexpr std::array alarm_code{3, 8, 4, 7};

}  // namespace vael
