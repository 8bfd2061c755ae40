#include "engine/render/png_format.h"

#include <SDL.h>
#include <png.h>

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <limits>
#include <vector>

namespace engine {

namespace {

// What the library's call-backs reach: the bytes being read or written and the error it gave.
// It jumps out of a failed call; nothing with a destructor lives in the frames it jumps over.
struct Exchange {
    const png_byte* bytes = nullptr;
    size_t size = 0;
    size_t at = 0;
    std::string* written = nullptr;
    char error[200] = "";
};

[[noreturn]] void onError(png_structp png, png_const_charp message) {
    auto* exchange = static_cast<Exchange*>(png_get_error_ptr(png));
    std::snprintf(exchange->error, sizeof exchange->error, "%s", message);
    png_longjmp(png, 1);
}

// Warnings (an odd colour profile, say) change nothing in the pixels read.
void onWarning(png_structp, png_const_charp) {}

void readBytes(png_structp png, png_bytep into, png_size_t count) {
    auto* exchange = static_cast<Exchange*>(png_get_io_ptr(png));
    if (count > exchange->size - exchange->at) png_error(png, "the picture is cut off");
    std::memcpy(into, exchange->bytes + exchange->at, count);
    exchange->at += count;
}

void appendBytes(png_structp png, png_bytep bytes, png_size_t count) {
    static_cast<Exchange*>(png_get_io_ptr(png))->written->append(reinterpret_cast<const char*>(bytes), count);
}

void flushNothing(png_structp) {}

// How the rows come out of the library: 8-bit RGB or RGBA rows it hands over one by one, which
// are rearranged into ARGB here in one pass (several times faster than its own byte-by-byte
// rearranging); an interlaced picture, whose rows fill in over seven passes, is rearranged by
// the library itself straight into the surface.
struct Layout {
    png_uint_32 width = 0;
    png_uint_32 height = 0;
    bool interlaced = false;
    int channels = 0;
};

// Reads the header and asks the library for 8-bit RGB or RGBA whatever the kind, as a general
// loader and SDL's conversion to ARGB make of each.
bool readHeader(png_structp png, png_infop info, Layout& layout) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_read_info(png, info);
    int bitDepth = 0, colorType = 0, interlace = 0;
    png_get_IHDR(png, info, &layout.width, &layout.height, &bitDepth, &colorType, &interlace, nullptr, nullptr);
    if (bitDepth == 16) png_set_strip_16(png);
    if (colorType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
    if (colorType == PNG_COLOR_TYPE_GRAY && bitDepth < 8) png_set_expand_gray_1_2_4_to_8(png);
    if (png_get_valid(png, info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(png);
    if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
    layout.interlaced = interlace != PNG_INTERLACE_NONE;
    if (layout.interlaced) {
#if SDL_BYTEORDER == SDL_LIL_ENDIAN
        png_set_bgr(png);
        png_set_filler(png, 0xff, PNG_FILLER_AFTER);
#else
        png_set_filler(png, 0xff, PNG_FILLER_BEFORE);
        png_set_swap_alpha(png);
#endif
        png_set_interlace_handling(png);
    }
    png_read_update_info(png, info);
    layout.channels = png_get_channels(png, info);
    const size_t rowBytes = png_get_rowbytes(png, info);
    if (layout.interlaced) return layout.channels == 4 && rowBytes == size_t(layout.width) * 4;
    return (layout.channels == 3 || layout.channels == 4) && rowBytes == size_t(layout.width) * size_t(layout.channels);
}

// Four bytes from memory as the little-endian number they spell.
uint32_t load32(const png_byte* in) {
    uint32_t value = 0;
    std::memcpy(&value, in, 4);
#if SDL_BYTEORDER == SDL_BIG_ENDIAN
    value = __builtin_bswap32(value);
#endif
    return value;
}

// R, G, B at in become 0xffRRGGBB: the bytes reversed put R high and B low. Each pixel reads the
// next one's first byte too, which the row buffer, four bytes a pixel, always has.
void rgbToArgb(const png_byte* in, uint32_t* out, png_uint_32 width) {
    for (png_uint_32 x = 0; x < width; ++x, in += 3) out[x] = 0xff000000u | __builtin_bswap32(load32(in)) >> 8;
}

// R, G, B, A become 0xAARRGGBB: reversed, then A turned round to the top.
void rgbaToArgb(const png_byte* in, uint32_t* out, png_uint_32 width) {
    for (png_uint_32 x = 0; x < width; ++x, in += 4) {
        const uint32_t reversed = __builtin_bswap32(load32(in));
        out[x] = reversed >> 8 | reversed << 24;
    }
}

bool readRows(png_structp png, png_infop info, const Layout& layout, png_bytepp rows, png_bytep rowBuffer) {
    if (setjmp(png_jmpbuf(png))) return false;
    if (layout.interlaced) {
        png_read_image(png, rows);
    } else {
        for (png_uint_32 y = 0; y < layout.height; ++y) {
            png_read_row(png, rowBuffer, nullptr);
            auto* out = reinterpret_cast<uint32_t*>(rows[y]);
            if (layout.channels == 3) rgbToArgb(rowBuffer, out, layout.width);
            else rgbaToArgb(rowBuffer, out, layout.width);
        }
    }
    png_read_end(png, info);
    return true;
}

// A surface whose pixels are not cleared first: every row is about to be written.
SDL_Surface* uninitialisedArgb(png_uint_32 width, png_uint_32 height) {
    const size_t pitch = size_t(width) * 4;
    if (width == 0 || height == 0 || pitch > size_t(std::numeric_limits<int>::max()) / height) return nullptr;
    void* pixels = SDL_malloc(pitch * height);
    if (!pixels) return nullptr;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(pixels, int(width), int(height), 32, int(pitch),
                                                              SDL_PIXELFORMAT_ARGB8888);
    if (!surface) {
        SDL_free(pixels);
        return nullptr;
    }
    // The surface owns the pixels from now on and frees them with itself.
    surface->flags &= ~Uint32(SDL_PREALLOC);
    return surface;
}

SDL_Surface* decode(Exchange& exchange, std::string& error) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &exchange, onError, onWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        error = "out of memory";
        return nullptr;
    }
    png_set_read_fn(png, &exchange, readBytes);
    // Each chunk's own checksum already covers the compressed bytes; the compressed stream's
    // second one, over every decoded byte, costs more than the decoding of a large picture.
    png_set_option(png, PNG_IGNORE_ADLER32, PNG_OPTION_ON);
    Layout layout;
    SDL_Surface* surface = nullptr;
    if (readHeader(png, info, layout)) {
        surface = uninitialisedArgb(layout.width, layout.height);
        if (!surface) {
            std::snprintf(exchange.error, sizeof exchange.error, "no memory for a %ux%u picture",
                          unsigned(layout.width), unsigned(layout.height));
        } else {
            std::vector<png_bytep> rows(layout.height);
            for (png_uint_32 y = 0; y < layout.height; ++y)
                rows[y] = static_cast<png_bytep>(surface->pixels) + size_t(y) * size_t(surface->pitch);
            std::vector<png_byte> rowBuffer(size_t(layout.width) * 4);
            if (!readRows(png, info, layout, rows.data(), rowBuffer.data())) {
                SDL_FreeSurface(surface);
                surface = nullptr;
            }
        }
    } else if (!exchange.error[0]) {
        std::snprintf(exchange.error, sizeof exchange.error, "unexpected row layout");
    }
    png_destroy_read_struct(&png, &info, nullptr);
    if (!surface) error = exchange.error;
    return surface;
}

bool encodeRows(png_structp png, png_infop info, const SDL_Surface& pixels, png_bytepp rows) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_set_IHDR(png, info, png_uint_32(pixels.w), png_uint_32(pixels.h), 8, PNG_COLOR_TYPE_RGB_ALPHA,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    if (pixels.format->format == SDL_PIXELFORMAT_ARGB8888) {
#if SDL_BYTEORDER == SDL_LIL_ENDIAN
        png_set_bgr(png);
#else
        png_set_swap_alpha(png);
#endif
    }
    png_write_image(png, rows);
    png_write_end(png, nullptr);
    return true;
}

}  // namespace

SDL_Surface* readPngBytes(const void* bytes, size_t size, std::string& error) {
    if (size < 8 || png_sig_cmp(static_cast<png_const_bytep>(bytes), 0, 8) != 0) {
        error = "not a PNG picture";
        return nullptr;
    }
    Exchange exchange;
    exchange.bytes = static_cast<const png_byte*>(bytes);
    exchange.size = size;
    return decode(exchange, error);
}

SDL_Surface* readPngFile(const std::string& path, std::string& error) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) {
        error = std::strerror(errno);
        return nullptr;
    }
    // Read whole in one go: the pictures are small, and the library then reads from memory.
    std::string bytes;
    bool read = std::fseek(file, 0, SEEK_END) == 0;
    const long size = read ? std::ftell(file) : -1;
    read = size >= 0 && std::fseek(file, 0, SEEK_SET) == 0;
    if (read) {
        bytes.resize(size_t(size));
        read = std::fread(bytes.data(), 1, bytes.size(), file) == bytes.size();
    }
    std::fclose(file);
    if (!read) {
        error = "cannot read the file";
        return nullptr;
    }
    return readPngBytes(bytes.data(), bytes.size(), error);
}

bool encodePng(const SDL_Surface& pixels, std::string& bytes, std::string& error) {
    const uint32_t format = pixels.format->format;
    if (format != SDL_PIXELFORMAT_ARGB8888 && format != SDL_PIXELFORMAT_RGBA32) {
        error = std::string("cannot encode pixels in ") + SDL_GetPixelFormatName(format);
        return false;
    }
    Exchange exchange;
    exchange.written = &bytes;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &exchange, onError, onWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        error = "out of memory";
        return false;
    }
    png_set_write_fn(png, &exchange, appendBytes, flushNothing);
    std::vector<png_bytep> rows(size_t(pixels.h));
    for (int y = 0; y < pixels.h; ++y)
        rows[size_t(y)] = static_cast<png_bytep>(pixels.pixels) + size_t(y) * size_t(pixels.pitch);
    const bool encoded = encodeRows(png, info, pixels, rows.data());
    png_destroy_write_struct(&png, &info);
    if (!encoded) error = exchange.error;
    return encoded;
}

}  // namespace engine
