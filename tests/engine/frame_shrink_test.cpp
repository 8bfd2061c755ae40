#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <random>

#include "engine/render/frame_shrink.h"

using engine::FrameShrink;

namespace {

using Pixels = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

Pixels surface(int width, int height) {
    return Pixels(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888), &SDL_FreeSurface);
}

uint32_t& pixel(SDL_Surface& s, int x, int y) { return static_cast<uint32_t*>(s.pixels)[y * s.pitch / 4 + x]; }

void fillWithNoise(SDL_Surface& s, const SDL_Rect& where, unsigned seed) {
    std::mt19937 generator(seed);
    for (int y = where.y; y < where.y + where.h; ++y)
        for (int x = where.x; x < where.x + where.w; ++x) pixel(s, x, y) = generator() | 0xff000000u;
}

int differingPixels(SDL_Surface& one, SDL_Surface& other) {
    int differing = 0;
    for (int y = 0; y < one.h; ++y)
        for (int x = 0; x < one.w; ++x) differing += pixel(one, x, y) != pixel(other, x, y);
    return differing;
}

}  // namespace

// A window shrinks only the part of the frame that changed: the part of the shrunk frame that
// rectangle reaches, shrunk again, makes the same picture as shrinking the whole changed frame.
TEST(FrameShrink, ShrinkingTheReachOfAChangeIsShrinkingTheWholeFrame) {
    constexpr int kFrameWidth = 217, kFrameHeight = 301;
    const SDL_Rect wholeFrame{0, 0, kFrameWidth, kFrameHeight};
    struct Case {
        int targetWidth, targetHeight;
        SDL_Rect changed;
    };
    const Case cases[] = {
        {103, 143, {90, 120, 31, 17}},              // the middle, shrunk about twice
        {103, 143, {0, 0, 1, 1}},                   // one pixel in a corner
        {103, 143, {kFrameWidth - 5, 40, 5, 200}},  // along the right edge
        {103, 143, {0, kFrameHeight - 3, kFrameWidth, 3}},
        {150, 209, {61, 77, 2, 90}},                // shrunk a little
        {217, 301, {10, 10, 20, 20}},               // the frame's own size
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.targetWidth << "x" << c.targetHeight << " changed at " << c.changed.x
                                        << "," << c.changed.y);
        Pixels frame = surface(kFrameWidth, kFrameHeight);
        fillWithNoise(*frame, wholeFrame, 1);
        FrameShrink inParts, whole;
        Pixels partly = surface(c.targetWidth, c.targetHeight), wholly = surface(c.targetWidth, c.targetHeight);
        inParts.resize(*frame, *partly, {0, 0, c.targetWidth, c.targetHeight});
        fillWithNoise(*frame, c.changed, 2);
        const SDL_Rect reach =
            FrameShrink::reachInTarget(c.changed, kFrameWidth, kFrameHeight, c.targetWidth, c.targetHeight);
        EXPECT_LT(reach.w * reach.h, c.targetWidth * c.targetHeight / 2) << "a part, not the whole";
        inParts.resize(*frame, *partly, reach);
        whole.resize(*frame, *wholly, {0, 0, c.targetWidth, c.targetHeight});
        EXPECT_EQ(differingPixels(*partly, *wholly), 0);
    }
}

// Each shrunk pixel mixes the frame pixels about its centre: one colour stays that colour, and
// two colours side by side mix only along their seam.
TEST(FrameShrink, PixelsMixTheFramePixelsAboutThem) {
    Pixels frame = surface(200, 100);
    SDL_FillRect(frame.get(), nullptr, 0xff336699u);
    const SDL_Rect rightHalf{101, 0, 99, 100};
    SDL_FillRect(frame.get(), &rightHalf, 0xffffffffu);
    Pixels shrunk = surface(100, 50);
    FrameShrink shrink;
    shrink.resize(*frame, *shrunk, {0, 0, 100, 50});
    EXPECT_EQ(pixel(*shrunk, 10, 25), 0xff336699u);
    EXPECT_EQ(pixel(*shrunk, 90, 25), 0xffffffffu);
    // Target column t's centre falls on frame column 2t + 0.5: column 50 mixes frame columns 100
    // and 101, either side of the seam, half and half; its neighbours lie wholly on one side.
    EXPECT_EQ(pixel(*shrunk, 49, 25), 0xff336699u);
    EXPECT_EQ(pixel(*shrunk, 50, 25), 0xff99b3ccu);
    EXPECT_EQ(pixel(*shrunk, 51, 25), 0xffffffffu);
}
