#include "engine/render/software_quad.h"

#include <SDL_surface.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {

void drawTurnedPicture(SDL_Surface* target, const SDL_Rect& clip, const SDL_Surface* picture,
                       const SDL_Rect& region, const PictureMapping& m, const Color4B& tint) {
    const float determinant = m.a * m.d - m.b * m.c;
    if (std::fabs(determinant) < 1e-6f || region.w <= 0 || region.h <= 0) return;
    const float ia = m.d / determinant, ib = -m.b / determinant;
    const float ic = -m.c / determinant, id = m.a / determinant;
    // The quad grown by one picture pixel all round, so the bilinear fringe is drawn too.
    const float grow = 1;
    const float us[4] = {-grow, float(region.w) + grow, float(region.w) + grow, -grow};
    const float vs[4] = {-grow, -grow, float(region.h) + grow, float(region.h) + grow};
    float xs[4], ys[4];
    for (int i = 0; i < 4; ++i) {
        xs[i] = m.a * us[i] + m.c * vs[i] + m.x;
        ys[i] = m.b * us[i] + m.d * vs[i] + m.y;
    }
    const int top = std::max(clip.y, int(std::floor(*std::min_element(ys, ys + 4))));
    const int bottom = std::min(clip.y + clip.h, int(std::ceil(*std::max_element(ys, ys + 4))));
    const uint32_t tr = tint.r, tg = tint.g, tb = tint.b, ta = tint.a;
    const bool untinted = (tr & tg & tb & ta) == 255;
    // Held in locals: the frame's pixels are written in the loop below, and the compiler must
    // otherwise read every figure reached through a pointer or reference again after each write.
    const int regionWidth = region.w, regionHeight = region.h;
    const int pitch = picture->pitch;
    const uint8_t* const regionPixels =
        static_cast<const uint8_t*>(picture->pixels) + region.y * pitch + region.x * int(sizeof(uint32_t));
    uint8_t* const targetPixels = static_cast<uint8_t*>(target->pixels);
    const int targetPitch = target->pitch;
    const int clipLeft = clip.x, clipRight = clip.x + clip.w;
    const float mx = m.x, my = m.y;
    // A row of the region, from its left edge.
    const auto rowOf = [regionPixels, pitch](int v) {
        return reinterpret_cast<const uint32_t*>(regionPixels + v * pitch);
    };
    for (int y = top; y < bottom; ++y) {
        // Where the row's centre line crosses the grown quad's edges.
        const float cy = float(y) + 0.5f;
        float from = 1e30f, to = -1e30f;
        for (int i = 0; i < 4; ++i) {
            const int j = (i + 1) % 4;
            if ((ys[i] <= cy) == (ys[j] <= cy)) continue;
            const float x = xs[i] + (cy - ys[i]) / (ys[j] - ys[i]) * (xs[j] - xs[i]);
            from = std::min(from, x);
            to = std::max(to, x);
        }
        if (from > to) continue;
        const int spanLeft = int(std::floor(from));
        const int left = std::max(clipLeft, spanLeft);
        const int right = std::min(clipRight, int(std::ceil(to)));
        auto* out = reinterpret_cast<uint32_t*>(targetPixels + y * targetPitch);
        // Picture coordinates (pixel centres at whole numbers) in 16.16 fixed point, stepped
        // along the row from where the span starts, wherever the clip cuts it: a pixel comes out
        // the same whatever part of the frame is drawn.
        const float px = float(spanLeft) + 0.5f - mx, py = cy - my;
        const int64_t du = std::llround(ia * 65536.0f), dv = std::llround(ib * 65536.0f);
        int64_t u = std::llround((ia * px + ic * py - 0.5f) * 65536.0f) + du * (left - spanLeft);
        int64_t v = std::llround((ib * px + id * py - 0.5f) * 65536.0f) + dv * (left - spanLeft);
        for (int x = left; x < right; ++x, u += du, v += dv) {
            const int u0 = int(u >> 16), v0 = int(v >> 16);
            if (u0 < -1 || v0 < -1 || u0 >= regionWidth || v0 >= regionHeight) continue;
            // The four neighbours, clear outside the region.
            uint32_t p00 = 0, p10 = 0, p01 = 0, p11 = 0;
            if (u0 >= 0 && v0 >= 0 && u0 + 1 < regionWidth && v0 + 1 < regionHeight) {
                const uint32_t* above = rowOf(v0) + u0;
                const uint32_t* below = rowOf(v0 + 1) + u0;
                p00 = above[0];
                p10 = above[1];
                p01 = below[0];
                p11 = below[1];
            } else {
                const bool left = u0 >= 0, right = u0 + 1 < regionWidth;
                if (v0 >= 0) {
                    const uint32_t* above = rowOf(v0);
                    if (left) p00 = above[u0];
                    if (right) p10 = above[u0 + 1];
                }
                if (v0 + 1 < regionHeight) {
                    const uint32_t* below = rowOf(v0 + 1);
                    if (left) p01 = below[u0];
                    if (right) p11 = below[u0 + 1];
                }
            }
            if (((p00 | p10 | p01 | p11) >> 24) == 0) continue;
            const uint32_t fu = uint32_t(u >> 8) & 0xff, fv = uint32_t(v >> 8) & 0xff;
            const uint32_t w00 = (256 - fu) * (256 - fv), w10 = fu * (256 - fv), w01 = (256 - fu) * fv, w11 = fu * fv;
            if (untinted && (p00 & p10 & p01 & p11) >> 24 == 0xff) {
                // Inside an opaque picture the sums below come to the plain bilinear colour,
                // which covers what is there.
                const auto channel = [&](int shift) {
                    return (w00 * ((p00 >> shift) & 0xff) + w10 * ((p10 >> shift) & 0xff) +
                            w01 * ((p01 >> shift) & 0xff) + w11 * ((p11 >> shift) & 0xff) + (1u << 15)) >> 16;
                };
                out[x] = 0xff000000u | channel(16) << 16 | channel(8) << 8 | channel(0);
                continue;
            }
            // Premultiplied sums of the four neighbours, weights out of 256 * 256.
            uint32_t r = 0, g = 0, b = 0, a = 0;
            const auto add = [&](uint32_t p, uint32_t weight) {
                const uint32_t w = weight * (p >> 24);
                r += w * ((p >> 16) & 0xff);
                g += w * ((p >> 8) & 0xff);
                b += w * (p & 0xff);
                a += w;
            };
            add(p00, w00);
            add(p10, w10);
            add(p01, w01);
            add(p11, w11);
            // a is coverage times 65536; the colours carry one more factor of 255.
            uint32_t alpha, sr, sg, sb;
            if (untinted) {
                // Untinted, the factors of 255 below cancel exactly.
                alpha = (a + (1u << 15)) >> 16;
                if (alpha == 0) continue;
                constexpr uint32_t colourScale = 255u << 16;
                sr = (r + colourScale / 2) / colourScale;
                sg = (g + colourScale / 2) / colourScale;
                sb = (b + colourScale / 2) / colourScale;
            } else {
                alpha = uint32_t((uint64_t(a) * ta + (255u << 15)) / (255u << 16));
                if (alpha == 0) continue;
                const uint64_t colourScale = uint64_t(255) * 255 << 16;
                sr = uint32_t((uint64_t(r) * tr + colourScale / 2) / colourScale);
                sg = uint32_t((uint64_t(g) * tg + colourScale / 2) / colourScale);
                sb = uint32_t((uint64_t(b) * tb + colourScale / 2) / colourScale);
            }
            const uint32_t d = out[x];
            const uint32_t keep = 255 - std::min(alpha, 255u);
            // Premultiplied "over": the source plus what its coverage leaves of the destination.
            const auto over = [keep](uint32_t source, uint32_t dest) {
                return std::min(255u, source + (dest * keep + 127) / 255);
            };
            out[x] = over(alpha, d >> 24) << 24 | over(sr, (d >> 16) & 0xff) << 16 |
                     over(sg, (d >> 8) & 0xff) << 8 | over(sb, d & 0xff);
        }
    }
}

}  // namespace engine
