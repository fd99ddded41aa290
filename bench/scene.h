#pragma once

// The benchmarks' stage: the game in one room, where she can be made to walk.

#include "core/save.h"
#include "core/story.h"
#include "hud/pill_bottle.h"
#include "playtest/playthrough.h"
#include "rooms/game_room.h"

namespace vael {

// The game in one room, well into the story. The insane world is as a player sees it after a pill taken
// there: with the red tint over it, where the room has one. Where she cannot take one, she comes in insane.
class Scene : public Playthrough {
public:
    Scene(const Room& room, bool insane) : Playthrough({}) {
        global.sprauk = global.haspills = global.superbeat = global.firstward = 1;
        global.firstplay = story_stage::exploring;
        global.insanemode = world_mode::sane;
        scrSave();
        change_room(room);
        wait(60);
        if (insane) take_pill();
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

    bool pill_taken() const { return pill_taken_; }

private:
    void take_pill() {
        for (const Type* bottle : {static_cast<const Type*>(&obj_pillbottle), &obj_wcpillbottle}) {
            if (!bottle->exists() || !click_point(*bottle->first())) continue;
            click(*bottle);
            // She swallows it, and the world turns a second or two later.
            for (int frame = 0; frame < 240 && global.insanemode != world_mode::insane; ++frame) wait(1);
            if (global.insanemode != world_mode::insane) break;
            pill_taken_ = true;
            // Her start at the turn is over before she paces.
            wait(60);
            return;
        }
        global.insanemode = world_mode::insane;
        wait(60);
    }

    bool eastward_ = false;
    bool pill_taken_ = false;
};

}  // namespace vael
