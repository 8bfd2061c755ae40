#include "engine/render/picture_bytes.h"

#include <SDL_image.h>

#include <limits>

namespace engine {

bool isDecodablePng(const std::string& bytes) {
    if (bytes.empty() || bytes.size() > size_t(std::numeric_limits<int>::max())) return false;
    SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
    if (!source) return false;
    SDL_Surface* picture = IMG_isPNG(source) ? IMG_LoadPNG_RW(source) : nullptr;
    SDL_RWclose(source);
    if (!picture) return false;
    SDL_FreeSurface(picture);
    return true;
}

}  // namespace engine
