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

// Built for AVX2 too: a frame's background written 32 bytes a store takes half the time.
WIG_VECTOR_CLONES void fillOpaqueRow(uint32_t* __restrict out, uint32_t colour, int count) {
    for (int i = 0; i < count; ++i) out[i] = colour;
}

// The source pixels of a scaled or mirrored row, by column.
WIG_VECTOR_CLONES void gatherRow(uint32_t* __restrict out, const uint32_t* __restrict source,
                                 const int* __restrict columns, int count) {
    for (int i = 0; i < count; ++i) out[i] = source[columns[i]];
}

// A transparent or opaque stretch shorter than this is blended with its neighbours: blending
// gives it the same pixels, and a run of its own costs more than a few pixels blended.
constexpr int kShortestRun = 8;

enum class Coverage { none, partial, full };

Coverage coverageOf(uint32_t argb) {
    const uint32_t alpha = argb >> 24;
    return alpha == 0 ? Coverage::none : alpha == 255 ? Coverage::full : Coverage::partial;
}

const uint32_t* rowOf(const PixelRows& picture, int y) {
    return reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(picture.pixels) + y * picture.pitch);
}

uint32_t* rowOf(SDL_Surface* target, int y) {
    return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(target->pixels) + y * target->pitch);
}

// Pixels of a run over the frame: copied when opaque and not faded, else blended.
void drawSpan(uint32_t* out, const uint32_t* source, int count, uint8_t alpha, bool opaque) {
    if (alpha != 255) {
        blendFadedRow(out, source, count, alpha);
    } else if (opaque) {
        std::memcpy(out, source, size_t(count) * 4);
    } else {
        blendRow(out, source, count);
    }
}

}  // namespace

size_t RunPicture::bytes() const {
    return (rowStarts.capacity() + rowPixels.capacity() + pixels.capacity()) * sizeof(uint32_t) +
           runs.capacity() * sizeof(PixelRun);
}

RowRuns findRowRuns(const PixelRows& picture, int width, int height) {
    RowRuns found;
    found.rowStarts.reserve(size_t(height) + 1);
    for (int y = 0; y < height; ++y) {
        found.rowStarts.push_back(uint32_t(found.runs.size()));
        const uint32_t* row = rowOf(picture, y);
        for (int x = 0; x < width;) {
            const int start = x;
            Coverage coverage = coverageOf(row[x]);
            while (x < width && coverageOf(row[x]) == coverage) ++x;
            if (coverage != Coverage::partial && x - start < kShortestRun && x - start < width) coverage = Coverage::partial;
            if (coverage == Coverage::none) continue;
            const bool opaque = coverage == Coverage::full;
            PixelRun* last = found.runs.size() > found.rowStarts.back() ? &found.runs.back() : nullptr;
            if (last && last->opaque == opaque && last->start + last->length == start) {
                last->length = uint16_t(x - last->start);
            } else {
                found.runs.push_back({uint16_t(start), uint16_t(x - start), opaque});
            }
        }
    }
    found.rowStarts.push_back(uint32_t(found.runs.size()));
    found.runs.shrink_to_fit();
    return found;
}

RunPicture makeRunPicture(const PixelRows& picture, int width, int height) {
    RunPicture made;
    static_cast<RowRuns&>(made) = findRowRuns(picture, width, height);
    made.width = width;
    made.height = height;
    made.rowPixels.reserve(size_t(height) + 1);
    uint32_t kept = 0;
    for (int y = 0; y <= height; ++y) {
        made.rowPixels.push_back(kept);
        if (y < height)
            for (uint32_t i = made.rowStarts[size_t(y)]; i < made.rowStarts[size_t(y) + 1]; ++i) kept += made.runs[i].length;
    }
    made.pixels.resize(kept);
    uint32_t* into = made.pixels.data();
    for (int y = 0; y < height; ++y) {
        const uint32_t* row = rowOf(picture, y);
        for (uint32_t i = made.rowStarts[size_t(y)]; i < made.rowStarts[size_t(y) + 1]; ++i) {
            std::memcpy(into, row + made.runs[i].start, size_t(made.runs[i].length) * 4);
            into += made.runs[i].length;
        }
    }
    return made;
}

void drawRunPicture(SDL_Surface* target, const SDL_Rect& clip, const RunPicture& picture, SDL_Point at,
                    uint8_t alpha) {
    const SDL_Rect where{at.x, at.y, picture.width, picture.height};
    SDL_Rect shown;
    if (alpha == 0 || !SDL_IntersectRect(&where, &clip, &shown)) return;
    // The picture's columns shown.
    const int left = shown.x - at.x, right = left + shown.w;
    for (int y = shown.y; y < shown.y + shown.h; ++y) {
        const size_t row = size_t(y - at.y);
        const uint32_t* from = picture.pixels.data() + picture.rowPixels[row];
        uint32_t* out = rowOf(target, y);
        for (uint32_t i = picture.rowStarts[row]; i < picture.rowStarts[row + 1]; ++i) {
            const PixelRun& run = picture.runs[i];
            if (run.start >= right) break;
            const int start = std::max(int(run.start), left), end = std::min(run.start + run.length, right);
            if (start < end) {
                drawSpan(out + (at.x + start), from + (start - run.start), end - start, alpha, run.opaque);
            }
            from += run.length;
        }
    }
}

void drawUprightPicture(SDL_Surface* target, const SDL_Rect& clip, const PixelRows& picture,
                        const SDL_Rect& region, const SDL_Rect& where, bool flippedX, bool flippedY,
                        uint8_t alpha, bool opaque, const RowRuns* runs) {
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
    // With runs, the first pixel shown at or right of each column of the region.
    static std::vector<int> shownFrom;
    const bool byRuns = runs && !flippedX && !(opaque && alpha == 255);
    if (byRuns) {
        shownFrom.resize(size_t(region.w) + 1);
        int i = 0;
        int64_t position = stepX / 2 + stepX * (shown.x - where.x);
        for (int column = 0; column <= region.w; ++column) {
            while (i < shown.w && int(position >> 16) < column) {
                ++i;
                position += stepX;
            }
            shownFrom[size_t(column)] = i;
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
        if (byRuns) {
            const size_t runsRow = size_t(region.y + row);
            for (uint32_t i = runs->rowStarts[runsRow]; i < runs->rowStarts[runsRow + 1]; ++i) {
                const PixelRun& run = runs->runs[i];
                const int first = std::max(int(run.start) - region.x, 0);
                const int last = std::min(int(run.start) + run.length - region.x, region.w);
                if (first >= last) continue;
                const int begin = shownFrom[size_t(first)], end = shownFrom[size_t(last)];
                if (begin < end) drawSpan(out + begin, source + begin, end - begin, alpha, run.opaque);
            }
        } else if (opaque && alpha == 255) {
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
    for (int y = shown.y; y < shown.y + shown.h; ++y) {
        uint32_t* out = rowOf(target, y) + shown.x;
        if ((argb >> 24) == 0xff) {
            fillOpaqueRow(out, argb, shown.w);
        } else {
            fillRow(out, argb, shown.w);
        }
    }
}

}  // namespace engine
