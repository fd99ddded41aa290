#pragma once

#include <string>
#include <vector>

#include "core/save.h"
#include "core/story.h"
#include "hud/inventory.h"
#include "support/game_test.h"

namespace vael {

// Vael in her own room, with these items in her purse.
class HudTest : public GameTest {
protected:
    void carry(const std::vector<int>& items, std::string story = "", std::string_view language = "GER") {
        for (std::size_t slot = 0; slot < items.size(); ++slot) {
            story += " invslot" + std::to_string(slot) + "=" + std::to_string(items[slot]);
        }
        // With the letter's story over, the room leaves a letter in her purse alone.
        enter("Vaelroom", "prevroom=14 graceletter=4 " + story, language);
        wait(6);  // The room saves and loads itself in its fifth frame.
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
};

}  // namespace vael
