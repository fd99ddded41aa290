/*
 * Gives engine tests a small world whose events can be read as text. A test creates instances of
 * the objects below, sets cues for chosen events and calls frames, which runs the world and
 * returns what the probes wrote in the meantime. Journal and cues are static and so shared by
 * every probe, which is why Stage empties them before each test.
 */
#pragma once

#include <gmock/gmock.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/world.h"

namespace vael {

// Writes each handler that runs into the journal, and does what the test has set for it.
class Probe : public Instance {
public:
    // One list for all probes, so it also keeps the order of events between instances.
    inline static std::vector<std::string> journal;
    // The key is the type's name, a dot and the handler's word, as in "a.step".
    inline static std::map<std::string, std::function<void(Probe&)>> cues;

    void created() override { note("created"); }
    void begin_step() override { note("begin"); }
    void on_timer(int number) override { note("timer" + std::to_string(number)); }
    void pointer_left() override { note("left"); }
    void press() override { note("press"); }
    void release() override { note("release"); }
    void press_anywhere() override { note("anywhere"); }
    void step() override { note("step"); }
    void end_step() override { note("end"); }
    void draw() override { note("draw"); }
    void draw_gui() override { note("gui"); }
    void room_end() override { note("room_end"); }
    void removed() override { note("removed"); }

    int field = 0;

private:
    void note(const std::string& handler) {
        // The name is that of the type at this moment, so an instance that has changed into b
        // reports as b.
        const std::string event = std::string{type().name()} + "." + handler;
        journal.push_back(event);
        // The cue leaves the map before it runs, so it runs once and may itself set a new cue for
        // the same event. The event is already written, so whatever the cue causes follows it in
        // the journal.
        if (auto cue = cues.extract(event)) cue.mapped()(*this);
    }
};

inline const Object<Probe> a{"a"};
inline const Object<Probe> b{"b"};
// Calls through a reach instances of child too.
inline const Object<Probe> child{"child", {.parent = &a}};
inline const Room empty_room{"empty"};

// A running world on a machine with nothing attached.
class Stage : public testing::Test {
protected:
    Stage() {
        Probe::journal.clear();
        Probe::cues.clear();
        game.start(empty_room);
    }

    // The next time that `event` happens.
    static void on(const std::string& event, std::function<void(Probe&)> cue) {
        // A second cue for an event that has not happened yet replaces the first.
        Probe::cues[event] = std::move(cue);
    }

    // Runs frames and gives the events among them whose names contain `filter`.
    std::string frames(int count, std::string_view filter = "") {
        // What happened before the call, such as the "created" of an instance that the test has
        // just made, is dropped.
        Probe::journal.clear();
        while (count-- > 0) game.run_frame();
        std::string events;
        for (const std::string& event : Probe::journal) {
            if (event.find(filter) != std::string::npos) events += (events.empty() ? "" : " ") + event;
        }
        return events;
    }

    void tap(Point at) {
        // Move, press and release all come before the next frame runs, so the input has to keep
        // them apart.
        game.input.move_pointer(at);
        game.input.set_button(Button::left, true);
        game.input.set_button(Button::left, false);
    }

    Display display;
    Speakers speakers;
    Font font;
    System system;
    Achievements achievements;
    // Members are built in the order of declaration, so the world must stay below the devices that
    // it is given.
    World game{{display, speakers, font, system, achievements}, 1};
};

}  // namespace vael
