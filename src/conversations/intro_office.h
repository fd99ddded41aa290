#pragma once

#include "dialogue/person.h"
#include "dialogue/speaker.h"
#include "player/heroine.h"

// The consultation with which the game begins.

namespace vael {

extern const Speaker obj_intro_docdialog, obj_intro_vaeldialog, obj_intro_nursedialog;

// What the talk needs of its room, which defines it.

extern const Object<Figure> doctor_at_desk, office_nurse, vael_in_chair;
extern const Person obj_doc_blink, obj_doc_writes, obj_doc_talk, obj_docpose;
extern const Person obj_nursepose, obj_offnursetalk, obj_nursegive;
extern const Person obj_intro_vaelsadtalk, obj_intro_vaelangrytalk, obj_intro_vaelgetup;
extern const HeroineForm obj_introvael_feelbad;

namespace intro_office {
void wake_vael();
void unwrap_gift();
void let_nurse_in();
}  // namespace intro_office

}  // namespace vael
