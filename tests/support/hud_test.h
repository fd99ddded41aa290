#pragma once

#include <string>
#include <vector>

#include "core/rooms.h"
#include "core/save.h"
#include "core/story.h"
#include "hud/hud.h"
#include "hud/inventory.h"
#include "player/tracker.h"
#include "support/game_test.h"

namespace vael {

// The HUD of Vael's room on an empty stage.
class HudTest : public GameTest {
protected:
    void carry(const std::vector<int>& items, std::string story = "", std::string_view language = "GER") {
        for (std::size_t slot = 0; slot < items.size(); ++slot) {
            story += " invslot" + std::to_string(slot) + "=" + std::to_string(items[slot]);
        }
        enter(stage_.name(), story, language);
    }

    // The slots up to the last one that is filled.
    static std::vector<int> carried() {
        std::vector<int> items(inv.first()->invslot->begin(), inv.first()->invslot->end());
        while (!items.empty() && items.back() == item_none) items.pop_back();
        return items;
    }

    // All the text on the screen.
    std::string shown() {
        std::string text;
        for (const drawn::Command& command : game().world().picture) {
            if (const auto* line = std::get_if<drawn::Text>(&command)) text += line->text;
        }
        return text;
    }

    void open_purse() { play("click obj_hudpurse\nwait 5"); }

private:
    class Controller : public Instance {
        void created() override {
            scrLoad();
            global.chapter = 1;
            global.lastroom = rooms::Vaelroom;
        }
    };

    Room::Cast cast() const {
        Room::Cast types = hud_cast(rooms::Vaelroom);
        types.insert(types.begin(), &controller_);
        types.push_back(&player_parent);
        return types;
    }

    const Object<Controller> controller_{"empty_stage_controller"};
    const Room stage_{"empty_stage", cast()};
};

}  // namespace vael
