#include "engine/render/frame_shrink.h"

#include <SDL_surface.h>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Two ARGB8888 pixels mixed, the second weighing weight / 256: the four channels two at a time
// in the halves of a 32-bit word, none of whose sums can carry into the next.
uint32_t mix(uint32_t one, uint32_t other, uint32_t weight) {
    const uint32_t keep = 256 - weight;
    const uint32_t redBlue = ((one & 0x00ff00ffu) * keep + (other & 0x00ff00ffu) * weight + 0x00800080u) >> 8;
    const uint32_t alphaGreen = ((one >> 8 & 0x00ff00ffu) * keep + (other >> 8 & 0x00ff00ffu) * weight + 0x00800080u);
    return (redBlue & 0x00ff00ffu) | (alphaGreen & 0xff00ff00u);
}

const uint32_t* rowOf(const SDL_Surface& surface, int y) {
    return reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface.pixels) + y * surface.pitch);
}

}  // namespace

SDL_Rect FrameShrink::reachInTarget(const SDL_Rect& inFrame, int frameWidth, int frameHeight, int targetWidth,
                                    int targetHeight) {
    if (inFrame.w <= 0 || inFrame.h <= 0) return {0, 0, 0, 0};
    // A target pixel mixes the two frame pixels either side of its centre: a frame pixel
    // reaches the target pixels within one frame pixel of it, and one more for rounding.
    const double scaleX = double(targetWidth) / frameWidth, scaleY = double(targetHeight) / frameHeight;
    const int left = std::max(0, int(std::floor((inFrame.x - 1) * scaleX)) - 1);
    const int top = std::max(0, int(std::floor((inFrame.y - 1) * scaleY)) - 1);
    const int right = std::min(targetWidth, int(std::ceil((inFrame.x + inFrame.w + 1) * scaleX)) + 1);
    const int bottom = std::min(targetHeight, int(std::ceil((inFrame.y + inFrame.h + 1) * scaleY)) + 1);
    if (right <= left || bottom <= top) return {0, 0, 0, 0};
    return {left, top, right - left, bottom - top};
}

void FrameShrink::prepare(Taps& taps, int frameLength, int targetLength) {
    if (taps.from == frameLength && taps.to == targetLength) return;
    taps.from = frameLength;
    taps.to = targetLength;
    taps.first.resize(size_t(targetLength));
    taps.weight.resize(size_t(targetLength));
    const double scale = double(frameLength) / targetLength;
    for (int t = 0; t < targetLength; ++t) {
        // The target pixel's centre in frame pixels (centres at whole numbers), inside the frame.
        const double centre = std::clamp((t + 0.5) * scale - 0.5, 0.0, double(frameLength - 1));
        int first = int(std::floor(centre));
        uint32_t weight = uint32_t(std::lround((centre - first) * 256));
        if (weight == 256) {
            ++first;
            weight = 0;
        }
        taps.first[size_t(t)] = std::min(first, frameLength - 1);
        taps.weight[size_t(t)] = first + 1 < frameLength ? weight : 0;
    }
}

void FrameShrink::resize(const SDL_Surface& frame, SDL_Surface& target, const SDL_Rect& part) {
    SDL_Rect shown;
    const SDL_Rect whole{0, 0, target.w, target.h};
    if (!SDL_IntersectRect(&part, &whole, &shown)) return;
    prepare(columns_, frame.w, target.w);
    prepare(rows_, frame.h, target.h);
    // The frame's columns the part's pixels mix.
    const int firstColumn = columns_.first[size_t(shown.x)];
    const int lastColumn = std::min(frame.w - 1, columns_.first[size_t(shown.x + shown.w - 1)] + 1);
    blendedRow_.resize(size_t(lastColumn - firstColumn + 1));
    uint32_t* blended = blendedRow_.data();
    for (int y = shown.y; y < shown.y + shown.h; ++y) {
        // First down, between two whole rows (a loop the compiler runs several pixels at a time),
        // then across, between two pixels of the mixed row.
        const int row = rows_.first[size_t(y)];
        const uint32_t down = rows_.weight[size_t(y)];
        const uint32_t* above = rowOf(frame, row) + firstColumn;
        const uint32_t* below = rowOf(frame, std::min(row + 1, frame.h - 1)) + firstColumn;
        const int count = lastColumn - firstColumn + 1;
        for (int i = 0; i < count; ++i) blended[i] = mix(above[i], below[i], down);
        auto* out = const_cast<uint32_t*>(rowOf(target, y));
        for (int x = shown.x; x < shown.x + shown.w; ++x) {
            const int at = columns_.first[size_t(x)] - firstColumn;
            const uint32_t across = columns_.weight[size_t(x)];
            out[x] = across == 0 ? blended[at] : mix(blended[at], blended[at + 1], across);
        }
    }
}

}  // namespace engine
