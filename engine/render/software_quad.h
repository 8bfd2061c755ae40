#pragma once
// Turned pictures drawn straight into a frame in memory. The software renderer's own triangle
// filler blends every pixel of each triangle's bounding box through a temporary picture; this
// walks only the pixels the quad covers, one span per row, and samples bilinearly, so edges
// come out smooth.
#include <SDL_rect.h>

#include "engine/base/geometry.h"
#include "engine/render/resample.h"

struct SDL_Surface;

namespace engine {

// Draws the region of an ARGB8888 picture, mapped into the ARGB8888 target by the mapping
// (picture pixel to target pixel), tinted, blended over what is there, inside clip.
void drawTurnedPicture(SDL_Surface* target, const SDL_Rect& clip, const SDL_Surface* picture,
                       const SDL_Rect& region, const PictureMapping& mapping, const Color4B& tint);

}  // namespace engine
