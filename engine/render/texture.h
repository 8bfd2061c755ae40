#pragma once
// A picture in memory. The pixels are kept as a surface so that sizes are known and logic-only
// runs need no renderer; the renderer's copy is made on first draw and dropped with the
// renderer.
#include <memory>
#include <string>

#include "engine/base/geometry.h"

struct SDL_Surface;
struct SDL_Texture;
struct SDL_Renderer;

namespace engine {

class Texture {
public:
    // Takes ownership of the surface (kept in 32-bit ARGB whatever it came as).
    explicit Texture(SDL_Surface* surface);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // From a picture file; null (logged once per path by the cache) when unreadable.
    static std::shared_ptr<Texture> loadFromFile(const std::string& path);

    int getPixelsWide() const { return width_; }
    int getPixelsHigh() const { return height_; }
    // One picture pixel is one design unit.
    Size getContentSize() const { return Size(float(width_), float(height_)); }
    SDL_Surface* getSurface() const { return surface_; }
    // No pixel is even partly transparent.
    bool isOpaque() const { return opaque_; }

    SDL_Texture* textureFor(SDL_Renderer* renderer);
    // Frees every renderer copy of every texture; called before a renderer is destroyed.
    static void releaseAllRendererCopies();

private:
    SDL_Surface* surface_;
    SDL_Texture* rendererCopy_ = nullptr;
    SDL_Renderer* copyOwner_ = nullptr;
    int width_ = 0;
    int height_ = 0;
    bool opaque_ = false;
};

}  // namespace engine
