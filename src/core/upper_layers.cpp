/*
 * Takes down the eye marker, or does nothing where no such type is found.
 */
#include "core/upper_layers.h"

#include "engine/type.h"

namespace vael {

void remove_hotspot_markers() {
    if (const Type* marker = Type::find("obj_eye")) marker->remove_all();
}

}  // namespace vael
