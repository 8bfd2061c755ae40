#pragma once
// Resampling a picture to another size, once, for copies kept at the size they are drawn at.
#include <SDL_rect.h>

struct SDL_Surface;

namespace engine {

// The region of an ARGB8888 picture resampled into the whole of an ARGB8888 target, mirrored as
// asked. A tent filter over premultiplied colour: bilinear when enlarging, an average of every
// covered pixel when shrinking, and no dark fringe where opaque pixels meet transparent ones.
void resamplePicture(const SDL_Surface* source, const SDL_Rect& region, SDL_Surface* target, bool flippedX,
                     bool flippedY);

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

// The region mapped (turned, scaled, mirrored) into an ARGB8888 target, bilinear over
// premultiplied colour; what falls outside the region is transparent, so the edges come out
// smooth. False when the mapping is singular.
bool resampleTurned(const SDL_Surface* source, const SDL_Rect& region, SDL_Surface* target,
                    const PictureMapping& mapping);

}  // namespace engine
