#pragma once
// Writes a one-colour PNG picture for tests that need an asset file; returns its full path.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <string>

inline std::string writePicture(const std::string& directory, const std::string& name, int width,
                                int height, uint32_t argb) {
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(surface, nullptr, argb);
    const std::string path = directory + name;
    IMG_SavePNG(surface, path.c_str());
    SDL_FreeSurface(surface);
    return path;
}
