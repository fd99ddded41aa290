#pragma once

#include <string_view>

#include "core/language.h"

namespace vael {

// The game state: everything that outlives a room. The codes that the members hold are named in story.h,
// items.h and rooms.h. A saved member starts at the value that it has here, and returns to it in a new game.
struct Global {
    // Settings (saved).
    Language language = Language::eng;
    double sprauk = 0;         // 1 once a language has been chosen
    double hdmode = 1;         // window size preset, 1 to 6
    double xres = 854;         // window width
    double yres = 480;         // window height
    double vsync = 0;          // wait for the display's refresh
    double fullscreen = 1;     // as the options screen last saw it; not applied at start-up
    double allow_shader = 1;   // kept for later chapters
    double sound_on = 1;       // sound effects
    double musicvol = 0.3;     // 0 to 1
    double dbmax = 30;         // frames within which a second press on an exit is a double click
    double gp = -1;            // gamepad mode; held at 0 in game rooms
    double conspiracy = 0;     // 1 once a game has been started
    double current_song = -1;  // the music queue: the song playing,
    double song_queue = -1;    // and the next

    // Where the game stands (saved).
    double insanemode = 0;  // world_mode
    double lastroom = 0;    // the running room, where Continue resumes
    double prevroom = 0;    // the room last left
    double firstplay = 0;   // story_stage
    double superbeat = 0;   // room music plays once this is above 0
    double nowork = 0;      // the next "that does not work" line
    double haspills = 0;    // she owns the pill bottle
    double annie = 0;       // annie_stage: the wandering girl

    // Pick-up flags (saved): pickup_flag codes unless another set is named.
    double needlepicked = 0;
    double musicboxpicked = 0;
    double crayonspicked = 0;
    double hasrope = 0;
    double hashook = 0;   // hook
    double takecane = 0;  // cane
    double officekey = 0;
    double hascodenote = 0;  // code_note
    double graceletter = 0;  // grace_letter
    double hasdonut = 0;     // bun
    double hassleepingpills = 0;
    double pickupbox = 0;  // the lock box
    double pickaid = 0;    // the plaster
    double paperpick = 0;
    double kaffe = 0;  // the coffee
    double cellarkey = 0;
    double grabber = 0;

    // The ward (saved).
    double showpuzzlebox = 0;  // lock_box
    double ehead = 0;          // the apparition in the toilet has been seen
    double mediboxopened = 0;  // medicine_drawer
    double insanedoor = 0;     // ward_door
    double pillskap1 = 0;      // the pill cupboard's right drawer is open
    double pillskap2 = 0;      // and its left
    double winmon = 0;         // the monsters outside her window have shown themselves
    double sawgrace = 0;       // vision
    double corrnurse = 0;      // corridor_nurse
    double sawtoilet = 0;      // a pill was taken in the toilet
    double firstward = 0;      // she has seen her corridor insane
    double deerhead = 0;       // deer_head

    // The staff rooms and the common rooms (saved).
    double officedoor = 0;    // office_door
    double smallkeytalk = 0;  // the scene about the small key at the guard's desk is over
    double tkaffe = 0;        // the coffee errand: 1 the guard wants some, 2 the pot is unwatched
    double gkids = 0;         // the kitchen ghosts have been seen
    double head = 0;          // the lounge boy's head: 1 shaking, 2 burst
    double channel = 1;       // on the lounge television, 1 to 8
    double rowert = 0;        // the lounge boy's set: 1 broken, 4 wrong channel, 3 right channel, 2 solved
    double candraw = 0;       // drawing_trade

    // Underground and outside (saved).
    double larm = 0;        // the alarm: 0 armed, 10 right code entered, 1 off, 3 front door open
    double celldoor = 0;    // the cellar door: 1 unlocked, 2 opened, 3 after waking in the closet
    double keyreturn = 0;   // the receptionist: 1 at her desk, 2 has her key back, 4 gone
    double venty = 0;       // arrival in the closet: 1 through the vent, 2 after the film
    double stadbox = 0;     // the closet's boxes: 1 sliding, 2 moved, 3 the lower one open
    double secondplay = 0;  // the forest scene has played

    // People (saved).
    double guardtalk = 0;      // the guard: 1, 3, 6 talks, 4 eating, -4 asleep, 5 walked off
    double nursetalk = 0;      // the kitchen nurse's next conversation, 0 to 4
    double crazygirltalk = 0;  // the infant in the reception, 0 covered to 3 uncovered
    double madboy = 0;         // phil_stage
    double oldnurseangry = 0;  // the old nurse's temper, 0 to 3
    double oldnursewalk = 0;   // old_nurse_walk
    double nati = 0;           // nati_stage
    double rowerttalk = 0;     // the lounge boy has turned to the paper
    double jasontalk = 0;      // the kitchen boy has been talked to

    // Set by later chapters, read by this one (saved).
    double kisulin = -2;  // at 2 the HUD and the portrait change their look
    double boaty = -5;    // from 4 on the purse and the heroine do
    double hasticket = 0;
    double hasmatch = 0;
    double bknife = 0;
    double hastehbook = 0;

    // Who owns the screen.
    double chapter = 0;
    double hideinv = 1;        // 1 the inventory is closed, 0 open
    double hideall = 0;        // 1 during a scene or a conversation
    double dialog = 0;         // dialog_state
    double focus = 0;          // focus_state
    double buttonpressed = 1;  // 0 while the choice buttons wait for an answer
    double menuclicka = 1;     // the main menu takes input
    double fade_music = 0;     // the queued music is to fade out

    // Walking.
    double movable = 0;        // a press on the floor may start a walk
    double stoppedmoving = 0;  // she stands still
    double waypoint = 0;       // she has been sent to an exact spot
    double clicked = 0;        // id of the hotspot that waits for her
    double playerspd = 4.5;    // pixels a frame
    double canmovy = 1;        // the maze takes input
    double deady = 0;          // she has been caught in the maze

    // The inventory.
    double marked = 0;      // the selected item
    double equip = 0;       // the item whose name the message line shows
    double use = 0;         // the selected item is held out
    double combine = 0;     // the selected item waits for a second one
    double combinewin = 0;  // the combination that has just succeeded

    // The message line: a row of each kind of text, 0 for none.
    double message = 0;        // a thought
    double hidetext = 0;       // a thought during a close-up
    double redrumtext = 0;     // a line of the insane world
    double examineswitch = 0;  // an item's description
    double useswitch = 0;      // the use prompt
    double combineswitch = 0;  // the combine prompt
    double introswitch = 0;    // the item under the pointer
    double item = 0;           // the label of the thing under the pointer
    double cutscene = 0;       // a film's subtitle
    double messagetime = 0;    // frames left for the text
    double stringpos = 0;      // characters typed so far
    double textcol = 0;        // colour of speech, as 0xRRGGBB

    // The twins of those for the second chapter's message line.
    double message2 = 0;
    double hidetext2 = 0;
    double redrumtext2 = 0;
    double examineswitch2 = 0;
    double examine2 = 0;
    double useswitch2 = 0;
    double combineswitch2 = 0;
    double introswitch2 = 0;
    double item2 = 0;
    double equip2 = 0;
    double use2 = 0;
    double combine2 = 0;
    double combinewin2 = 0;

    // The digits on the lock box's wheels.
    double puzzleboxone = 0;
    double puzzleboxtwo = 0;
    double puzzleboxthree = 0;
    double puzzleboxfour = 0;
};

inline constinit Global global;

// The numeric member of that name, or null. For tools that look at a running game.
const double* find_global(std::string_view name);

}  // namespace vael
