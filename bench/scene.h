#pragma once

// The benchmarks' stage: the game in one room, where she can be made to walk.

#include "core/save.h"
#include "core/story.h"
#include "playtest/playthrough.h"
#include "rooms/game_room.h"

namespace vael {

// The game in one room, well into the story.
class Scene : public Playthrough {
public:
    Scene(const Room& room, bool insane) : Playthrough({}) {
        global.sprauk = global.haspills = global.superbeat = global.firstward = 1;
        global.firstplay = story_stage::exploring;
        global.insanemode = insane;
        scrSave();
        change_room(room);
        wait(60);
    }

    // One frame of her pacing up and down.
    void pace() {
        if (global.stoppedmoving == 1 && !world().input.held(Button::left)) {
            eastward_ = !eastward_;
            point_at({eastward_ ? 600.0 : 260.0, 376});
            world().input.set_button(Button::left, true);
            world().input.set_button(Button::left, false);
        }
        wait(1);
    }

private:
    bool eastward_ = false;
};

}  // namespace vael
