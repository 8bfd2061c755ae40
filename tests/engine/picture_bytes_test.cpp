#include "engine/render/picture_bytes.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <fstream>
#include <iterator>
#include <string>

namespace {

std::string fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// A 2x2 picture in SDL's own BMP form: a picture, but not the PNG a download is kept as.
std::string bmpBytes() {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 2, 2, 32, SDL_PIXELFORMAT_RGBA32);
    std::string bytes(1024, '\0');
    SDL_RWops* out = SDL_RWFromMem(bytes.data(), int(bytes.size()));
    SDL_SaveBMP_RW(surface, out, 0);
    bytes.resize(size_t(SDL_RWtell(out)));
    SDL_RWclose(out);
    SDL_FreeSurface(surface);
    return bytes;
}

}  // namespace

TEST(PictureBytes, OnlyAWholePngCounts) {
    const std::string png = fileBytes(WIG_SOURCE_DIR "/tests/fuzz/corpus/house_ad_picture/red_4x4.png");
    ASSERT_FALSE(png.empty());
    EXPECT_TRUE(engine::isDecodablePng(png));
    EXPECT_FALSE(engine::isDecodablePng(png.substr(0, 40)));
    EXPECT_FALSE(engine::isDecodablePng(""));
    EXPECT_FALSE(engine::isDecodablePng("not a picture"));
    EXPECT_FALSE(engine::isDecodablePng(bmpBytes()));
    EXPECT_FALSE(engine::isDecodablePng(
        fileBytes(WIG_SOURCE_DIR "/tests/fuzz/corpus/house_ad_picture/leak-damaged-vector-picture.bin")));
}

// A chunk claiming more bytes than the file holds kept the decoder busy for minutes.
TEST(PictureBytes, AChunkLongerThanThePictureIsRefusedBeforeDecoding) {
    EXPECT_FALSE(engine::isDecodablePng(
        fileBytes(WIG_SOURCE_DIR "/tests/fuzz/corpus/house_ad_picture/hang-chunk-longer-than-file.png")));
}
