#include "engine/render/png_format.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <png.h>

#include <csetjmp>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/temp_directory.h"

using namespace engine;

namespace {

using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

struct Kind {
    const char* name;
    int colorType;
    int bitDepth;
    bool interlaced = false;
    // Palette entries or grey/colour values made transparent (all, or only the first, partly).
    int transparentEntries = 0;
    // Rows stored uncompressed: damage to them is then seen only by the checksums.
    bool stored = false;
};

void appendTo(png_structp png, png_bytep bytes, png_size_t count) {
    static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<char*>(bytes), count);
}

int samplesOf(int colorType) {
    switch (colorType) {
        case PNG_COLOR_TYPE_RGB: return 3;
        case PNG_COLOR_TYPE_RGB_ALPHA: return 4;
        case PNG_COLOR_TYPE_GRAY_ALPHA: return 2;
        default: return 1;
    }
}

// A 37x5 picture of the kind (odd width, so packed and 3-byte rows end mid-word), its samples a
// fixed pattern over every value the bit depth has, written by the PNG library's full writer.
std::string pictureOfKind(const Kind& kind) {
    constexpr int W = 37, H = 5;
    std::string bytes;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    std::vector<std::vector<png_byte>> rows(H);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return "";
    }
    png_set_write_fn(png, &bytes, appendTo, nullptr);
    if (kind.stored) png_set_compression_level(png, 0);
    png_set_IHDR(png, info, W, H, kind.bitDepth, kind.colorType,
                 kind.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    const int levels = 1 << std::min(kind.bitDepth, 8);
    std::vector<png_color> palette;
    if (kind.colorType == PNG_COLOR_TYPE_PALETTE) {
        for (int i = 0; i < levels; ++i)
            palette.push_back({png_byte(i * 37 + 5), png_byte(255 - i * 11), png_byte(i * 91)});
        png_set_PLTE(png, info, palette.data(), int(palette.size()));
    }
    std::vector<png_byte> alphas;
    png_color_16 transparentColour{};
    if (kind.transparentEntries > 0) {
        if (kind.colorType == PNG_COLOR_TYPE_PALETTE) {
            // One entry wholly transparent is a colour key to a general loader; more, partly.
            for (int i = 0; i < kind.transparentEntries; ++i) alphas.push_back(png_byte(i == 0 ? 0 : 40 * i));
            png_set_tRNS(png, info, alphas.data(), int(alphas.size()), nullptr);
        } else {
            transparentColour.gray = 3;
            transparentColour.red = 3, transparentColour.green = 3, transparentColour.blue = 3;
            png_set_tRNS(png, info, nullptr, 0, &transparentColour);
        }
    }
    png_write_info(png, info);
    const int samples = samplesOf(kind.colorType);
    const size_t rowBytes = (size_t(W) * samples * kind.bitDepth + 7) / 8;
    for (int y = 0; y < H; ++y) {
        rows[y].assign(rowBytes, 0);
        for (int x = 0; x < W * samples; ++x) {
            // Every fifth pixel the value the transparent colour above is made of.
            const int pixel = x / samples;
            const unsigned value = ((pixel + y) % 5 == 0 ? 3u : unsigned(x * 7 + y * 13)) % unsigned(levels);
            if (kind.bitDepth == 16) {
                rows[y][2 * x] = png_byte(value);
                rows[y][2 * x + 1] = png_byte(x * 29 + y);
            } else if (kind.bitDepth == 8) {
                rows[y][x] = png_byte(value);
            } else {
                const int bit = x * kind.bitDepth;
                rows[y][bit / 8] |= png_byte(value << (8 - kind.bitDepth - bit % 8));
            }
        }
    }
    std::vector<png_bytep> pointers;
    for (auto& row : rows) pointers.push_back(row.data());
    png_write_image(png, pointers.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return bytes;
}

// What a general loader makes of the bytes, converted by SDL to 32-bit ARGB.
SurfacePtr generalLoaderPixels(const std::string& bytes) {
    SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
    SurfacePtr loaded(IMG_Load_RW(source, 1), &SDL_FreeSurface);
    if (!loaded) return {nullptr, &SDL_FreeSurface};
    return SurfacePtr(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_ARGB8888, 0), &SDL_FreeSurface);
}

uint32_t argbAt(const SDL_Surface& pixels, int x, int y) {
    return static_cast<const uint32_t*>(pixels.pixels)[y * pixels.pitch / 4 + x];
}

void expectSamePixels(const SDL_Surface& actual, const SDL_Surface& expected) {
    ASSERT_EQ(actual.format->format, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_EQ(actual.w, expected.w);
    ASSERT_EQ(actual.h, expected.h);
    for (int y = 0; y < expected.h; ++y)
        for (int x = 0; x < expected.w; ++x)
            ASSERT_EQ(argbAt(actual, x, y), argbAt(expected, x, y)) << "at " << x << "," << y;
}

}  // namespace

