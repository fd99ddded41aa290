#pragma once

#include "dialogue/speaker.h"
#include "engine/type.h"

namespace vael {

namespace key_return {                   // global.keyreturn: the receptionist and the cellar key
inline constexpr int first_arrival = 0;  // she is on the telephone
inline constexpr int at_work = 1;        // at her desk, minding the board
inline constexpr int key_back = 2;       // the key hangs on its hook again
inline constexpr int nurse_gone = 4;     // she has taken it and gone
}  // namespace key_return

class Figure;

// The reception nurse, whatever she is doing, and her voice.
extern const Object<Figure> recnurse;
extern const Speaker obj_recnurse_speak;
// Where her lines stand, high enough that a bubble's tail points down at her and stops short of her cap.
inline constexpr double her_lines_y = 84;
extern const Family<Figure> obj_nurse_work1, obj_nurse_work2, obj_nurse_nick, obj_nurse_lur, obj_nurse_stands,
    obj_nurse_walka, obj_nurse_take, obj_nurse_walka2;

namespace reception {

// A new desk pose: what Vael thinks of the nurse starts again from the first thought.
void back_to_work();
// The receiver goes back on the telephone.
void receiver_down();
// She has got up: her legs, skirt and shadow at the desk go.
void chair_empties();

}  // namespace reception
}  // namespace vael
