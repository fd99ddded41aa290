#pragma once

#include "dialogue/person.h"
#include "dialogue/speaker.h"
#include "player/heroine.h"

// The two talks in Phil's room: his hints, and the doctor's scolding.

namespace vael {

extern const Speaker obj_boydialogdeer, obj_vaeldialogdeer;
extern const Speaker obj_halvek_speak, obj_halvek_vael;

// What the talks need of their room, which defines it.

extern const Object<Figure> phil_in_room, visiting_doctor;
extern const Person obj_madboy, obj_madboylook, obj_madboypoint;
extern const Person obj_doc_armtalk, obj_doc_walk;
extern const HeroineForm obj_vaelphil_walk;

void summon_gorrow();

}  // namespace vael
