#pragma once

// The kitchen's people, for its controller in kitchen.cpp.

namespace vael {

class Instance;

namespace kitchen_people {

// Call every frame: the nurse reads, or is dead, and Jason plays, or freezes under his shadow.
void furnish(bool insane);
// Gladys is fetched in to be asked about the coffee.
void bring_gladys();
bool gladys_is_here();

}  // namespace kitchen_people

}  // namespace vael
