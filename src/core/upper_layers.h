#pragma once

// The little that the core asks of the layers above it, which define these.

namespace vael {

/// Removes the eye over the thing that she is walking to.
void remove_hotspot_markers();

}  // namespace vael
