// The walkthrough is no fixed route. It looks, does the first thing that is called for, and looks again; so a
// click that comes to nothing is simply made once more. A new room adds rows to the three tables.

#include "playtest/walkthrough.h"

#include <span>
#include <sstream>
#include <string>

#include "core/fades.h"
#include "core/items.h"
#include "core/rooms.h"
#include "core/save.h"
#include "core/story.h"
#include "dialogue/choices.h"
#include "hud/inventory.h"
#include "maze/layout.h"
#include "player/forms.h"
#include "playtest/talk.h"
#include "rooms/closeup.h"
#include "rooms/ward/lock_box.h"

namespace vael {
namespace {

using Test = std::function<bool()>;
using Deed = std::function<void(Playthrough&)>;

// Below the stage, where a press reaches only what listens anywhere.
constexpr Point nowhere{427, 476};

// A name that no type has throws, so a slip in the tables below shows as an error and not as
// something that is merely absent.
bool there_is(std::string_view type) { return type_named(type).exists(); }
bool is_in(std::string_view room) { return current_room().name() == room; }

Deed script(std::string lines) {
    // The text is moved into the closure, since the deed runs long after the caller's string is
    // gone. A failure names the line within this snippet.
    return [lines = std::move(lines)](Playthrough& game) { game.run(lines); };
}

// Clicks it if it is there, and gives her the time to get to it.
Deed visit(std::string_view name) {
    // Just the view of the name is captured, so it must point at text that lives as long as the
    // deed. The tables pass string literals, which do.
    return [name](Playthrough& game) {
        const Instance* thing = type_named(name).first();
        // Something that is absent or has no free pixel is no error here: the step is spent
        // without a click, and the walkthrough looks again.
        if (!thing || !click_point(*thing)) return;
        game.click(*thing);
        // Ends as soon as global.clicked falls back to 0, and after 170 frames at the latest, so a
        // walk that does not end cannot hold up the run.
        for (int frame = 0; frame < 170 && global.clicked != 0; ++frame) game.wait(1);
    };
}

Deed hold_out(int item, std::string_view name) {
    return [=](Playthrough& game) {
        // The item goes into the script as a number, which parse_item accepts as well as a name.
        // The target is left to visit() and not put on the same line, because visit() forgives a
        // missing target and waits for her to arrive.
        game.run("use " + std::to_string(item));
        visit(name)(game);
    };
}

// Whatever has the screen, and how to deal with it

struct Reflex {
    // Reported as the last step when the walkthrough gets stuck, so it should say which row was at
    // work.
    std::string_view name;
    // Asked at every look until a row answers yes, so it should do no more than read the state of
    // the game.
    Test called_for;
    Deed deed;
};

Reflex click_when_there(std::string_view name) {
    // Asks whether it exists, not whether it can be clicked. While something covers it this row
    // still wins the look, and visit() does nothing until it comes free.
    return {name, [name] { return there_is(name); }, visit(name)};
}

void enter_game(Playthrough& game) {
    // Without an entry the number is 0. A save counts as one to continue when its lastroom belongs
    // to a room with a name.
    const bool saved = !room_name(save_file().number(section::game, "lastroom", 0)).empty();
    visit(saved ? "obj_continue" : "obj_newgame")(game);
}

void turn_a_wheel(Playthrough& game) {
    // The positions are copied out of the globals at each call, in the same order as the digits of
    // lock_box_combination.
    const std::array wheels{std::pair{"one", global.puzzleboxone}, std::pair{"two", global.puzzleboxtwo},
                            std::pair{"three", global.puzzleboxthree},
                            std::pair{"four", global.puzzleboxfour}};
    for (std::size_t wheel = 0; wheel < wheels.size(); ++wheel) {
        // One click on the first wheel that is off, then back to the main loop. A wheel two places
        // short of its digit takes at least two steps.
        if (wheels[wheel].second != lock_box_combination[wheel]) return visit(wheels[wheel].first)(game);
    }
}

const Instance* close_button() {
    for (const auto& instance : world().instances()) {
        // Recognised by its C++ class and not by the name of its type, so every kind derived from
        // Cross is found.
        if (instance->active() && dynamic_cast<const Cross*>(instance.get())) return instance.get();
    }
    return nullptr;
}

// Neither a viewer nor a picked-up picture is in the way. The rows for the desk ask this first, so
// that what lies on top is dealt with before the desk itself.
bool desk_is_clear() { return !there_is("viewer_parent") && !there_is("pickup_picture_parent"); }

// The doctor waits for her to read it.
bool letter_is_unread() {
    // The purse must have faded in fully and nothing may hold the focus, since reading the letter
    // goes through the purse. The null test comes before the look at alpha.
    return is_in("Officeintro") && type_named("obj_hudpurse").first() &&
           type_named("obj_hudpurse").first()->alpha == 1 && global.focus == focus_state::none;
}

// Only the right answers get his bun eaten.
bool guard_asks_about_the_bun() {
    // Whether a choice waits is asked first; the cast below then relies on obj_guardA being a
    // ChoiceButton.
    if (!choice_waiting() || !there_is("obj_guardA")) return false;
    const int set = dynamic_cast<const ChoiceButton&>(*type_named("obj_guardA").first()).switch1;
    // Just these two sets want the second answer. The others fall through to the row that answers
    // A.
    return set == 6 || set == 8;
}

bool robert_is(int state) { return global.rowert == state; }

// Opens the lounge television, turns it to the snow and switches it off again.
void set_the_snow(Playthrough& game) {
    const Type& set = *Type::find("obj_bigtv");
    // With the set not yet open, this step is spent on opening it. The goals call this function to
    // get that far, and the reflex for the lounge television calls it again to finish.
    if (!set.exists()) return visit("obj_tv")(game);
    constexpr Point on_the_cabinet{660, 380};  // beside the screen, so the set alone takes the press
    // Each press is followed by 15 frames before the channel is read again. Eight presses are the
    // limit, after which the set is closed whatever it shows.
    for (int tries = 0; tries < 8 && global.channel != television::snow; ++tries) {
        game.click(on_the_cabinet);
        game.wait(15);
    }
    game.click(*close_button());
}

// The true way through the hedges, waiting in the side ways until each watcher has turned his back. Only a
// maze just begun is walked; one that she has wandered into already is skipped, as a player may.
void walk_the_maze(Playthrough& game) {
    const Instance* vael = type_named("obj_playerMaze").first();
    // The comparison is exact, so a single step away from the start sends this to the skip button.
    if (!vael || Point{vael->x, vael->y} != maze::heroine_start) return visit("obj_skipmaze")(game);
    // She cannot be moved yet. The wait is short because the reflex comes round again by itself.
    if (global.canmovy != 1) return game.wait(10);
    // Clicks are given in room coordinates because the view scrolls along. Each leg ends with an
    // exact `until` on one coordinate, so the next click is not made while she is still walking.
    // For a watcher the heading is waited for first and his place second: the first must head 0
    // and then be past x 700, while the fourth must head 180 and be below x 400. The last line
    // waits for the maze to take control from her.
    game.run(
        "click room 608 2400\nuntil obj_playerMaze.y == 2400\n"
        "until obj_mazeumb_1.direction == 0\nuntil obj_mazeumb_1.x > 700\n"
        "click room 224 2336\nuntil obj_playerMaze.x == 224\n"
        "click room 96 2080\nuntil obj_playerMaze.x == 96\n"
        "until obj_mazeumb_2.direction == 0\nuntil obj_mazeumb_2.x > 320\n"
        "click room 224 1952\nuntil obj_playerMaze.x == 224\n"
        "click room 224 1824\nuntil obj_playerMaze.y == 1824\n"
        "click room 96 1632\nuntil obj_playerMaze.y == 1632\n"
        "until obj_mazeumb_3.direction == 0\nuntil obj_mazeumb_3.x > 416\n"
        "click room 480 1568\nuntil obj_playerMaze.x == 480\n"
        "click room 480 1248\nuntil obj_playerMaze.y == 1248\n"
        "until obj_mazeumb_4.direction == 180\nuntil obj_mazeumb_4.x < 400\n"
        "click room 864 864\nuntil obj_playerMaze.y == 864\n"
        "until obj_mazeumb_5.direction == 0\nuntil obj_mazeumb_5.x > 904\n"
        "click room 224 736\nuntil obj_playerMaze.y == 736\n"
        "click room 96 480\nuntil obj_playerMaze.y == 480\n"
        "until obj_mazeumb_6.direction == 0\nuntil obj_mazeumb_6.x > 250\n"
        "click room 224 160\nuntil global.canmovy == 0");
}

std::span<const Reflex> reflexes() {
    // Order is priority: the first row that is called for gets the look. The table is built once,
    // but its closures read the game afresh each time.
    static const Reflex table[]{
        // The row for a film fires wherever obj_gameplay is absent, so prompts, menus, the yards
        // and the maze must stand above it or it would just wait there. In the same way the
        // guard's question stands above the general choice, since choice_waiting is true for both,
        // and the lounge television above the general close-up, which would shut it before the
        // snow is found.
        click_when_there("obj_sprauk_ger"),
        click_when_there("obj_kvesti_autosave"),
        click_when_there("obj_kvesti_newOK"),
        {"the main menu", [] { return is_in("mainmenu"); }, enter_game},
        {"the options or the links", [] { return is_in("options") || is_in("links"); },
         [](Playthrough& game) { game.tap(Button::back); }},
        // The question whether to go back to the menu holds every room under it, the outside ones too.
        {"the way back", [] { return there_is("obj_returnmenu"); }, visit("obj_returnno")},
        {"the yard", [] { return is_in("outyellow") && !screen_taken(); }, visit("obj_outeye")},
        {"the tower yard", [] { return is_in("towerdefense") && !screen_taken(); }, visit("obj_eye_left")},
        {"the gap in the hedge", [] { return is_in("mazebye") && !screen_taken(); }, visit("obj_clickmaze")},
        {"the maze", [] { return is_in("MazeGame"); }, walk_the_maze},
        // She wakes and rises at a press, and a press leaves the screen that promises more.
        {"the end of the chapter", [] { return is_in("forestentry") || is_in("nextor"); },
         [](Playthrough& game) { game.click(nowhere); }},
        {"a film", [] { return !there_is("obj_gameplay"); }, script("wait 60")},
        {"flatter the guard", guard_asks_about_the_bun, script("answer B")},
        {"a choice", choice_waiting, script("answer A")},
        {"a last word", marker_waiting, script("continue")},
        click_when_there("obj_nursepill"),
        click_when_there("obj_boardcode"),
        {"the letter", letter_is_unread, script("examine graceletter")},
        {"the open inventory", inventory_open, script("wait 10\nclick obj_hudpurse")},
        {"the wheels", [] { return there_is("one"); }, turn_a_wheel},
        click_when_there("obj_puzzleboxclosed"),
        {"the plaster", [] { return there_is("obj_bandaidtable") && desk_is_clear(); },
         visit("obj_bandaidtable")},
        {"the lock box", [] { return there_is("obj_pillboxtable") && desk_is_clear(); },
         visit("obj_pillboxtable")},
        {"the desk's drawer",
         [] {
             // Comes after the plaster and the lock box, and stops being called for once the box
             // has been picked up; otherwise an open desk would keep her at its drawer.
             return there_is("obj_tableopener") && desk_is_clear() &&
                    global.pickupbox == pickup_flag::untouched;
         },
         visit("obj_tableopener")},
        {"the lounge television", [] { return there_is("obj_bigtv"); }, set_the_snow},
        {"a close-up", [] { return close_button() != nullptr; },
         [](Playthrough& game) { game.click(*close_button()); }},
        {"a scene", screen_taken, [](Playthrough& game) { game.click(nowhere); }},
        {"a pill on its way", [] { return !is_sane() && !is_insane(); }, script("wait 10")},
    };
    return table;
}

// The ways between rooms

struct Door {
    // Compared with global.lastroom, which is used all through here as the number of the room she
    // is in.
    int from;
    int to;
    // The type to click while in `from`; it is passed to visit().
    std::string_view name;
};

constexpr Door doors[]{
    {rooms::Vaelroom, rooms::Puzzlebox, "obj_eye_left"},
    {rooms::Puzzlebox, rooms::Vaelroom, "obj_eye_right"},
    {rooms::Vaelroom, rooms::Deerroom, "obj_eye_right"},
    {rooms::Deerroom, rooms::Vaelroom, "obj_eye_left"},
    {rooms::Deerroom, rooms::vaelcorridor, "obj_door"},
    {rooms::vaelcorridor, rooms::Deerroom, "obj_vaelcordor"},
    {rooms::vaelcorridor, rooms::natiroom, "obj_naticordor"},
    {rooms::natiroom, rooms::vaelcorridor, "obj_natidoor"},
    {rooms::window1, rooms::Vaelroom, "obj_eye_left"},
    {rooms::window2, rooms::Puzzlebox, "obj_eye_left"},
    {rooms::window3, rooms::Puzzlebox, "obj_eye_left"},
    {rooms::window4, rooms::vaelcorridor, "obj_eye_left"},
    {rooms::Toilet, rooms::vaelcorridor, "obj_eye_left"},
    {rooms::Office, rooms::guardroom, "obj_officedoor"},
    {rooms::guardroom, rooms::Office, "obj_officedoar"},
    {rooms::vaelcorridor, rooms::entryhall, "obj_vaelstairdown"},
    {rooms::entryhall, rooms::vaelcorridor, "obj_entryup"},
    {rooms::entryhall, rooms::guardroom, "obj_entrypass"},
    {rooms::guardroom, rooms::entryhall, "obj_passage"},
    {rooms::guardroom, rooms::middlecorr, "obj_corrdownguard"},
    {rooms::middlecorr, rooms::guardroom, "obj_stairsup"},
    {rooms::middlecorr, rooms::Kitchen, "obj_midleftdor"},
    {rooms::Kitchen, rooms::middlecorr, "obj_kitchendoor"},
    {rooms::stadrum, rooms::trapporna, "obj_staddoor"},
    {rooms::trapporna, rooms::stadrum, "obj_godowntrapp"},
    {rooms::middlecorr, rooms::lounge, "obj_midrightdor"},
    {rooms::lounge, rooms::middlecorr, "obj_loungedoor"},
    {rooms::Kitchen, rooms::Tvroom, "obj_eye_left"},
    {rooms::Tvroom, rooms::Kitchen, "obj_eye_right"},
    {rooms::Tvroom, rooms::window5, "obj_tvwindow"},
    {rooms::window5, rooms::Tvroom, "obj_eye_left"},
    {rooms::trapporna, rooms::operations, "obj_trappdoor"},
    {rooms::operations, rooms::trapporna, "obj_celardor"},
    {rooms::operations, rooms::oprom3, "obj_robertrom"},
    {rooms::oprom3, rooms::operations, "obj_eye_left"},
    {rooms::optwin, rooms::operations, "obj_eye_left"},
    {rooms::oprom2, rooms::operations, "obj_eye_left"},
    {rooms::operations, rooms::reception, "obj_receptdoory"},
    {rooms::reception, rooms::operations, "obj_receptop"},
    {rooms::reception, rooms::lastentry, "obj_resdoor"},
    {rooms::lastentry, rooms::reception, "obj_receptentry"},
};

// The first door on the shortest way, found by spreading out backward from the goal.
const Door* door_toward(int goal) {
    // Serves both as the queue still to be spread from and as the list of rooms already seen,
    // which keeps loops between rooms from going on for ever.
    std::vector<int> reached{goal};
    // Walks by index, because push_back below may move the elements and would leave an iterator
    // dangling.
    for (std::size_t next = 0; next < reached.size(); ++next) {
        for (const Door& door : doors) {
            if (door.to != reached[next] || std::ranges::count(reached, door.from) > 0) continue;
            // Rooms are reached in order of distance, so the first door found leading out of her
            // room begins a shortest way. From Vaelroom to natiroom the search goes natiroom,
            // vaelcorridor, Deerroom, and then meets Vaelroom's door obj_eye_right.
            if (door.from == global.lastroom) return &door;
            reached.push_back(door.from);
        }
    }
    // Null means that no way leads there, but also that she is there already: the goal counts as
    // seen from the start, so no door out of it is looked at. Callers compare the room first.
    return nullptr;
}

// The common rooms wait for the way there to be built.
bool can_reach(int room) { return global.lastroom == room || door_toward(room) != nullptr; }
// The test is asked only when the room can be reached from where she is now, which is worked out
// again at every look.
Test in_reach(int room, Test test) {
    return [room, test = std::move(test)] { return can_reach(room) && test(); };
}

// The story

struct Goal {
    // Handed back by take_step and quoted if the walkthrough fails.
    std::string_view name;
    // Reads the story's own flags, so a goal closes by itself once its deed has taken effect and
    // stays open when a click came to nothing.
    Test open;
    // Where she must stand before the deed is done; pursue() takes her there one door at a time.
    int room;
    Deed deed;
    // The world in which the deed can be done. When global.insanemode differs, pursue() goes for
    // the pill bottle first.
    int world = world_mode::sane;
};

bool nurse_is(int where) { return global.oldnursewalk == where; }
// True in every state except sent_away, so also while she is still at her desk.
bool nurse_is_about() { return !nurse_is(old_nurse_walk::sent_away); }
bool door_is_locked() { return global.insanedoor == ward_door::locked; }

// What she has taken reaches its slot only while the inventory is open.
bool something_waits_in_the_purse() {
    const auto taken = [](double flag) { return flag == pickup_flag::taken; };
    // These flags share the values of pickup_flag and can be tested in one go. The cane, the
    // medicine drawer and the office door have states of their own and are compared one by one
    // below.
    return std::ranges::any_of(
               std::array{global.pickaid, global.pickupbox, global.needlepicked, global.musicboxpicked,
                          global.crayonspicked, global.grabber, global.officekey, global.hassleepingpills,
                          global.hasrope, global.paperpick},
               taken) ||
           global.takecane == cane::taken || global.mediboxopened == medicine_drawer::emptied ||
           global.mediboxopened == medicine_drawer::photo_held ||
           // Phil waits for her only once the used office key has left the purse.
           (global.officedoor == office_door::opened && holds_item(item_officekey));
}

// No row of the doors leads to 0. pursue() replaces it with the room she is in, or with Vaelroom
// when she is at a view.
constexpr int any_room_with_a_purse = 0;

// Unlocked, and not yet shut on her.
bool office_is_open() {
    // Relies on the office_door values rising in the order of the story: everything from opened up
    // to, but not including, shut_on_her counts.
    return global.officedoor >= office_door::opened && global.officedoor < office_door::shut_on_her;
}

// Order is priority here too: the first goal that is open and within reach is pursued, and the
// choice is made anew at every step. Looking in the purse stands near the top because the goals
// below ask holds_item, which turns true only once a taken thing has got its slot. A needle just
// taken, for example, opens that goal before the key can be made from it. A new goal needs a test
// that its own deed makes false, or the walkthrough will repeat it until its steps run out.
std::span<const Goal> goals() {
    using namespace rooms;
    // clang-format off
    static const Goal table[]{
        {"take the parcel", [] { return is_in("Officeintro"); }, Officeintro, visit("obj_gracegift")},
        {"look in the purse", something_waits_in_the_purse, any_room_with_a_purse, visit("obj_hudpurse")},

        {"pull the curtains", [] { return nurse_is_about() && global.hashook == hook::on_curtain; },
         Vaelroom, visit("obj_curtains")},
        {"take the hook", [] { return nurse_is_about() && global.hashook < hook::taken; },
         Vaelroom, visit("obj_hooky")},
        {"call the old nurse", [] { return nurse_is(old_nurse_walk::at_desk); },
         Puzzlebox, visit("obj_oldnurseclick")},
        {"send her away", nurse_is_about, Vaelroom, visit("obj_oldnurse_standclick")},
        {"rob her desk", [] { return global.pickaid == pickup_flag::untouched || global.pickupbox == pickup_flag::untouched; },
         Puzzlebox, visit("obj_smalltable")},
        {"open the lock box", [] { return global.haspills == 0; }, Puzzlebox, script("use puzzlebox")},

        {"take the needle", [] { return global.needlepicked == pickup_flag::untouched; },
         Puzzlebox, visit("obj_needle"), world_mode::insane},
        {"take the music box", [] { return global.musicboxpicked == pickup_flag::untouched; },
         Deerroom, visit("obj_musicbox")},
        {"open it", [] { return holds_item(item_musicbox); }, Deerroom, script("use musicbox")},
        {"unlock the drawer", [] { return global.mediboxopened == medicine_drawer::locked; },
         Vaelroom, hold_out(item_smallkey, "obj_medicalboxclosed")},
        {"empty it", [] { return global.mediboxopened == medicine_drawer::unlocked; },
         Vaelroom, visit("obj_medicalboxclosed")},
        {"make a key", [] { return door_is_locked() && !holds_item(item_selfmadekey); },
         Deerroom, script("combine hairpin needle")},
        {"unlock the door", door_is_locked, Deerroom, hold_out(item_selfmadekey, "obj_door")},

        {"ask for the crayon", [] { return global.nati < nati_stage::wrist_shown; }, natiroom, visit("obj_minicrays")},
        {"give the plaster", [] { return !holds_item(item_greencrayon); },
         natiroom, hold_out(item_bandaid, "obj_naticlick")},
        {"go to bed as she was told", [] { return global.corrnurse == corridor_nurse::sent_back; },
         Vaelroom, script("wait 10")},
        {"pull the blanket off the box", [] { return global.venty > 0 && global.stadbox == 0; },
         stadrum, visit("obj_tackebox")},
        {"open the box", [] { return global.venty > 0 && global.stadbox < 3; }, stadrum, visit("obj_lowboxclos")},
        {"unlock the cellar door", [] { return global.venty > 0 && global.celldoor == 0; },
         trapporna, hold_out(item_cellarkey, "obj_trappdoor")},
        {"open the cellar door", [] { return global.celldoor == 1; }, trapporna, visit("obj_trappdoor")},
        {"go through the cellar door",
         [] { return global.celldoor == 3 && (is_in("stadrum") || is_in("trapporna")); },
         trapporna, visit("obj_trappdoor")},
        {"overhear the nurse's call", [] { return global.celldoor == 3 && global.keyreturn == 0; },
         reception, script("wait 10")},
        {"hang the cellar key back while the nurse is out of sight",
         [] { return global.keyreturn == 1 && holds_item(item_cellarkey); },
         reception, hold_out(item_cellarkey, "obj_reskeys"), world_mode::insane},
        {"let the nurse see her key and fetch it", [] { return global.keyreturn == 2; }, reception, script("wait 10")},
        {"switch the alarm off", [] { return global.keyreturn == 4 && global.larm == alarm_state::armed; },
         reception, [](Playthrough& game) {
             // The 20 frames come after the pad exists and before the first digit is pressed.
             std::string lines = "click obj_alarm\nuntil exists obj_biglarm\nwait 20\n";
             // Each digit has its own type: a 7 adds the line "click obj_lb7".
             for (int digit : alarm_code) lines += "click obj_lb" + std::to_string(digit) + "\n";
             // Holds on until the pad is gone and the focus is free, so that the next look does
             // not take the closing pad for a scene.
             lines += "until absent obj_biglarm\nuntil global.focus == 0\n";
             // The deed is made and run at once, since its text was put together just now from the
             // code.
             script(lines)(game);
         }},

        // The office door is his to guard until he sleeps; a game resumed during his supper finds him nodding
        // in his chair, and asleep only once she has been out of the room.
        {"let him finish his bun", [] { return global.guardtalk == guard_stage::eating && there_is("obj_guard_eats"); },
         guardroom, script("wait 30")},
        {"leave him to doze off", [] { return global.guardtalk == guard_stage::eating && is_in("guardroom"); },
         guardroom, visit("obj_passage")},
        {"take the alarm code off the board", [] { return office_is_open() && global.hascodenote == 0; },
         Office, visit("obj_billboard")},
        {"take the cellar's spare key", [] { return office_is_open() && global.cellarkey == 0; },
         Office, visit("obj_keyhold")},
        {"leave by the door, where Phil waits", office_is_open, Office, visit("obj_officedoor")},
        {"crawl into the vent", [] { return global.officedoor == office_door::shut_on_her && global.venty == 0; },
         Office, visit("obj_officevent"), world_mode::insane},

        {"meet the old nurse on the stairs", [] { return global.corrnurse < corridor_nurse::back_in_room; },
         vaelcorridor, visit("obj_vaelstairdown")},
        {"open the front door", [] { return global.larm == alarm_state::off; }, lastentry, visit("obj_firstyellowdoor")},
        {"go out by the open front door", [] { return global.larm == alarm_state::front_door_open; },
         lastentry, visit("obj_firstyellowdoor")},
        {"out into the yard", [] { return is_in("lastentry") && global.larm == alarm_state::front_door_open; },
         lastentry, visit("obj_firstyellowdoor")},

        {"meet the guard", [] { return global.venty == 0 && global.guardtalk == guard_stage::not_met; },
         guardroom, visit("obj_guardclick")},
        {"take a bun", [] { return global.hasdonut == pickup_flag::untouched; }, Kitchen, visit("obj_tab2")},
        {"let Gladys go", [] { return global.tkaffe == coffee_errand::wanted; }, Kitchen, script("wait 10")},
        {"fetch the coffee", [] { return global.tkaffe == coffee_errand::unwatched && global.kaffe == pickup_flag::untouched; },
         Kitchen, visit("obj_kitchkan")},
        {"talk Annie into her sleepy magic",
         [] { return global.annie >= annie_stage::left_tv_room && global.annie <= annie_stage::in_kitchen &&
                     global.hassleepingpills == pickup_flag::untouched; },
         Kitchen, visit("obj_annieclick")},
        {"put her pills in the bun", [] { return holds_item(item_sleepingpills) && holds_item(item_donut); },
         any_room_with_a_purse, script("combine sleepingpills donut")},
        {"feed him the bun",
         [] { return guard_watches() && global.guardtalk != guard_stage::wants_coffee && holds_item(item_poisondonut); },
         guardroom, hold_out(item_poisondonut, "obj_guardclick")},
        {"bring him his coffee", [] { return guard_watches() && holds_item(item_coffee); },
         guardroom, hold_out(item_coffee, "obj_guardclick")},
        {"take the grabber back", [] { return !guard_watches() && global.grabber == pickup_flag::gone; },
         guardroom, visit("obj_grabomatic")},
        {"tie the hook to the belt", [] { return holds_item(item_rope) && holds_item(item_hook); },
         any_room_with_a_purse, script("combine rope hook")},
        {"bind the hook to the cane", [] { return holds_item(item_cane) && holds_item(item_hookrope); },
         any_room_with_a_purse, script("combine cane hookrope")},
        {"fish for the office key", [] { return !guard_watches() && holds_item(item_grabber); },
         guardroom, hold_out(item_grabber, "obj_guardkeysmall")},
        {"unlock the office", [] { return global.officedoor == office_door::locked && holds_item(item_officekey); },
         guardroom, hold_out(item_officekey, "obj_officedoar")},
        // The lounge and the television room, beyond the middle corridor.
        {"take the belt", in_reach(lounge, [] { return global.hasrope == pickup_flag::untouched; }), lounge, visit("obj_hangerrobe")},
        {"ask Robert", in_reach(lounge, [] { return robert_is(robert_state::not_asked); }), lounge, visit("obj_rowertclick")},
        {"find the snow", in_reach(lounge, [] { return robert_is(robert_state::wants_channel); }), lounge, set_the_snow},
        {"watch Robert try", in_reach(lounge, [] { return robert_is(robert_state::right_channel) || robert_is(robert_state::wrong_channel); }),
         lounge, script("wait 30")},
        {"take his paper", in_reach(lounge, [] { return global.paperpick == pickup_flag::untouched; }), lounge, visit("obj_paperfloor")},
        {"reach for the cane", in_reach(Tvroom, [] { return global.candraw == 0; }), Tvroom, visit("obj_walkingstick")},
        {"draw a castle and a horse", in_reach(Tvroom, [] { return global.candraw == drawing_trade::asked_for && !holds_item(item_drawing); }),
         Tvroom, script("combine paper greencrayon")},
        {"show the drawing", in_reach(Tvroom, [] { return global.takecane == cane::forbidden; }), Tvroom, hold_out(item_drawing, "obj_blondyclick")},
        {"take the cane", in_reach(Tvroom, [] { return global.takecane == cane::allowed; }), Tvroom, visit("obj_walkingstick")},
    };
    // clang-format on
    return table;
}

// Makes one move at most, be it a pill, a door or the deed itself, and leaves the rest to later
// looks. So a reflex can step in between any two moves, for instance when a talk begins in a room
// on the way.
void pursue(Playthrough& game, const Goal& goal) {
    // From a view, a goal that is bound to no room sends her to Vaelroom first; elsewhere she
    // stays where she is.
    const bool in_a_view = is_view(static_cast<int>(global.lastroom));
    const int room = goal.room != any_room_with_a_purse ? goal.room
                     : in_a_view                        ? rooms::Vaelroom
                                                        : static_cast<int>(global.lastroom);
    if (global.lastroom != room) {
        const Door* door = door_toward(room);
        // take_step has sorted out unreachable rooms before, but it lets a goal without a room
        // through unasked. This catches the case where she is at a view with no way to Vaelroom.
        if (!door) throw PlayError("there is no way from here");
        // Some ways are barred in the insane world, as the corridor's stairs are: she travels sane.
        if (is_insane() && there_is("obj_pillbottle")) return visit("obj_pillbottle")(game);
        // Just the first door is taken. The way is worked out again at the next look, so it does
        // not matter if she ends up somewhere else.
        return visit(door->name)(game);
    }
    // The worlds are compared once she is in the right room. For a goal of the insane world she
    // thus travels sane, takes the pill on the spot, and does the deed at a later look.
    global.insanemode == goal.world ? goal.deed(game) : visit("obj_pillbottle")(game);
}

// The story has no way back up from below the hall, so what is left undone up there stays undone.
bool within_reach(const Goal& goal) {
    // The same room has to be asked about separately, because door_toward gives null for it as
    // well.
    return goal.room == any_room_with_a_purse || goal.room == global.lastroom ||
           door_toward(goal.room) != nullptr;
}

bool chapter_is_over() {
    // Read from the save file and not from the globals. The main menu alone proves nothing, since
    // every run passes through it; the save must also show secondplay at 1 and forestentry as the
    // last room.
    return is_in("mainmenu") && save_file().number(section::game, "secondplay", 0) == 1 &&
           save_file().number(section::game, "lastroom", 0) == rooms::forestentry;
}

// Does one thing and says which, or nothing when there is nothing that it knows to do.
std::optional<std::string_view> take_step(Playthrough& game) {
    // Reflexes come before goals: as long as something has the screen, a click meant for the story
    // would land on that instead.
    for (const Reflex& reflex : reflexes()) {
        if (!reflex.called_for()) continue;
        reflex.deed(game);
        // The name is given back even if the deed found nothing to click. It points into a static
        // table and stays valid after the return.
        return reflex.name;
    }
    for (const Goal& goal : goals()) {
        // A goal that is open but out of reach is passed over and not failed, so a later one gets
        // its turn.
        if (!goal.open() || !within_reach(goal)) continue;
        pursue(game, goal);
        return goal.name;
    }
    // Neither table had an answer, which the main loop treats as being stuck.
    return std::nullopt;
}

std::string world_name() {
    if (is_sane()) return "sane";
    // Neither sane nor insane is the passage between the two, the state in which the last reflex
    // waits.
    return is_insane() ? "insane" : "turning";
}

// Where she is, how the world stands, and the story as the save file keeps it, for whoever must find out why.
std::string whereabouts(const Playthrough& game) {
    std::string story;
    // saved() is empty when the playthrough has no save folder; the loop then finds no lines and
    // the report says "none".
    std::istringstream lines{game.saved()};
    bool in_the_story = false;
    for (std::string line; std::getline(lines, line);) {
        // Every section heading switches the flag on or off, so lines are collected from the
        // game's section alone.
        if (line.starts_with('[')) in_the_story = line == "[" + std::string{section::game} + "]";
        // Leaves out the heading, which has no '=', and values of plain 0 to keep the report
        // short. A value of 10 stays, for "=10" does not end in "=0".
        if (in_the_story && line.find('=') != std::string::npos && !line.ends_with("=0")) story += " " + line;
    }
    return std::string{current_room().name()} + " (" + world_name() +
           "); the save:" + (story.empty() ? " none" : story);
}

}  // namespace

void walkthrough(Playthrough& game) {
    // A bound on the whole run. With 12 frames before each look, giving up takes at least 24,000
    // frames.
    constexpr int most_steps = 2000;
    constexpr int frames_to_look = 12;
    std::string doing = "nothing yet";
    for (int steps = 0; steps < most_steps; ++steps) {
        // Comes before the look, so that the last click has had time to show its effect and is not
        // made again needlessly.
        game.wait(frames_to_look);
        // Must be asked before take_step: the reflex for the main menu would otherwise continue
        // the finished game.
        if (chapter_is_over()) return;
        const std::optional<std::string_view> step = take_step(game);
        if (!step) {
            throw PlayError("the walkthrough knows nothing to do in " + whereabouts(game) +
                            "; its last step: " + doing);
        }
        // Copied into a string of its own, to be quoted if the next look finds nothing to do.
        doing = *step;
    }
    // Reached when steps were still being found but the end was not, most likely because one deed
    // keeps having no effect; the last step named is the place to start looking.
    throw PlayError("the walkthrough goes round in circles in " + whereabouts(game) +
                    "; its last step: " + doing);
}

}  // namespace vael
