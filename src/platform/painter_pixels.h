// The kernels with which the painter lays pixels on the screen's own, or on a picture's, as SDL would lay
// them but faster. Each is given the pixels and the area to lay, and keeps nothing from one call to the
// next; painter_pixels.cpp tells how each reckons.

#pragma once

#include <utility>

#include "engine/draw.h"
#include "platform/sdl.h"

namespace vael {

struct Spans;
struct Sampling;

namespace painter_parts {

// A tint over `area`, as SDL's multiplying fill lays it.
void stain(SDL_Surface& pixels, const SDL_Rect& area, Colour tint);
// A pixel, or a colour, moved toward a veil's colour by its alpha.
Uint32 veiled(Uint32 pixel, Uint32 veil);
// A picture laid over `area` at an alpha of its own, mirrored as `flip` says; `target` is where all of it
// lands.
void blend_over(SDL_Surface& pixels, const SDL_Rect& area, const SDL_Rect& target, const Uint32* picture,
                int picture_row, Uint8 alpha, int flip, bool opaque);
// The same, only where its spans say that it shows.
void lay_spans(SDL_Surface& pixels, const SDL_Rect& area, const SDL_Rect& target, const Uint32* picture,
               int picture_row, Uint8 alpha, int flip, const Spans& spans);
// Where a pixel of a picture brought to another size is sampled from.
std::pair<int, int> sampled(int at, int shown, int length, bool mirrored);
// A picture brought to the size of `target` as it is laid over `area`.
void stretch_over(SDL_Surface& pixels, const SDL_Rect& area, const SDL_Rect& target, const Uint32* picture,
                  int picture_row, int width, int height, Uint8 alpha, int flip, bool opaque,
                  Sampling& sampling);
// A veil laid over `area`.
void veil_over(SDL_Surface& pixels, const SDL_Rect& area, Colour colour, Uint8 alpha);
Colour veiled(Colour colour, Uint32 veil);

}  // namespace painter_parts
}  // namespace vael
