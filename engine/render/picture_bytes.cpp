#include "engine/render/picture_bytes.h"

#include <SDL_image.h>

namespace engine {

bool isDecodablePicture(const std::string& bytes) {
    if (bytes.empty()) return false;
    SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
    if (!source) return false;
    SDL_Surface* picture = IMG_Load_RW(source, 1);
    if (!picture) return false;
    SDL_FreeSurface(picture);
    return true;
}

}  // namespace engine
