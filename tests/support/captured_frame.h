#pragma once
// The current frame of a headless harness as pixels, for tests that look at what is drawn.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <memory>
#include <string>

#include "engine/app/headless_harness.h"

class CapturedFrame {
public:
    // Draws and captures the harness's frame through a PNG file at path.
    CapturedFrame(engine::HeadlessHarness& harness, const std::string& path) {
        if (!harness.capture(path)) return;
        std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> png(IMG_Load(path.c_str()),
                                                                     &SDL_FreeSurface);
        if (png) surface_.reset(SDL_ConvertSurfaceFormat(png.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    }

    explicit operator bool() const { return surface_ != nullptr; }
    // Opaque ARGB of the pixel at (x, y), y down from the top row.
    uint32_t at(int x, int y) const {
        const auto* row = static_cast<const uint8_t*>(surface_->pixels) + y * surface_->pitch;
        return reinterpret_cast<const uint32_t*>(row)[x] | 0xff000000;
    }

private:
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> surface_{nullptr, &SDL_FreeSurface};
};
