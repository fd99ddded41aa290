#pragma once

#include "conversations/intro_office.h"

// The first scene, shared between the room, its people and the vision that ends it.

namespace vael {

// The nurse coming in, and the pill in her hand.
extern const Person obj_nursewalk;
extern const Type& obj_nursepill;
// Repeats the doctor's reminder for as long as it exists.
extern const Type& doc_parent;

// Swallowing: the vision and the faint follow by themselves.
extern const HeroineForm obj_introvael_pills;
extern const Type& first_vision;

namespace intro_office {
// The room's own gate, besides the usual locks.
void allow_walking(bool allowed);
void nurse_sets_off();
void start_vision(int frames_from_now);
}  // namespace intro_office

}  // namespace vael
