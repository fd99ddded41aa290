#pragma once

// Robert at the lounge television: his poses, the paper he lays on the screen, and his head in the insane
// world. The lounge is in lounge.cpp.

namespace vael::robert {

// The television has just been switched off. If he was waiting for another channel, he tries his paper.
void try_the_channel();
// Call every frame.
void furnish(bool insane);
// He turns to her from whatever he was doing with his paper.
void turn_to_vael();

}  // namespace vael::robert
