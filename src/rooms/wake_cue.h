#pragma once

#include "engine/type.h"

namespace vael {

// The seal that ends a bubble where a click moves a talk on, shown on its own where a scene waits for a click
// anywhere and nothing else says so: as she lies waiting to be woken, or stops in the vent's duct. It grows
// in, and breathes while it waits.
//
//     obj_wakecue.ensure(over_her_head);   // while a click is wanted
//     obj_wakecue.remove_all();            // once it has come
extern const Type& obj_wakecue;

}  // namespace vael
