#include "hud/hud.h"

#include "core/rooms.h"
#include "hud/exit_arrows.h"
#include "hud/inventory.h"
#include "hud/pill_bottle.h"
#include "hud/purse.h"
#include "text/message_line.h"

namespace vael {

Room::Cast hud_cast(int room) {
    // In the first scene the purse is yet to be given to her; neither there nor in the vision can she
    // choose her world.
    const bool first_scene = room == rooms::Officeintro;
    const bool vision = room == rooms::Redoffice;

    Room::Cast cast{&inv, &obj_text};
    if (!first_scene) cast.push_back(&obj_hudpurse);
    cast.insert(cast.end(), inventory_pieces().begin(), inventory_pieces().end());
    if (is_view(room)) {
        cast.push_back(&obj_wcpillbottle);
    } else if (!first_scene && !vision) {
        cast.push_back(&obj_pillbottle);
    }
    for (const ExitArrow* arrow : {&obj_eye_left, &obj_eye_right}) {
        if (arrow->record().target_from(room)) cast.push_back(arrow);
    }
    return cast;
}

}  // namespace vael
