#pragma once

// Nati herself: her poses in both worlds, her crayons and her scenes. Her room is in natiroom.cpp.

namespace vael::nati {

// She turns red, if she is at her drawing.
void enter_insane_world();
// Call every frame: brings out her shadow or her crayons, and ends her red form in the sane world.
void furnish(bool insane);

}  // namespace vael::nati
