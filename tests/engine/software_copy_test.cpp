// The frame's own copy of upright pictures against the software renderer's blits of the same
// pictures: the same pixels taken, blended the same to within rounding. The renderer's blits
// go into a frame that holds the whole picture, so a picture cut by the frame's edges is checked
// to show the pixels it shows uncut.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "engine/render/software_copy.h"

using namespace engine;

namespace {

using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

SurfacePtr makeSurface(int w, int h) {
    return {SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888), &SDL_FreeSurface};
}

uint32_t& pixel(SDL_Surface* s, int x, int y) { return static_cast<uint32_t*>(s->pixels)[y * s->pitch / 4 + x]; }

// Every pixel different in colour and coverage, from clear to solid; solid when asked.
SurfacePtr patternedPicture(int w, int h, bool opaque) {
    SurfacePtr picture = makeSurface(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const uint32_t alpha = opaque ? 255 : uint32_t(x * 255 / (w - 1));
            pixel(picture.get(), x, y) = alpha << 24 | uint32_t(x * 37 % 256) << 16 | uint32_t(y * 53 % 256) << 8 |
                                         uint32_t((x + y) * 11 % 256);
        }
    return picture;
}

// An opaque frame of stripes to draw over.
SurfacePtr stripedFrame(int w, int h) {
    SurfacePtr frame = makeSurface(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) pixel(frame.get(), x, y) = (y / 3) % 2 ? 0xff20a060 : 0xffe0d0c0;
    return frame;
}

// The picture mirrored, for the renderer's blit, which does not mirror.
SurfacePtr mirrored(SDL_Surface* picture, bool flippedX, bool flippedY) {
    SurfacePtr copy = makeSurface(picture->w, picture->h);
    for (int y = 0; y < picture->h; ++y)
        for (int x = 0; x < picture->w; ++x)
            pixel(copy.get(), x, y) =
                pixel(picture, flippedX ? picture->w - 1 - x : x, flippedY ? picture->h - 1 - y : y);
    return copy;
}

struct Case {
    const char* name;
    int pictureWidth, pictureHeight;
    SDL_Rect where;
    bool flippedX, flippedY;
    uint8_t alpha;
    bool opaque;
};

}  // namespace

