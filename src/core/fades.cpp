/*
 * Carries the game from one room to another behind a darkening screen, and supplies the fades that
 * clear black again. Every way out ends in go_to, which looks the room up and changes to it, and
 * the fades announce their room beforehand so that its pictures can be decoded meanwhile. The
 * quick exit and the walk-out are told their target when they are created. The router instead
 * finds its own in a table keyed by the running room, while each fade-in takes its pace from its
 * record.
 */
#include "core/fades.h"

#include "core/effect.h"
#include "core/layers.h"
#include "core/return_menu.h"
#include "core/rooms.h"
#include "core/save.h"
#include "core/story.h"
#include "engine/engine.h"

namespace vael {

bool room_is_built(double number) { return Room::find(room_name(number)) != nullptr; }

// An unknown name is ignored, so a caller need not check first that the room is built.
void expect_room_ahead(std::string_view room) {
    if (const Room* found = Room::find(room)) expect_room(*found);
}

void expect_room_ahead(double number) { expect_room_ahead(room_name(number)); }

bool go_to(std::string_view room) {
    const Room* found = Room::find(room);
    if (!found) return false;
    // Whatever of it is decoded by the time its first frame shows is not waited for again.
    expect_room(*found);
    change_room(*found);
    return true;
}

bool go_to(double number) { return go_to(room_name(number)); }

class ExitLoader : public Instance {
public:
    std::string_view GoToRoom;

    void created() override { alpha = 0; }

    // The first two draws bring alpha to 0.5 and then 1, so full black is shown before the third
    // asks for the room. Black is drawn in that third frame too, which keeps the old room covered.
    void draw_gui() override {
        if (alpha < 1) {
            alpha += 0.5;
        } else {
            go_to(GoToRoom);
        }
        draw_rect(screen, black, alpha);
    }
};

const Object<ExitLoader> obj_exitloader{"obj_exitloader", {.depth = layer::exit_fade}};

void leave_for(int room) { leave_for(room_name(room)); }

void leave_for(std::string_view room) {
    const Room* found = Room::find(room);
    // The loader has no way back from a missing room and would stay black, so the name is checked
    // before one is created.
    if (!found || obj_exitloader.exists()) return;
    expect_room(*found);
    // The view is taken from the room's own name, since the caller's text may be gone when the
    // loader reads it some frames later.
    obj_exitloader.create().GoToRoom = found->name();
}

namespace {

// Darkens the room on the way to another.
class FadeOut : public Wash {
public:
    static Traits traits() { return {.depth = layer::fade}; }

    void created() override {
        colour = black;
        alpha = 0;
    }

protected:
    // If there is no such room, she gets this one back.
    void depart(std::string_view room) {
        if (go_to(room)) return;
        global.hideall = 0;
        remove();
    }
};

// Where the router leads from a room, and what happens in the dark before it does.
struct Departure {
    int from;
    std::string_view to;
    int frames_in_the_dark = 0;
    // The defaults do nothing but are not null, so the router can call both without a test.
    void (*when_black)() = [] {};
    void (*on_leaving)() = [] {};
};

// The fade that precedes this leaves the gain at 0, which would mute the next play. Stopping first
// keeps the drone from being heard as the gain goes back to 1.
void reset_gorrows_drone() {
    "snd_gorrowBg"_sound.stop();
    "snd_gorrowBg"_sound.set_gain(1);
}

// clang-format off
const Departure departures[] = {
    {.from = rooms::Redoffice, .to = "Vaelroom"},
    {.from = rooms::vaelcorridor, .to = "Vaelroom",
     .when_black = [] {
         // Set before the save, so that the saved game already holds it.
         global.corrnurse = corridor_nurse::sent_back;
         scrSave();
     }},
    {.from = rooms::Office, .to = "ventroom"},
    {.from = rooms::trapporna, .to = "Cut_Mid", .frames_in_the_dark = 60,
     .when_black = [] { "snd_gorrowBg"_sound.fade_to(0, 2000); },
     .on_leaving = reset_gorrows_drone},
    {.from = rooms::Officeintro, .to = "Cut_Gorrow", .frames_in_the_dark = 90,
     .when_black = [] { "m_asylum"_sound.fade_to(0, 3000); }},
    {.from = rooms::mazebye, .to = "MazeGame", .frames_in_the_dark = 90,
     .when_black = [] {
         Sound::named("m_outside").fade_to(0, 3000);
         "snd_gorrowBg"_sound.fade_to(0, 3000);
     },
     .on_leaving = [] {
         reset_gorrows_drone();
         Sound::named("m_outside").stop();
     }},
    {.from = rooms::forestentry, .to = "nextor", .frames_in_the_dark = 120,
     .when_black = [] { Sound::named("m_lost").fade_to(0, 3000); }},
};
// clang-format on

}  // namespace

class WalkOutFader : public FadeOut {
public:
    int target = 0;

