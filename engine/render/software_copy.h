#pragma once
// Upright pictures and see-through fills drawn straight into a frame in memory. The software renderer blends and
// scales one pixel at a time; this blends with arithmetic the compiler turns into vector
// instructions (several times faster), and takes a scaled picture's pixels at the same nearest
// positions as the renderer's scaled blit does.
#include <cstdint>
#include <vector>

#include <SDL_rect.h>

struct SDL_Surface;

namespace engine {

// ARGB8888 pixels read in place, rows `pitch` bytes apart.
struct PixelRows {
    const void* pixels;
    int pitch;
};

// The runs of a picture's pixels that need drawing, row by row: runs of opaque pixels, copied
// without reading what is under them, and runs of see-through ones, blended. Fully transparent
// pixels are in no run and cost nothing, so a picture of rays or a ring costs only what it shows.
struct PixelRun {
    uint16_t start, length;
    bool opaque;
};
struct RowRuns {
    // Row y's runs are runs[rowStarts[y]] up to runs[rowStarts[y + 1]], left to right.
    std::vector<uint32_t> rowStarts;
    std::vector<PixelRun> runs;
};

// The runs of a width x height ARGB8888 picture (width at most 65535).
RowRuns findRowRuns(const PixelRows& picture, int width, int height);

// A picture kept as its runs and only their pixels: a copy kept at the size it is drawn.
struct RunPicture : RowRuns {
    int width = 0, height = 0;
    // Row y's runs' pixels follow one another from pixels[rowPixels[y]].
    std::vector<uint32_t> rowPixels;
    std::vector<uint32_t> pixels;
    size_t bytes() const;
};

// A width x height ARGB8888 picture as runs (width at most 65535).
RunPicture makeRunPicture(const PixelRows& picture, int width, int height);

// Draws a run picture one to one with its top-left at `at` of the ARGB8888 target, its coverage
// multiplied by alpha, inside clip: the same pixels drawUprightPicture gives the whole picture
// unscaled.
void drawRunPicture(SDL_Surface* target, const SDL_Rect& clip, const RunPicture& picture, SDL_Point at,
                    uint8_t alpha);

// Draws the region of an ARGB8888 picture over the rectangle `where` of the ARGB8888 target,
// scaled to it and mirrored as asked, its coverage multiplied by alpha, inside clip. An opaque
// picture at full alpha is copied rather than blended; given the whole picture's runs, an
// unmirrored one is drawn only where they say.
void drawUprightPicture(SDL_Surface* target, const SDL_Rect& clip, const PixelRows& picture,
                        const SDL_Rect& region, const SDL_Rect& where, bool flippedX, bool flippedY,
                        uint8_t alpha, bool opaque, const RowRuns* runs = nullptr);

// Blends one colour (straight alpha) over the rectangle `where` of the ARGB8888 target, inside
// clip: a fade's curtain, a dimmed backdrop; an opaque colour is written as it is.
void fillUprightRect(SDL_Surface* target, const SDL_Rect& clip, const SDL_Rect& where, uint32_t argb);

}  // namespace engine
