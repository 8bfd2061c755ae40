#include "engine/render/renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/render/texture.h"

namespace engine {

namespace {
// Below this a transform's shear terms are taken as zero: the quad is an upright rectangle.
constexpr float kAxisTolerance = 1e-5f;
// The software renderer's triangle filler fails (reads out of bounds) on large textured
// triangles; turned quads are cut into cells no longer than this on screen, well inside what it
// handles.
constexpr float kLargestCell = 256;

bool isUpright(const AffineTransform& t) {
    return std::fabs(t.b) < kAxisTolerance && std::fabs(t.c) < kAxisTolerance;
}

// The screen rectangle of an upright quad, and whether the transform mirrors it.
SDL_FRect uprightRect(const AffineTransform& toPixels, const Rect& rect) {
    const Vec2 a = toPixels.apply(rect.origin);
    const Vec2 b = toPixels.apply({rect.origin.x + rect.size.width, rect.origin.y + rect.size.height});
    return {std::fmin(a.x, b.x), std::fmin(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
}
}  // namespace

void Renderer::beginFrame() {
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    drawCount_ = 0;
}

void Renderer::drawSolidRect(const Rect& rect, const AffineTransform& nodeToWorld,
                             const Color4B& color) {
    if (color.a == 0) return;
    const AffineTransform toPixels = worldToPixels_ * nodeToWorld;
    ++drawCount_;
    if (isUpright(toPixels)) {
        const SDL_FRect where = uprightRect(toPixels, rect);
        SDL_SetRenderDrawBlendMode(renderer_, color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
        SDL_RenderFillRectF(renderer_, &where);
        return;
    }
    static constexpr int indices[6] = {0, 1, 2, 2, 1, 3};
    const float x0 = rect.origin.x, y0 = rect.origin.y;
    const float x1 = x0 + rect.size.width, y1 = y0 + rect.size.height;
    const Vec2 corners[4] = {{x0, y1}, {x1, y1}, {x0, y0}, {x1, y0}};
    SDL_Vertex vertices[4];
    for (int i = 0; i < 4; ++i) {
        const Vec2 p = toPixels.apply(corners[i]);
        vertices[i] = {{p.x, p.y}, {color.r, color.g, color.b, color.a}, {0, 0}};
    }
    SDL_RenderGeometry(renderer_, nullptr, vertices, 4, indices, 6);
}

void Renderer::drawTexture(Texture& texture, const Rect& sourceRect, const Rect& rect,
                           const AffineTransform& nodeToWorld, const Color4B& tint, bool flippedX,
                           bool flippedY) {
    if (tint.a == 0 || texture.getPixelsWide() == 0 || texture.getPixelsHigh() == 0) return;
    SDL_Texture* sdlTexture = texture.textureFor(renderer_);
    if (!sdlTexture) return;
    // Blending an opaque picture at full opacity changes nothing but costs several times more.
    SDL_SetTextureBlendMode(sdlTexture, texture.isOpaque() && tint.a == 255 ? SDL_BLENDMODE_NONE
                                                                           : SDL_BLENDMODE_BLEND);
    const AffineTransform toPixels = worldToPixels_ * nodeToWorld;
    ++drawCount_;
    if (isUpright(toPixels)) {
        drawUpright(texture, sdlTexture, sourceRect, rect, toPixels, tint, flippedX, flippedY);
        return;
    }
    // Here the tint rides on the vertices; a modulation left by an upright draw would add to it.
    SDL_SetTextureColorMod(sdlTexture, 255, 255, 255);
    SDL_SetTextureAlphaMod(sdlTexture, 255);
    // Texture coordinates: v grows downwards in the picture, y grows upwards in node space.
    float u0 = sourceRect.origin.x / texture.getPixelsWide();
    float u1 = (sourceRect.origin.x + sourceRect.size.width) / texture.getPixelsWide();
    float v0 = sourceRect.origin.y / texture.getPixelsHigh();
    float v1 = (sourceRect.origin.y + sourceRect.size.height) / texture.getPixelsHigh();
    if (flippedX) std::swap(u0, u1);
    if (flippedY) std::swap(v0, v1);
    const float screenWidth = std::hypot(toPixels.a, toPixels.b) * rect.size.width;
    const float screenHeight = std::hypot(toPixels.c, toPixels.d) * rect.size.height;
    const int columns = std::max(1, int(std::ceil(screenWidth / kLargestCell)));
    const int rows = std::max(1, int(std::ceil(screenHeight / kLargestCell)));
    // A grid of (columns + 1) x (rows + 1) vertices from the top-left, two triangles a cell.
    vertices_.clear();
    indices_.clear();
    for (int r = 0; r <= rows; ++r) {
        const float fy = float(r) / rows;
        for (int c = 0; c <= columns; ++c) {
            const float fx = float(c) / columns;
            const Vec2 p = toPixels.apply(
                {rect.origin.x + fx * rect.size.width, rect.origin.y + (1 - fy) * rect.size.height});
            vertices_.push_back(
                {{p.x, p.y}, {tint.r, tint.g, tint.b, tint.a}, {u0 + (u1 - u0) * fx, v0 + (v1 - v0) * fy}});
        }
    }
    // Each cell is four triangles around its centre, never two: the renderer draws a pair of
    // triangles that make an upright rectangle on screen as a plain copy, dropping the turn
    // of the texture coordinates (a quarter-turned picture would come out unturned).
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            const int topLeft = r * (columns + 1) + c, bottomLeft = topLeft + columns + 1;
            const int centre = int(vertices_.size());
            const SDL_Vertex& a = vertices_[topLeft];
            const SDL_Vertex& d = vertices_[bottomLeft + 1];
            vertices_.push_back({{(a.position.x + d.position.x) / 2, (a.position.y + d.position.y) / 2},
                                 a.color,
                                 {(a.tex_coord.x + d.tex_coord.x) / 2, (a.tex_coord.y + d.tex_coord.y) / 2}});
            for (int i : {topLeft, topLeft + 1, centre, topLeft + 1, bottomLeft + 1, centre,
                          bottomLeft + 1, bottomLeft, centre, bottomLeft, topLeft, centre})
                indices_.push_back(i);
        }
    }
    SDL_RenderGeometry(renderer_, sdlTexture, vertices_.data(), int(vertices_.size()),
                       indices_.data(), int(indices_.size()));
}

void Renderer::drawUpright(Texture& texture, SDL_Texture* sdlTexture, const Rect& sourceRect,
                           const Rect& rect, const AffineTransform& toPixels, const Color4B& tint,
                           bool flippedX, bool flippedY) {
    // An upright quad goes through the rectangle copy, which the software renderer does with its
    // blitters: several times faster than triangles for big pictures.
    const SDL_FRect where = uprightRect(toPixels, rect);
    // Pixels grow downwards, so an unmirrored node has a negative vertical factor.
    if (toPixels.a < 0) flippedX = !flippedX;
    if (toPixels.d > 0) flippedY = !flippedY;
    SDL_Rect source{int(std::lround(sourceRect.origin.x)), int(std::lround(sourceRect.origin.y)),
                    int(std::lround(sourceRect.size.width)), int(std::lround(sourceRect.size.height))};
    source.w = std::min(source.w, texture.getPixelsWide() - source.x);
    source.h = std::min(source.h, texture.getPixelsHigh() - source.y);
    SDL_SetTextureColorMod(sdlTexture, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(sdlTexture, tint.a);
    const int flip = (flippedX ? SDL_FLIP_HORIZONTAL : 0) | (flippedY ? SDL_FLIP_VERTICAL : 0);
    SDL_RenderCopyExF(renderer_, sdlTexture, &source, &where, 0, nullptr, SDL_RendererFlip(flip));
}

}  // namespace engine