// Every kind of PNG becomes the ARGB pixels a general loader and SDL's conversion give it,
// alpha included: the game reads its pictures one way and the tests read them back the other.
TEST(PngFormat, EveryKindOfPictureReadsAsTheGeneralLoaderReadsIt) {
    const Kind kinds[] = {
        {"rgb", PNG_COLOR_TYPE_RGB, 8},
        {"rgba", PNG_COLOR_TYPE_RGB_ALPHA, 8},
        {"grey", PNG_COLOR_TYPE_GRAY, 8},
        {"grey, 1 bit", PNG_COLOR_TYPE_GRAY, 1},
        {"grey, 4 bits", PNG_COLOR_TYPE_GRAY, 4},
        {"grey and alpha", PNG_COLOR_TYPE_GRAY_ALPHA, 8},
        {"palette", PNG_COLOR_TYPE_PALETTE, 8},
        {"palette, 2 bits", PNG_COLOR_TYPE_PALETTE, 2},
        {"palette, one entry transparent", PNG_COLOR_TYPE_PALETTE, 8, false, 1},
        {"palette, entries partly transparent", PNG_COLOR_TYPE_PALETTE, 4, false, 5},
        {"rgb, one colour transparent", PNG_COLOR_TYPE_RGB, 8, false, 1},
        {"rgb, 16 bits", PNG_COLOR_TYPE_RGB, 16},
        {"rgba, 16 bits", PNG_COLOR_TYPE_RGB_ALPHA, 16},
        {"rgb, interlaced", PNG_COLOR_TYPE_RGB, 8, true},
        {"rgba, interlaced", PNG_COLOR_TYPE_RGB_ALPHA, 8, true},
        {"palette, interlaced", PNG_COLOR_TYPE_PALETTE, 8, true, 3},
    };
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.name);
        const std::string bytes = pictureOfKind(kind);
        ASSERT_FALSE(bytes.empty());
        const SurfacePtr expected = generalLoaderPixels(bytes);
        ASSERT_TRUE(expected) << IMG_GetError();
        std::string error;
        const SurfacePtr read(readPngBytes(bytes.data(), bytes.size(), error), &SDL_FreeSurface);
        ASSERT_TRUE(read) << error;
        expectSamePixels(*read, *expected);
    }
    // A grey picture with one grey value transparent, which the general loader gets wrong (it
    // hands back two bytes a pixel as if they were colour): that value is clear, the rest opaque.
    const std::string bytes = pictureOfKind({"grey, one value transparent", PNG_COLOR_TYPE_GRAY, 8, false, 1});
    std::string error;
    const SurfacePtr read(readPngBytes(bytes.data(), bytes.size(), error), &SDL_FreeSurface);
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(argbAt(*read, 0, 0), 0x00030303u);
    EXPECT_EQ(argbAt(*read, 1, 0), 0xff070707u);
}

TEST(PngFormat, FilesAreReadWholeAndWhatCannotBeReadSaysWhy) {
    TempDirectory dir;
    const std::string bytes = pictureOfKind({"rgb", PNG_COLOR_TYPE_RGB, 8});
    std::ofstream(dir.path() + "whole.png", std::ios::binary) << bytes;
    std::string error;
    const SurfacePtr whole(readPngFile(dir.path() + "whole.png", error), &SDL_FreeSurface);
    ASSERT_TRUE(whole) << error;
    expectSamePixels(*whole, *generalLoaderPixels(bytes));

    // A changed sample in rows stored uncompressed still decodes: only a checksum can tell.
    std::string damaged = pictureOfKind({"rgb", PNG_COLOR_TYPE_RGB, 8, false, 0, true});
    damaged[damaged.find("IDAT") + 40] ^= 0x55;
    struct Case {
        const char* name;
        std::string bytes;
    };
    for (const Case& bad : {Case{"not a picture", "hello, world"}, Case{"empty", ""},
                            Case{"cut off in its rows", bytes.substr(0, bytes.find("IDAT") + 20)},
                            Case{"damaged rows", damaged}}) {
        SCOPED_TRACE(bad.name);
        error.clear();
        EXPECT_EQ(readPngBytes(bad.bytes.data(), bad.bytes.size(), error), nullptr);
        EXPECT_FALSE(error.empty());
    }
    error.clear();
    EXPECT_EQ(readPngFile(dir.path() + "missing.png", error), nullptr);
    EXPECT_EQ(error, "No such file or directory");
}

// What the game writes (captures and shares), read back by the general loader: the same pixels,
// from the frame's ARGB as from RGBA.
TEST(PngFormat, EncodedPicturesReadBackAsTheirPixels) {
    for (const uint32_t format : {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGBA32}) {
        SCOPED_TRACE(SDL_GetPixelFormatName(format));
        const SurfacePtr pixels(SDL_CreateRGBSurfaceWithFormat(0, 33, 7, 32, format), &SDL_FreeSurface);
        auto* bytes = static_cast<uint8_t*>(pixels->pixels);
        for (int i = 0; i < pixels->pitch * pixels->h; ++i) bytes[i] = uint8_t(i * 73 + 11);
        std::string encoded, error;
        ASSERT_TRUE(encodePng(*pixels, encoded, error)) << error;
        const SurfacePtr expected(SDL_ConvertSurfaceFormat(pixels.get(), SDL_PIXELFORMAT_ARGB8888, 0),
                                  &SDL_FreeSurface);
        expectSamePixels(*generalLoaderPixels(encoded), *expected);
    }
    const SurfacePtr rgb(SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 24, SDL_PIXELFORMAT_RGB24), &SDL_FreeSurface);
    std::string encoded, error;
    EXPECT_FALSE(encodePng(*rgb, encoded, error));
    EXPECT_EQ(error, "cannot encode pixels in SDL_PIXELFORMAT_RGB24");
}
