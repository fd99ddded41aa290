#include "core/effect.h"

#include "engine/room.h"

namespace vael {

void request_removal(const Type& effect) {
    for (Instance* instance : effect.all()) dynamic_cast<Effect&>(*instance).destroy = true;
}

void Wash::draw() { draw_rect(screen.moved(view()), colour, alpha); }

}  // namespace vael
