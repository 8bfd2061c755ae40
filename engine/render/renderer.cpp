#include "engine/render/renderer.h"

#include <SDL.h>

#include "engine/render/texture.h"

namespace engine {

namespace {
constexpr int kQuadIndices[6] = {0, 1, 2, 2, 1, 3};
}

void Renderer::beginFrame() {
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    drawCount_ = 0;
}

void Renderer::drawSolidRect(const Rect& rect, const AffineTransform& nodeToWorld,
                             const Color4B& color) {
    if (color.a == 0) return;
    const AffineTransform toPixels = worldToPixels_ * nodeToWorld;
    const float x0 = rect.origin.x, y0 = rect.origin.y;
    const float x1 = x0 + rect.size.width, y1 = y0 + rect.size.height;
    const Vec2 corners[4] = {{x0, y1}, {x1, y1}, {x0, y0}, {x1, y0}};
    SDL_Vertex vertices[4];
    for (int i = 0; i < 4; ++i) {
        const Vec2 p = toPixels.apply(corners[i]);
        vertices[i] = {{p.x, p.y}, {color.r, color.g, color.b, color.a}, {0, 0}};
    }
    SDL_RenderGeometry(renderer_, nullptr, vertices, 4, kQuadIndices, 6);
    ++drawCount_;
}

void Renderer::drawTexture(Texture& texture, const Rect& sourceRect, const Rect& rect,
                           const AffineTransform& nodeToWorld, const Color4B& tint, bool flippedX,
                           bool flippedY) {
    if (tint.a == 0 || texture.getPixelsWide() == 0 || texture.getPixelsHigh() == 0) return;
    SDL_Texture* sdlTexture = texture.textureFor(renderer_);
    if (!sdlTexture) return;
    const AffineTransform toPixels = worldToPixels_ * nodeToWorld;
    const float x0 = rect.origin.x, y0 = rect.origin.y;
    const float x1 = x0 + rect.size.width, y1 = y0 + rect.size.height;
    // Texture coordinates: v grows downwards in the picture, y grows upwards in node space.
    float u0 = sourceRect.origin.x / texture.getPixelsWide();
    float u1 = (sourceRect.origin.x + sourceRect.size.width) / texture.getPixelsWide();
    float v0 = sourceRect.origin.y / texture.getPixelsHigh();
    float v1 = (sourceRect.origin.y + sourceRect.size.height) / texture.getPixelsHigh();
    if (flippedX) std::swap(u0, u1);
    if (flippedY) std::swap(v0, v1);
    const Vec2 corners[4] = {{x0, y1}, {x1, y1}, {x0, y0}, {x1, y0}};
    const SDL_FPoint uvs[4] = {{u0, v0}, {u1, v0}, {u0, v1}, {u1, v1}};
    SDL_Vertex vertices[4];
    for (int i = 0; i < 4; ++i) {
        const Vec2 p = toPixels.apply(corners[i]);
        vertices[i] = {{p.x, p.y}, {tint.r, tint.g, tint.b, tint.a}, uvs[i]};
    }
    SDL_RenderGeometry(renderer_, sdlTexture, vertices, 4, kQuadIndices, 6);
    ++drawCount_;
}

}  // namespace engine
