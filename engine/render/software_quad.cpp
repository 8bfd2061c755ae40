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
        const int left = std::max(clip.x, int(std::floor(from)));
        const int right = std::min(clip.x + clip.w, int(std::ceil(to)));
        auto* out = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(target->pixels) + y * target->pitch);
        // Picture coordinates (pixel centres at whole numbers) in 16.16 fixed point, stepped
        // along the row.
        const float px = float(left) + 0.5f - m.x, py = cy - m.y;
        int64_t u = std::llround((ia * px + ic * py - 0.5f) * 65536.0f);
        int64_t v = std::llround((ib * px + id * py - 0.5f) * 65536.0f);
        const int64_t du = std::llround(ia * 65536.0f), dv = std::llround(ib * 65536.0f);
        for (int x = left; x < right; ++x, u += du, v += dv) {
            const int u0 = int(u >> 16), v0 = int(v >> 16);
            if (u0 < -1 || v0 < -1 || u0 >= region.w || v0 >= region.h) continue;
            const uint32_t fu = uint32_t(u >> 8) & 0xff, fv = uint32_t(v >> 8) & 0xff;
            // Premultiplied sums of the four neighbours, weights out of 256 * 256.
            uint32_t r = 0, g = 0, b = 0, a = 0;
            const auto add = [&](int su, int sv, uint32_t weight) {
                if (su < 0 || sv < 0 || su >= region.w || sv >= region.h || weight == 0) return;
                const uint32_t p = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(picture->pixels) +
                                                                     (region.y + sv) * picture->pitch)[region.x + su];
                const uint32_t w = weight * (p >> 24);
                r += w * ((p >> 16) & 0xff);
                g += w * ((p >> 8) & 0xff);
                b += w * (p & 0xff);
                a += w;
            };
            add(u0, v0, (256 - fu) * (256 - fv));
            add(u0 + 1, v0, fu * (256 - fv));
            add(u0, v0 + 1, (256 - fu) * fv);
            add(u0 + 1, v0 + 1, fu * fv);
            // a is coverage times 65536; the colours carry one more factor of 255.
            const uint32_t alpha = uint32_t((uint64_t(a) * ta + (255u << 15)) / (255u << 16));
            if (alpha == 0) continue;
            const uint64_t colourScale = uint64_t(255) * 255 << 16;
            const uint32_t sr = uint32_t((uint64_t(r) * tr + colourScale / 2) / colourScale);
            const uint32_t sg = uint32_t((uint64_t(g) * tg + colourScale / 2) / colourScale);
            const uint32_t sb = uint32_t((uint64_t(b) * tb + colourScale / 2) / colourScale);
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
