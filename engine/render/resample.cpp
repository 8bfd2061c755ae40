/*
 * Makes resized or turned copies of a region of 32-bit ARGB pixels by averaging source pixels in
 * premultiplied form and dividing the coverage back out at the end. Upright resizing is done one
 * axis at a time: taps are worked out for each axis, source rows are summed into a one-row buffer,
 * and that buffer's columns are summed into each target pixel. Turned copies walk the target
 * instead, map each pixel centre back through the inverse matrix and take one bilinear sample
 * there. Both paths overwrite target pixels rather than blend with them.
 */
#include "engine/render/resample.h"

#include <SDL_surface.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace engine {

namespace {

// For each target pixel along one axis, the source pixels it draws on and their weights.
struct Taps {
    std::vector<int> first;
    std::vector<int> count;
    std::vector<int> offset;  // into weights
    // Every target pixel's weights end to end; each stretch sums to one.
    std::vector<float> weights;
};

// sourceLength must be at least 1, as the edge clamp needs a range that isn't empty. Mirroring is
// settled here by reversing the order of the centres, so the summing loops never deal with it.
Taps tapsFor(int sourceLength, int targetLength, bool mirrored) {
    Taps taps;
    const float scale = float(targetLength) / float(sourceLength);
    // Half-width of the tent in source pixels: one pixel when enlarging (bilinear), the
    // footprint of a target pixel when shrinking.
    const float support = std::max(1.0f, 1.0f / scale);
    for (int t = 0; t < targetLength; ++t) {
        const int along = mirrored ? targetLength - 1 - t : t;
        // Shrinking 4 pixels to 2, target 0 has centre 0.5 and support 2: pixels 0, 1 and 2 weigh
        // 0.75, 0.75 and 0.25, which become 3/7, 3/7 and 1/7.
        const float centre = (float(along) + 0.5f) / scale - 0.5f;
        // The small nudges leave out pixels right at the tent's foot, where the weight is zero.
        const int first = std::max(0, int(std::ceil(centre - support + 1e-4f)));
        const int last = std::min(sourceLength - 1, int(std::floor(centre + support - 1e-4f)));
        taps.first.push_back(first);
        taps.offset.push_back(int(taps.weights.size()));
        float total = 0;
        for (int s = first; s <= last; ++s) {
            const float weight = 1 - std::fabs(float(s) - centre) / support;
            taps.weights.push_back(weight);
            total += weight;
        }
        int count = last - first + 1;
        if (count <= 0 || total <= 0) {
            // Past the edge: the nearest edge pixel.
            taps.first.back() = std::clamp(int(std::lround(centre)), 0, sourceLength - 1);
            // Drops what the loop pushed, so the single weight lands at this pixel's offset.
            taps.weights.resize(size_t(taps.offset.back()));
            taps.weights.push_back(1);
            count = 1;
            total = 1;
        }
        // Makes up for weights cut off at the picture's edge, which would otherwise fade the
        // border.
        for (int i = 0; i < count; ++i) taps.weights[size_t(taps.offset.back() + i)] /= total;
        taps.count.push_back(count);
    }
    return taps;
}

const uint32_t* rowOf(const SDL_Surface* surface, int y) {
    return reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch);
}

// Back from premultiplied colour (channels 0..255 times coverage, alpha 0..255) to a pixel.
// Every figure is at least zero, so adding a half and truncating rounds it as lround would.
uint32_t premultipliedToPixel(float r, float g, float b, float a) {
    // Alpha would round to zero here, and the division below needs a coverage above zero.
    if (a < 0.5f) return 0;
    const float unpremultiply = 255.0f / a;
    // The cap stops a rounding excess from spilling into the next channel's bits.
    const auto channel = [unpremultiply](float c) { return uint32_t(std::min(255.0f, c * unpremultiply + 0.5f)); };
    return uint32_t(std::min(255.0f, a + 0.5f)) << 24 | channel(r) << 16 | channel(g) << 8 | channel(b);
}

}  // namespace

