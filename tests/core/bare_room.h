#pragma once

#include "core/gameplay.h"
#include "core/rooms.h"
#include "core/story.h"
#include "engine/engine.h"
#include "support/game_test.h"

namespace vael {

// A room with nothing in it but the game controller, passing for one of the game's.
class BareRoom : public GameTest {
protected:
    // Returns once the controller has reloaded the game, so what a test then writes stays written.
    void stand_in_for(int room, std::string_view story = "") {
        enter(bare_.name(), story);
        global.lastroom = room;
        global.chapter = 1;
        wait(5);
    }

    int frames_until(const std::function<bool()>& condition) {
        const auto start = world().frame();
        game().until(condition, "what the test waits for");
        return static_cast<int>(world().frame() - start);
    }

    int frames_until_gone(const Type& type) {
        return frames_until([&] { return !type.exists(); });
    }

    bool still_here() const { return &current_room() == &bare_; }

    const Room bare_{"bare", {&obj_gameplay}};
};

}  // namespace vael
