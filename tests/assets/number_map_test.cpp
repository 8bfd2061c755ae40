// Character-map labels cut their picture into cells of a fixed width, so a digit whose
// outline reaches past its cell shows up as a sliver beside its neighbour ("1" drawn with a
// piece of "2"). Each map must leave the columns at every cell border clear. And a digit much
// narrower than its cell leaves a gap beside it that splits a number ("11" reads as "1 1"), so
// every digit's ink must span most of its cell.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

struct NumberMap {
    const char* picture;
    int glyphWidth;
};

uint8_t alphaAt(SDL_Surface* surface, int x, int y) {
    const auto* row = static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch;
    const uint32_t pixel = reinterpret_cast<const uint32_t*>(row)[x];
    uint8_t r, g, b, a;
    SDL_GetRGBA(pixel, surface->format, &r, &g, &b, &a);
    return a;
}

// The built picture in 32-bit RGBA; null when it cannot be read.
SDL_Surface* loadPicture(const char* picture) {
    const std::string path = std::string(WIG_RESOURCES_DIR) + "/" + picture;
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) return nullptr;
    SDL_Surface* surface = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    return surface;
}

class NumberMapCells : public testing::TestWithParam<NumberMap> {};

TEST_P(NumberMapCells, EveryDigitStaysInsideItsCell) {
    const NumberMap map = GetParam();
    SDL_Surface* surface = loadPicture(map.picture);
    ASSERT_NE(surface, nullptr) << map.picture;
    ASSERT_EQ(surface->w, map.glyphWidth * 10);

    for (int cell = 1; cell < 10; ++cell) {
        for (int x : {cell * map.glyphWidth - 1, cell * map.glyphWidth}) {
            for (int y = 0; y < surface->h; ++y) {
                ASSERT_EQ(alphaAt(surface, x, y), 0) << map.picture << " column " << x << " row " << y;
            }
        }
    }
    SDL_FreeSurface(surface);
}

TEST_P(NumberMapCells, EveryDigitSpansMostOfItsCell) {
    const NumberMap map = GetParam();
    SDL_Surface* surface = loadPicture(map.picture);
    ASSERT_NE(surface, nullptr) << map.picture;

    for (int digit = 0; digit < 10; ++digit) {
        int left = map.glyphWidth, right = -1;
        for (int x = 0; x < map.glyphWidth; ++x)
            for (int y = 0; y < surface->h; ++y)
                if (alphaAt(surface, digit * map.glyphWidth + x, y) > 128) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
        EXPECT_GE(3 * (right - left + 1), 2 * map.glyphWidth) << map.picture << " digit " << digit;
    }
    SDL_FreeSurface(surface);
}

INSTANTIATE_TEST_SUITE_P(AllMaps, NumberMapCells,
                         testing::Values(NumberMap{"Game/num_stage.png", 26},
                                         NumberMap{"StageList/num_stage.png", 36},
                                         NumberMap{"StageList/num_stage_notclear.png", 36}));

}  // namespace
