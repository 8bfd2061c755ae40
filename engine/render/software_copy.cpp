#include "engine/render/software_copy.h"

#include <SDL_surface.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace engine {

namespace {

// On x86-64 the blend loops are built twice, for the baseline and for AVX2, and the one the
// processor runs is picked at start-up: the baseline has no 32-bit vector multiply, and the
// loops run several times faster with one. Not under ThreadSanitizer: the picking runs while the
// program is being loaded, before the sanitizer's runtime can serve the calls it is built with.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__) && !defined(__SANITIZE_THREAD__)
#define WIG_VECTOR_CLONES __attribute__((target_clones("avx2", "default")))
#else
#define WIG_VECTOR_CLONES
#endif

// Straight-alpha "over" of one pixel for a coverage a of 0..255: each colour
// (source * a + dest * (255 - a)) / 255 and alpha a + destAlpha * (1 - a), rounded. Red shares
// a word with blue and alpha with green, 16 bits apart, each sum within its 16 bits; the
// division by 255 is (x + 128 + ((x + 128) >> 8)) >> 8, exact for such sums.
inline uint32_t over(uint32_t source, uint32_t dest, uint32_t a) {
    const uint32_t keep = 255 - a;
    constexpr uint32_t lanes = 0x00ff00ff, half = 0x00800080;
    uint32_t redBlue = (source & lanes) * a + (dest & lanes) * keep + half;
    redBlue = ((redBlue + ((redBlue >> 8) & lanes)) >> 8) & lanes;
    uint32_t alphaGreen = (((source >> 8) & 0xff) | 0xff0000) * a + ((dest >> 8) & lanes) * keep + half;
    alphaGreen = (alphaGreen + ((alphaGreen >> 8) & lanes)) & ~lanes;
    return redBlue | alphaGreen;
}

WIG_VECTOR_CLONES void blendRow(uint32_t* __restrict out, const uint32_t* __restrict source, int count) {
    for (int i = 0; i < count; ++i) out[i] = over(source[i], out[i], source[i] >> 24);
}

// The same with every pixel's alpha multiplied by fade / 255 (rounded).
WIG_VECTOR_CLONES void blendFadedRow(uint32_t* __restrict out, const uint32_t* __restrict source, int count,
                                     uint32_t fade) {
    for (int i = 0; i < count; ++i) {
        const uint32_t product = (source[i] >> 24) * fade + 128;
        out[i] = over(source[i], out[i], (product + (product >> 8)) >> 8);
    }
}

WIG_VECTOR_CLONES void fillRow(uint32_t* __restrict out, uint32_t colour, int count) {
    for (int i = 0; i < count; ++i) out[i] = over(colour, out[i], colour >> 24);
}

// The source pixels of a scaled or mirrored row, by column.
WIG_VECTOR_CLONES void gatherRow(uint32_t* __restrict out, const uint32_t* __restrict source,
                                 const int* __restrict columns, int count) {
    for (int i = 0; i < count; ++i) out[i] = source[columns[i]];
}

}  // namespace

void drawUprightPicture(SDL_Surface* target, const SDL_Rect& clip, const PixelRows& picture,
                        const SDL_Rect& region, const SDL_Rect& where, bool flippedX, bool flippedY,
                        uint8_t alpha, bool opaque) {
    if (region.w <= 0 || region.h <= 0 || where.w <= 0 || where.h <= 0 || alpha == 0) return;
    SDL_Rect shown;
    if (!SDL_IntersectRect(&where, &clip, &shown)) return;
    // Source steps in 16.16 fixed point, starting half a step in: the pixels the renderer's
    // scaled copy takes.
    const int64_t stepX = (int64_t(region.w) << 16) / where.w, stepY = (int64_t(region.h) << 16) / where.h;
    const bool gather = flippedX || where.w != region.w;
    // The source column of each pixel shown, and the row of source pixels a scaled or mirrored
    // draw takes: kept between draws.
    static std::vector<int> columns;
    static std::vector<uint32_t> gathered;
    if (gather) {
        if (gathered.size() < size_t(shown.w)) {
            gathered.resize(size_t(shown.w));
            columns.resize(size_t(shown.w));
        }
        int64_t position = stepX / 2 + stepX * (shown.x - where.x);
        for (int i = 0; i < shown.w; ++i, position += stepX) {
            const int column = int(position >> 16);
            columns[size_t(i)] = flippedX ? region.w - 1 - column : column;
        }
    }
    int gatheredRow = -1;
    for (int y = shown.y; y < shown.y + shown.h; ++y) {
        int row = int((stepY / 2 + stepY * (y - where.y)) >> 16);
        if (flippedY) row = region.h - 1 - row;
        const auto* from = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(picture.pixels) +
                                                             (region.y + row) * picture.pitch) +
                           region.x;
        auto* out = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(target->pixels) + y * target->pitch) + shown.x;
        const uint32_t* source = from + (shown.x - where.x);
        if (gather) {
            // An enlarged picture shows most of its rows more than once.
            if (row != gatheredRow) gatherRow(gathered.data(), from, columns.data(), shown.w);
            gatheredRow = row;
            source = gathered.data();
        }
        if (opaque && alpha == 255) {
            std::memcpy(out, source, size_t(shown.w) * 4);
        } else if (alpha == 255) {
            blendRow(out, source, shown.w);
        } else {
            blendFadedRow(out, source, shown.w, alpha);
        }
    }
}

void fillUprightRect(SDL_Surface* target, const SDL_Rect& clip, const SDL_Rect& where, uint32_t argb) {
    SDL_Rect shown;
    if ((argb >> 24) == 0 || !SDL_IntersectRect(&where, &clip, &shown)) return;
    for (int y = shown.y; y < shown.y + shown.h; ++y)
        fillRow(reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(target->pixels) + y * target->pitch) + shown.x, argb,
                shown.w);
}

}  // namespace engine
