#pragma once

#include <string_view>

#include "clip.h"

namespace vael::sound {

// Who is speaking.
struct Throat {
    Curve pitch;        // in hertz, over the whole utterance; without points the voice whispers
    double size = 1;    // 1 is a man, 0.85 a woman, 0.72 a child, 1.5 nothing human
    double pace = 9;    // letters a second
    double rasp = 0.1;  // 0 is a clear voice, 1 a hoarse one
};

// Speech in no language, from a buzz or a breath and three moving formants. A letter is one sound
// (`S` is "sh"), a space a short gap and a full stop a long one. Throws on a letter it cannot say.
Clip say(std::string_view letters, const Throat& throat, Dice& dice);

}  // namespace vael::sound
