#pragma once
// The frame resized bilinearly to the size a window shows it at, in parts: a part of the
// target is computed from the frame exactly as when the whole target is, so a window can
// resize only the part of the frame that changed and the rest it keeps still fits.
#include <cstdint>
#include <vector>

#include <SDL_rect.h>

struct SDL_Surface;

namespace engine {

class FrameShrink {
public:
    // The part of a target of targetWidth x targetHeight that a rectangle of a frame of
    // frameWidth x frameHeight pixels reaches (empty for an empty rectangle).
    static SDL_Rect reachInTarget(const SDL_Rect& inFrame, int frameWidth, int frameHeight, int targetWidth,
                                  int targetHeight);

    // Resizes the ARGB8888 frame into the part of the ARGB8888 target.
    void resize(const SDL_Surface& frame, SDL_Surface& target, const SDL_Rect& part);

private:
    // Along one axis, for each target pixel: the two frame pixels it lies between and the
    // weight of the second, out of 256.
    struct Taps {
        std::vector<int> first;
        std::vector<uint32_t> weight;
        int from = 0, to = 0;
    };
    static void prepare(Taps& taps, int frameLength, int targetLength);

    Taps columns_;
    Taps rows_;
    // A row of the frame's columns blended between two of its rows: kept between frames.
    std::vector<uint32_t> blendedRow_;
};

}  // namespace engine
