#pragma once
// Upright pictures and see-through fills drawn straight into a frame in memory. The software renderer blends and
// scales one pixel at a time; this blends with arithmetic the compiler turns into vector
// instructions (several times faster), and takes a scaled picture's pixels at the same nearest
// positions as the renderer's scaled blit does.
#include <cstdint>

#include <SDL_rect.h>

struct SDL_Surface;

namespace engine {

// ARGB8888 pixels read in place, rows `pitch` bytes apart.
struct PixelRows {
    const void* pixels;
    int pitch;
};

// Draws the region of an ARGB8888 picture over the rectangle `where` of the ARGB8888 target,
// scaled to it and mirrored as asked, its coverage multiplied by alpha, inside clip. An opaque
// picture at full alpha is copied rather than blended.
void drawUprightPicture(SDL_Surface* target, const SDL_Rect& clip, const PixelRows& picture,
                        const SDL_Rect& region, const SDL_Rect& where, bool flippedX, bool flippedY,
                        uint8_t alpha, bool opaque);

// Blends one colour (straight alpha) over the rectangle `where` of the ARGB8888 target, inside
// clip: a fade's curtain, a dimmed backdrop.
void fillUprightRect(SDL_Surface* target, const SDL_Rect& clip, const SDL_Rect& where, uint32_t argb);

}  // namespace engine
