#pragma once

#include "conversations/phil.h"

// What the files of Phil's room share.

namespace vael {

extern const Person obj_madboypointrev, obj_doc_armstand;
extern const HeroineForm obj_vaelphilwalk;

// From Phil's pointing finger until Vael has pulled herself together.
bool gorrow_has_the_room();

}  // namespace vael
