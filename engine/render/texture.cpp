#include "engine/render/texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <vector>

#include "engine/base/log.h"

namespace engine {

namespace {
// Every live texture, so the renderer's copies can all be dropped before the renderer goes.
std::vector<Texture*>& liveTextures() {
    // Never destroyed: textures held by other statics may go after it at exit.
    static auto* textures = new std::vector<Texture*>();
    return *textures;
}

bool allOpaque(const SDL_Surface* argb) {
    for (int y = 0; y < argb->h; ++y) {
        const auto* row =
            reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) + y * argb->pitch);
        for (int x = 0; x < argb->w; ++x)
            if ((row[x] >> 24) != 0xff) return false;
    }
    return true;
}
}  // namespace

Texture::Texture(SDL_Surface* surface) : surface_(surface) {
    if (surface_ && surface_->format->format != SDL_PIXELFORMAT_ARGB8888) {
        SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface_, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(surface_);
        surface_ = converted;
    }
    if (surface_) {
        width_ = surface_->w;
        height_ = surface_->h;
        opaque_ = allOpaque(surface_);
    }
    liveTextures().push_back(this);
}

Texture::~Texture() {
    std::erase(liveTextures(), this);
    if (rendererCopy_) SDL_DestroyTexture(rendererCopy_);
    if (surface_) SDL_FreeSurface(surface_);
}

std::shared_ptr<Texture> Texture::loadFromFile(const std::string& path) {
    SDL_Surface* surface = IMG_Load(path.c_str());
    if (!surface) {
        log("Texture: cannot read %s: %s", path.c_str(), IMG_GetError());
        return nullptr;
    }
    return std::make_shared<Texture>(surface);
}

SDL_Texture* Texture::textureFor(SDL_Renderer* renderer) {
    if (rendererCopy_ && copyOwner_ == renderer) return rendererCopy_;
    if (rendererCopy_) SDL_DestroyTexture(rendererCopy_);
    rendererCopy_ = surface_ ? SDL_CreateTextureFromSurface(renderer, surface_) : nullptr;
    copyOwner_ = renderer;
    return rendererCopy_;
}

void Texture::releaseAllRendererCopies() {
    for (Texture* t : liveTextures()) {
        if (t->rendererCopy_) SDL_DestroyTexture(t->rendererCopy_);
        t->rendererCopy_ = nullptr;
        t->copyOwner_ = nullptr;
    }
}

}  // namespace engine