TEST(SoftwareCopy, MatchesTheRenderersBlitsOfTheSamePicture) {
    constexpr int kFrameWidth = 40, kFrameHeight = 30;
    // A multiple of the stripes' period, so both frames are striped alike.
    constexpr int kMargin = 30;
    const Case cases[] = {
        {"one to one", 16, 12, {5, 4, 16, 12}, false, false, 255, false},
        {"faded", 16, 12, {5, 4, 16, 12}, false, false, 128, false},
        {"enlarged", 9, 7, {3, 2, 25, 19}, false, false, 255, false},
        {"shrunk", 30, 26, {6, 5, 17, 11}, false, false, 200, false},
        {"mirrored both ways", 16, 12, {5, 4, 23, 17}, true, true, 255, false},
        {"cut by the frame's edges", 20, 16, {-7, 20, 30, 24}, false, false, 255, false},
        {"opaque and copied", 10, 8, {30, -3, 19, 13}, false, true, 255, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SurfacePtr picture = patternedPicture(c.pictureWidth, c.pictureHeight, c.opaque);
        SurfacePtr ours = stripedFrame(kFrameWidth, kFrameHeight);
        SurfacePtr theirs = stripedFrame(kFrameWidth + 2 * kMargin, kFrameHeight + 2 * kMargin);
        drawUprightPicture(ours.get(), {0, 0, kFrameWidth, kFrameHeight}, {picture->pixels, picture->pitch},
                           {0, 0, c.pictureWidth, c.pictureHeight}, c.where, c.flippedX, c.flippedY, c.alpha,
                           c.opaque);
        SurfacePtr source = mirrored(picture.get(), c.flippedX, c.flippedY);
        SDL_SetSurfaceBlendMode(source.get(), c.opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetSurfaceAlphaMod(source.get(), c.alpha);
        SDL_Rect where{c.where.x + kMargin, c.where.y + kMargin, c.where.w, c.where.h};
        ASSERT_EQ(SDL_BlitScaled(source.get(), nullptr, theirs.get(), &where), 0);
        int worst = 0;
        for (int y = 0; y < kFrameHeight; ++y)
            for (int x = 0; x < kFrameWidth; ++x)
                for (int shift : {0, 8, 16, 24})
                    worst = std::max(worst, std::abs(int((pixel(ours.get(), x, y) >> shift) & 0xff) -
                                                     int((pixel(theirs.get(), x + kMargin, y + kMargin) >> shift) & 0xff)));
        // The renderer's blit divides by 256 where ours divides by 255, so it comes out a little
        // darker.
        EXPECT_LE(worst, 3);
    }
}

TEST(SoftwareCopy, SeeThroughFillsMatchTheRenderersBlendedFill) {
    constexpr int kFrameWidth = 40, kFrameHeight = 30;
    const SDL_Rect clip{3, 2, 30, 25};
    for (const uint32_t colour : {0x64000000u, 0x80ff8040u, 0xfe10e0a0u, 0x01ffffffu}) {
        SCOPED_TRACE(colour);
        const SDL_Rect where{-5, 4, 30, 40};
        SurfacePtr ours = stripedFrame(kFrameWidth, kFrameHeight);
        fillUprightRect(ours.get(), clip, where, colour);
        SurfacePtr theirs = stripedFrame(kFrameWidth, kFrameHeight);
        SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(theirs.get());
        ASSERT_NE(renderer, nullptr);
        SDL_RenderSetClipRect(renderer, &clip);
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer, uint8_t(colour >> 16), uint8_t(colour >> 8), uint8_t(colour), uint8_t(colour >> 24));
        SDL_RenderFillRect(renderer, &where);
        SDL_RenderFlush(renderer);
        SDL_DestroyRenderer(renderer);
        int worst = 0;
        for (int y = 0; y < kFrameHeight; ++y)
            for (int x = 0; x < kFrameWidth; ++x)
                for (int shift : {0, 8, 16, 24})
                    worst = std::max(worst, std::abs(int((pixel(ours.get(), x, y) >> shift) & 0xff) -
                                                     int((pixel(theirs.get(), x, y) >> shift) & 0xff)));
        EXPECT_LE(worst, 2);
    }
}

// Runs draw the very pixels the whole picture gives: kept as a picture of their own drawn one to
// one, or over the picture itself drawn scaled, over a picture with clear, see-through and solid
// stretches of every length, cut by the frame's edges and faded.
TEST(SoftwareCopy, RunsDrawWhatTheWholePictureDraws) {
    constexpr int kFrameWidth = 40, kFrameHeight = 30, kWidth = 36, kHeight = 20;
    SurfacePtr picture = makeSurface(kWidth, kHeight);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            // Stretches of 1 to 12 pixels, shifted row by row, cycling clear, solid, see-through.
            const int stretch = (x + y) / (1 + y % 12), kind = stretch % 3;
            const uint32_t alpha = kind == 0 ? 0 : kind == 1 ? 255 : uint32_t(20 + x * 6);
            pixel(picture.get(), x, y) = alpha << 24 | uint32_t(x * 37 % 256) << 16 | uint32_t(y * 53 % 256) << 8 | 0x40;
        }
    const PixelRows pixels{picture->pixels, picture->pitch};
    const RunPicture kept = makeRunPicture(pixels, kWidth, kHeight);
    EXPECT_LT(kept.pixels.size(), size_t(kWidth * kHeight)) << "clear pixels are not kept";
    const SDL_Rect clip{2, 1, 35, 27};
    const SDL_Rect whole{0, 0, kWidth, kHeight}, part{5, 3, 25, 14};
    struct Draw {
        const char* name;
        SDL_Rect region, where;
        bool flippedY;
    };
    const Draw scaled[] = {{"one to one", whole, {3, 4, kWidth, kHeight}, false},
                           {"enlarged, part of the picture", part, {-6, -2, 47, 31}, false},
                           {"shrunk and flipped upside down", whole, {4, 3, 23, 13}, true}};
    const auto expectSame = [&](SDL_Surface* ours, SDL_Surface* theirs) {
        for (int y = 0; y < kFrameHeight; ++y)
            for (int x = 0; x < kFrameWidth; ++x) ASSERT_EQ(pixel(ours, x, y), pixel(theirs, x, y)) << x << "," << y;
    };
    for (const uint8_t alpha : {uint8_t(255), uint8_t(100)}) {
        for (const SDL_Point at : {SDL_Point{3, 4}, SDL_Point{-9, -5}, SDL_Point{20, 15}}) {
            SCOPED_TRACE(testing::Message() << "kept, at " << at.x << "," << at.y << " alpha " << int(alpha));
            SurfacePtr theirs = stripedFrame(kFrameWidth, kFrameHeight);
            drawUprightPicture(theirs.get(), clip, pixels, whole, {at.x, at.y, kWidth, kHeight}, false, false, alpha, false);
            SurfacePtr ours = stripedFrame(kFrameWidth, kFrameHeight);
            drawRunPicture(ours.get(), clip, kept, at, alpha);
            expectSame(ours.get(), theirs.get());
        }
        const RowRuns runs = findRowRuns(pixels, kWidth, kHeight);
        for (const Draw& d : scaled) {
            SCOPED_TRACE(testing::Message() << d.name << " alpha " << int(alpha));
            SurfacePtr theirs = stripedFrame(kFrameWidth, kFrameHeight);
            drawUprightPicture(theirs.get(), clip, pixels, d.region, d.where, false, d.flippedY, alpha, false);
            SurfacePtr ours = stripedFrame(kFrameWidth, kFrameHeight);
            drawUprightPicture(ours.get(), clip, pixels, d.region, d.where, false, d.flippedY, alpha, false, &runs);
            expectSame(ours.get(), theirs.get());
        }
    }
}
