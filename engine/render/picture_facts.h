#pragma once
// What the renderer wants to know of a picture's pixels before it draws them, found in one pass
// over them. Touches nothing shared, so the thread that reads a picture can find them too.
#include <optional>

#include "engine/base/geometry.h"

struct SDL_Surface;

namespace engine {

struct PictureFacts {
    // No pixel is even partly transparent.
    bool opaque = false;
    // Every pixel is this colour.
    std::optional<Color4B> uniformColor;
    // The share of pixels not wholly transparent: about the share of a copy kept as runs.
    float coveredShare = 0;
};

// The facts of a 32-bit ARGB surface.
PictureFacts factsOf(const SDL_Surface& argb);

}  // namespace engine
