#pragma once
// Resampling a picture to another size, once, for copies kept at the size they are drawn at.
#include <SDL_rect.h>

struct SDL_Surface;

namespace engine {

// The region of an ARGB8888 picture at width x height pixels, mirrored as asked; null when
// memory runs out. A tent filter over premultiplied colour: bilinear when enlarging, an
// average of every covered pixel when shrinking, and no dark fringe where opaque pixels meet
// transparent ones. The caller frees the result.
SDL_Surface* resamplePicture(const SDL_Surface* source, const SDL_Rect& region, int width, int height,
                             bool flippedX, bool flippedY);

// Where picture pixel (u, v) of a region lands: (a u + c v + x, b u + d v + y).
struct PictureMapping {
    float a, b, c, d, x, y;
};

// Colour premultiplied by coverage (channels and alpha 0..255).
struct PremultipliedColor {
    float r = 0, g = 0, b = 0, a = 0;
};

// The region's colour at (u, v) in picture pixels (pixel centres at whole numbers), bilinear;
// outside the region is transparent.
PremultipliedColor sampleBilinear(const SDL_Surface* source, const SDL_Rect& region, float u, float v);

// The region mapped (turned, scaled, mirrored) into a width x height picture, bilinear over
// premultiplied colour; what falls outside the region is transparent, so the edges come out
// smooth. Null when the mapping is singular or memory runs out. The caller frees the result.
SDL_Surface* resampleTurned(const SDL_Surface* source, const SDL_Rect& region, int width, int height,
                            const PictureMapping& mapping);

}  // namespace engine
