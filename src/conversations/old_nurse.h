#pragma once

#include "dialogue/speaker.h"

// The talks with the old nurse: at her desk, and in Vael's room once she has been lured there.

namespace vael {

extern const Speaker obj_oldnurse_speak, obj_oldnurse_vael;

inline bool old_nurse_talking() { return obj_oldnurse_speak.exists() || obj_oldnurse_vael.exists(); }

namespace old_nurse {

// Her mood decides who speaks first.
void open_talk_at_desk();
void ask_about_hook();

// What the talks need of her figure, which defines it.
void go_back_to_writing();
void get_up();
void talk_standing();
void leave_for_good();

}  // namespace old_nurse

}  // namespace vael
