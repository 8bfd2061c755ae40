#pragma once
// Pictures in the PNG format, read straight into the 32-bit ARGB pixels the renderer draws from
// and written from them, through the PNG library itself. Every picture of the game is a PNG, and
// a general image loader would bring the decoders of a dozen formats into every start for none.
#include <cstddef>
#include <string>

struct SDL_Surface;

namespace engine {

// The picture in a file or in memory as a new 32-bit ARGB surface, whatever its kind (grey,
// palette, with or without alpha, 16 bits, interlaced); null with the reason in error.
SDL_Surface* readPngFile(const std::string& path, std::string& error);
SDL_Surface* readPngBytes(const void* bytes, size_t size, std::string& error);

// The pixels of a 32-bit ARGB or RGBA surface as an 8-bit RGBA PNG appended to bytes; false
// with the reason in error.
bool encodePng(const SDL_Surface& pixels, std::string& bytes, std::string& error);

}  // namespace engine
