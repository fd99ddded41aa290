#include "core/gameplay.h"

#include "core/ambience.h"
#include "core/dressing.h"
#include "core/music.h"
#include "core/return_menu.h"
#include "core/rooms.h"
#include "core/save.h"
#include "core/shakes.h"
#include "core/story.h"
#include "core/tints.h"
#include "core/upper_layers.h"
#include "engine/engine.h"
#include "engine/platform.h"

namespace vael {
namespace {

enum Timer { start_sounds = 1, settle_in = 2, reload = 11 };

constexpr int reload_delay = 5;  // the frame of the room's first save, whose timer comes first
constexpr int speech_brown = 0x5E3206;
constexpr int last_nowork_start = 14;

void stop_menu_music() {
    if (!"music_mainmenu"_sound.playing()) return;
    "music_mainmenu"_sound.stop();
    "snd_mainmenucreak"_sound.stop();
}

void reset_interaction() {
    global.textcol = speech_brown;
    global.item = 0;
    global.item2 = 0;
    global.messagetime = 0;
    global.dialog = dialog_state::closed;
    global.buttonpressed = 1;
    global.focus = focus_state::none;
    global.clicked = 0;
    global.hideall = 0;
    global.hideinv = 1;
    global.waypoint = 0;
    global.stoppedmoving = 0;
}

// Which table of `scrSize` suits the room, or 0 where the heroine keeps her size.
int perspective_profile() {
    using namespace rooms;
    if (in_room({Vaelroom, Deerroom, Puzzlebox, Office, Officeintro, natiroom, lounge, reception, Kitchen}))
        return 1;
    if (in_room({Tvroom, stadrum})) return 2;
    if (in_room(
            {vaelcorridor, middlecorr, entryhall, guardroom, outyellow, towerdefense, mazebye, operations}))
        return 4;
    return in_room({lastentry}) ? 5 : 0;
}

void gate_walking() {
    if (screen_taken()) {
        global.movable = 0;
        global.stoppedmoving = 1;
    } else if (screen_free()) {
        global.movable = 1;
    }
}

}  // namespace

const Object<Gameplay> obj_gameplay{"obj_gameplay"};

void Gameplay::created() {
    forget_other_world();
    obj_menubut.ensure();
    stop_menu_music();
    reseed_random();
    reset_interaction();
    scrLoad();
    global.nowork = random_int(0, last_nowork_start);
    obj_vaelmouse.create(pointer());
    obj_vaelblock.ensure();
    obj_grain.ensure();
    global.fade_music = 0;
    global.song_queue = global.current_song;

    set_timer(start_sounds, 1);
    set_timer(settle_in, 1);
    set_timer(reload, reload_delay);
}

void Gameplay::on_timer(int number) {
    switch (number) {
    case start_sounds:
        if (global.chapter != 1) break;
        ch1_sfx.ensure();
        if (is_insane()) ch1_redrum.ensure();
        break;
    case settle_in:
        if (is_insane() && global.lastroom != rooms::reception) obj_vibrate.create();
        global.conspiracy = 1;
        obj_menubut.ensure();
        break;
    case reload: scrLoad(); break;
    }
}

void Gameplay::back_key() { obj_returnmenu.ensure(); }

void Gameplay::step() {
    global.gp = 0;
    if (global.chapter == 1 || global.chapter == 4) switch_overlays();
    if (global.focus == focus_state::open) obj_darkfade.ensure();
    // A close-up shut in its first frame closes before its dimmer exists, and nothing else would free her.
    if (global.focus == focus_state::closing && !obj_darkfade.exists()) {
        global.focus = focus_state::none;
        global.movable = 1;
    }
    gate_walking();
    const int profile = perspective_profile();
    if (profile != 0 && global.chapter < 3) scrSize(profile);
    if (global.current_song > no_song || global.song_queue > no_song) scrMusicQueue();
}

void Gameplay::switch_overlays() {
    // While the other world is at hand (a pill takes hold, a scene turns the world, a view's bottle would
    // turn it at once), its overlays are made ready.
    if (other_world_at_hand() && !is_insane()) insane_overlay.expect_pictures();
    if (is_insane()) {
        insane_overlay.activate();
        overlays_out_ = true;
    } else if (is_sane() && overlays_out_) {
        moscount = 0;
        seeping_overlay.set(&Instance::alpha, 0);
        insane_overlay.deactivate();
        overlays_out_ = false;
    }
}

void Gameplay::room_end() {
    platform().display.release_pictures();
    if (global.insanemode == world_mode::switching) global.insanemode = world_mode::sane;
}

}  // namespace vael
