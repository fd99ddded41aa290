#pragma once

#include "dialogue/person.h"
#include "dialogue/speaker.h"
#include "player/heroine.h"

// The two talks in Phil's room, his hints and the doctor's scolding, and his last words to her at the
// office door.

namespace vael {

extern const Speaker obj_boydialogdeer, obj_vaeldialogdeer;
extern const Speaker obj_halvek_speak, obj_halvek_vael;

// What the talks need of their room, which defines it.

extern const Object<Figure> phil_in_room, visiting_doctor;
extern const Person obj_madboy, obj_madboylook, obj_madboypoint;
extern const Person obj_doc_armtalk, obj_doc_walk;
extern const HeroineForm obj_vaelphil_walk;

// Phil at the door of the doctor's office.
extern const Object<Figure> phil_at_the_door;
extern const Person obj_phil_talk, obj_phil_closedoor;

void summon_gorrow();

}  // namespace vael
