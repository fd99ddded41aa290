#pragma once

#include "engine/room.h"
#include "engine/type.h"

namespace vael {

// A numbered room, with the HUD and, unless it is a view, with her. It is drawn in assets/rooms/ under the
// same name.
//
//     const GameRoom Vaelroom{"Vaelroom", obj_vaelroomsave};
class GameRoom : public Room {
public:
    // `others` follow the heroine, and come before the rest of what the drawing places.
    GameRoom(std::string_view name, const Type& controller, Cast others = {});

    Cast cast() const override;

private:
    const Type& controller_;
};

}  // namespace vael