    // Fourteen steps of 0.07 give 0.98 and the fifteenth 1.05, so the departure comes in the
    // sixteenth frame.
    void begin_step() override {
        if (alpha < 1) {
            alpha += 0.07;
        } else {
            depart(room_name(target));
        }
    }
};

const Object<WalkOutFader> obj_roomfader{"obj_roomfader"};

void walk_out_to(int room) {
    expect_room_ahead(room);
    obj_roomfader.create().target = room;
}

// In a room without a departure it stays black, for the room's controller to end.
class Router : public FadeOut {
public:
    void created() override {
        FadeOut::created();
        set_timer(start_darkening, 10);
    }

    void on_timer(int number) override {
        if (number == start_darkening) darkening_ = true;
        if (number == dark_is_over) leave();
    }

    void begin_step() override {
        // Where it leads is known from the start, and is decoded while this room darkens.
        if (const auto* to = std::ranges::find(departures, global.lastroom, &Departure::from);
            to != std::end(departures)) {
            expect_room_ahead(to->to);
        }
        // The announcement stands above this check so that it is repeated during the first wait
        // and the time in the dark as well.
        if (!darkening_) return;
        alpha += 0.02;
        if (alpha < 1) return;
        // Cleared so that the steps below run once. Otherwise when_black would run again in each
        // frame and the timer would keep starting over.
        darkening_ = false;

        departure_ = std::ranges::find(departures, global.lastroom, &Departure::from);
        // leave reads departure_ unchecked. It is reached only past this line, directly or through
        // the timer set below, so it never sees the end of the table.
        if (departure_ == std::end(departures)) return;
        departure_->when_black();
        if (departure_->frames_in_the_dark == 0) return leave();
        set_timer(dark_is_over, departure_->frames_in_the_dark);
    }

private:
    enum Timer { start_darkening, dark_is_over };

    void leave() {
        departure_->on_leaving();
        depart(departure_->to);
    }

    bool darkening_ = false;
    const Departure* departure_ = nullptr;
};

const Object<Router> obj_longfadein{"obj_longfadein"};

void FadeIn::created() {
    set_timer(0, record().wait);
    if (record().hides_menu_button) obj_menubut.set(&Instance::alpha, 0);
}

void FadeIn::on_timer(int /*number*/) { clearing_ = true; }

void FadeIn::begin_step() {
    if (clearing_) fade_away(*this, record().step);
}

// Only one of the two draw methods paints, as covers_hud decides. Here the black is part of the
// room, so the screen rectangle has to be moved to where the view is.
void FadeIn::draw() {
    if (!record().covers_hud) draw_rect(screen.moved(view()), black, alpha);
}

void FadeIn::draw_gui() {
    if (record().covers_hud) draw_rect(screen, black, alpha);
}

void FadeIn::removed() {
    if (record().hides_menu_button) obj_menubut.set(&Instance::alpha, 0);
}

const Family<FadeIn> obj_fader{
    "obj_fader", {.wait = 7, .step = 0.15, .covers_hud = true}, {.depth = layer::exit_fade}};
// Clearing full black at 0.02 a frame takes about 50 frames after the wait of 10. The quick fader
// needs about 7 after 7, and the longest about 143 after 30.
const Family<FadeIn> obj_longfade{"obj_longfade", {.wait = 10, .step = 0.02}, {.depth = layer::fade}};
const Family<FadeIn> obj_longerfadein{
    "obj_longerfadein", {.wait = 30, .step = 0.007, .hides_menu_button = true}, {.depth = layer::fade}};

}  // namespace vael
