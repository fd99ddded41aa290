#include "rooms/game_room.h"

#include "core/fades.h"
#include "core/gameplay.h"
#include "core/rooms.h"
#include "hud/hotspot.h"
#include "hud/hud.h"
#include "player/heroine.h"

namespace vael {

GameRoom::GameRoom(std::string_view name, const Type& controller, Cast others)
    : Room(name, std::move(others)), controller_(controller) {}

Room::Cast GameRoom::cast() const {
    Cast cast{&obj_gameplay};
    const auto add = [&cast](const Cast& more) { cast.insert(cast.end(), more.begin(), more.end()); };
    const int number = room_number(name()).value();
    add(hud_cast(number));
    add({&controller_});
    if (!is_view(number)) add({&player_parent, &heroine});
    add({&item_parent});
    add(Room::cast());
    add({&obj_fader});  // Also hides the two frames in which she has yet to find her size.
    return cast;
}

}  // namespace vael