// The region must be at least one pixel each way and lie inside the source, since reads aren't
// checked. The two surfaces mustn't share pixels: target rows are written while source rows are
// still to be read.
void resamplePicture(const SDL_Surface* source, const SDL_Rect& region, SDL_Surface* target, bool flippedX,
                     bool flippedY) {
    const int width = target->w, height = target->h;
    const Taps across = tapsFor(region.w, width, flippedX);
    const Taps down = tapsFor(region.h, height, flippedY);
    // One source row's worth of premultiplied colour, summed over the rows a target row uses.
    std::vector<float> column(size_t(region.w) * 4);
    for (int y = 0; y < height; ++y) {
        std::fill(column.begin(), column.end(), 0.0f);
        for (int k = 0; k < down.count[size_t(y)]; ++k) {
            const float weight = down.weights[size_t(down.offset[size_t(y)] + k)];
            // Colour is scaled by alpha / 255 but alpha stays 0..255, the form
            // premultipliedToPixel expects.
            const float colourWeight = weight / 255.0f;
            const uint32_t* row = rowOf(source, region.y + down.first[size_t(y)] + k) + region.x;
            for (int x = 0; x < region.w; ++x) {
                const uint32_t p = row[x];
                const float alpha = float(p >> 24);
                const float w = colourWeight * alpha;
                float* into = &column[size_t(x) * 4];
                into[0] += w * float((p >> 16) & 0xff);
                into[1] += w * float((p >> 8) & 0xff);
                into[2] += w * float(p & 0xff);
                into[3] += weight * alpha;
            }
        }
        auto* out = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(target->pixels) + y * target->pitch);
        for (int x = 0; x < width; ++x) {
            float r = 0, g = 0, b = 0, a = 0;
            for (int k = 0; k < across.count[size_t(x)]; ++k) {
                const float weight = across.weights[size_t(across.offset[size_t(x)] + k)];
                // Taps count from the region's left edge, as the buffer does; region.x was already
                // added when the row was read.
                const float* from = &column[size_t(across.first[size_t(x)] + k) * 4];
                r += weight * from[0];
                g += weight * from[1];
                b += weight * from[2];
                a += weight * from[3];
            }
            out[x] = premultipliedToPixel(r, g, b, a);
        }
    }
}

bool resampleTurned(const SDL_Surface* source, const SDL_Rect& region, SDL_Surface* target,
                    const PictureMapping& m) {
    const float determinant = m.a * m.d - m.b * m.c;
    // Leaves before anything is written, so the target keeps its pixels.
    if (std::fabs(determinant) < 1e-6f) return false;
    const int width = target->w, height = target->h;
    // The inverse mapping: from a pixel of the copy back to the picture.
    const float ia = m.d / determinant, ib = -m.b / determinant;
    const float ic = -m.c / determinant, id = m.a / determinant;
    for (int y = 0; y < height; ++y) {
        auto* out = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(target->pixels) + y * target->pitch);
        for (int x = 0; x < width; ++x) {
            // With a picture doubled in size at offset 0, target x 0 gives px 0.5 and u -0.25:
            // column 0 weighs 0.75 and the clear column -1 the rest.
            const float px = float(x) + 0.5f - m.x, py = float(y) + 0.5f - m.y;
            // Picture coordinates of the pixel centre, with pixel centres at whole numbers.
            const float u = ia * px + ic * py - 0.5f, v = ib * px + id * py - 0.5f;
            const PremultipliedColor c = sampleBilinear(source, region, u, v);
            out[x] = premultipliedToPixel(c.r, c.g, c.b, c.a);
        }
    }
    return true;
}

PremultipliedColor sampleBilinear(const SDL_Surface* source, const SDL_Rect& region, float u, float v) {
    PremultipliedColor c;
    // Floor, not truncation: -0.25 must give -1 and a fraction of 0.75, not 0 and a negative
    // fraction.
    const int u0 = int(std::floor(u)), v0 = int(std::floor(v));
    // Index -1 is let through because its right or lower neighbour may still be in the region.
    if (u0 < -1 || v0 < -1 || u0 >= region.w || v0 >= region.h) return c;
    const float fu = u - float(u0), fv = v - float(v0);
    for (int k = 0; k < 4; ++k) {
        // Bit 0 of k picks the right-hand column and bit 1 the lower row.
        const int su = u0 + (k & 1), sv = v0 + (k >> 1);
        // The weights left aren't scaled up to make good a skipped neighbour, so coverage falls
        // off across the edge.
        if (su < 0 || sv < 0 || su >= region.w || sv >= region.h) continue;
        const float weight = ((k & 1) ? fu : 1 - fu) * ((k >> 1) ? fv : 1 - fv);
        const uint32_t p = rowOf(source, region.y + sv)[region.x + su];
        const float alpha = float(p >> 24);
        const float w = weight * alpha / 255.0f;
        c.r += w * float((p >> 16) & 0xff);
        c.g += w * float((p >> 8) & 0xff);
        c.b += w * float(p & 0xff);
        c.a += weight * alpha;
    }
    return c;
}

}  // namespace engine
