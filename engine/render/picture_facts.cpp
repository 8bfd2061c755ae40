#include "engine/render/picture_facts.h"

#include <SDL_surface.h>

#include <cstddef>
#include <cstdint>

namespace engine {

PictureFacts factsOf(const SDL_Surface& argb) {
    PictureFacts facts;
    // No pixel of an empty picture is transparent.
    facts.opaque = true;
    if (argb.w <= 0 || argb.h <= 0) return facts;
    const auto* bytes = static_cast<const uint8_t*>(argb.pixels);
    const uint32_t first = *reinterpret_cast<const uint32_t*>(bytes);
    size_t covered = 0;
    uint32_t alphaOfAll = 0xff;
    uint32_t differences = 0;
    // Without early exits, so the compiler can do a row many pixels at a time.
    for (int y = 0; y < argb.h; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(bytes + size_t(y) * size_t(argb.pitch));
        for (int x = 0; x < argb.w; ++x) {
            const uint32_t pixel = row[x];
            covered += (pixel >> 24) != 0;
            alphaOfAll &= pixel >> 24;
            differences |= pixel ^ first;
        }
    }
    facts.opaque = alphaOfAll == 0xff;
    if (differences == 0)
        facts.uniformColor = Color4B{uint8_t(first >> 16), uint8_t(first >> 8), uint8_t(first), uint8_t(first >> 24)};
    facts.coveredShare = float(covered) / (float(argb.w) * float(argb.h));
    return facts;
}

}  // namespace engine
