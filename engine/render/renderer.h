#pragma once
// Draws textured and solid quads through SDL's renderer. The same code serves the window
// (accelerated renderer) and headless runs (software renderer over a surface in memory).
// Callers give quads in node space with the node-to-world transform; the renderer maps world
// (design units, y up) to frame pixels (y down).
#include <cstddef>
#include <cstdint>
#include <vector>

#include <SDL_render.h>

#include "engine/base/affine_transform.h"
#include "engine/base/geometry.h"


namespace engine {

class Texture;

class Renderer {
public:
    // Not owned: the render view keeps the SDL renderer.
    explicit Renderer(SDL_Renderer* renderer) : renderer_(renderer) {}

    void setWorldToPixels(const AffineTransform& transform) { worldToPixels_ = transform; }
    const AffineTransform& getWorldToPixels() const { return worldToPixels_; }
    SDL_Renderer* getSDLRenderer() const { return renderer_; }

    // Clears the frame to black and starts counting draws.
    void beginFrame();
    void drawSolidRect(const Rect& rect, const AffineTransform& nodeToWorld, const Color4B& color);
    // sourceRect is in picture pixels from the top-left; rect is where it goes in node space.
    void drawTexture(Texture& texture, const Rect& sourceRect, const Rect& rect,
                     const AffineTransform& nodeToWorld, const Color4B& tint, bool flippedX,
                     bool flippedY);
    size_t getDrawCount() const { return drawCount_; }

private:
    void drawUpright(Texture& texture, SDL_Texture* sdlTexture, const Rect& sourceRect,
                     const Rect& rect, const AffineTransform& toPixels, const Color4B& tint,
                     bool flippedX, bool flippedY);

    SDL_Renderer* renderer_;
    // Kept between draws so that drawing allocates nothing once warmed up.
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    AffineTransform worldToPixels_;
    size_t drawCount_ = 0;
};

}  // namespace engine
