#include "engine/render/picture_bytes.h"

#include <SDL_surface.h>

#include <cstdint>
#include <limits>
#include <string_view>

#include "engine/render/png_format.h"

namespace engine {

namespace {

constexpr std::string_view PNG_SIGNATURE = "\x89PNG\r\n\x1a\n";

uint32_t bigEndian32(std::string_view bytes, size_t at) {
    uint32_t value = 0;
    for (size_t i = 0; i < 4; ++i) value = value << 8 | static_cast<uint8_t>(bytes[at + i]);
    return value;
}

// Every chunk's stated length must lie within the bytes, up to the closing chunk. The PNG
// decoder trusts a stated length: a few damaged bytes claiming a chunk of hundreds of megabytes
// keep it busy for minutes, and the decoding runs on the game's main thread.
bool chunksFitInside(std::string_view bytes) {
    constexpr size_t CHUNK_FRAME = 12;  // length, type and checksum around the chunk's data
    size_t at = PNG_SIGNATURE.size();
    while (bytes.size() - at >= CHUNK_FRAME) {
        const uint32_t length = bigEndian32(bytes, at);
        if (length > bytes.size() - at - CHUNK_FRAME) return false;
        const bool last = bytes.substr(at + 4, 4) == "IEND";
        at += CHUNK_FRAME + length;
        if (last) return true;
    }
    return false;
}

}  // namespace

bool isDecodablePng(const std::string& bytes) {
    if (bytes.size() > size_t(std::numeric_limits<int>::max())) return false;
    if (std::string_view(bytes).substr(0, PNG_SIGNATURE.size()) != PNG_SIGNATURE) return false;
    if (!chunksFitInside(bytes)) return false;
    std::string ignored;
    SDL_Surface* picture = readPngBytes(bytes.data(), bytes.size(), ignored);
    if (!picture) return false;
    SDL_FreeSurface(picture);
    return true;
}

}  // namespace engine
