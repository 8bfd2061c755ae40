#pragma once
// A picture in memory. The pixels arrive as a surface, so that sizes are known and logic-only
// runs need no renderer; once the renderer has made its own copy the surface is freed (the
// renderer's copy is read back before that renderer goes, so the picture outlives it). The
// renderer's copy is made at the first draw that needs one: a picture the frame in memory
// draws straight from its pixels keeps them as they are.
//
// Besides the renderer's copy at the picture's own size, a picture drawn again and again at
// one size on screen keeps a copy resampled to that size, so that each frame copies pixels one
// to one instead of scaling them. For the software renderer a copy is kept as runs (see
// software_copy.h): its transparent pixels take neither memory nor time. Those copies share a
// byte limit (the least recently drawn go first) and a frame builds only so many pixels of
// them, so that no frame stalls on it.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <SDL_rect.h>

#include "engine/base/geometry.h"
#include "engine/render/picture_facts.h"
#include "engine/render/software_copy.h"

struct SDL_Surface;
struct SDL_Texture;
struct SDL_Renderer;

namespace engine {

// What a device-size copy shows: a region of the picture at a size in pixels, upright and maybe
// mirrored, or turned.
struct DeviceSizeKey {
    SDL_Rect source;
    int width, height;
    bool flippedX = false, flippedY = false;
    // A turned copy: where picture pixel (u, v) of the region lands in the copy is
    // (a u + c v + x, b u + d v + y). All zero for an upright one.
    float a = 0, b = 0, c = 0, d = 0, x = 0, y = 0;
    bool isTurned() const { return a != 0 || b != 0 || c != 0 || d != 0; }
    bool operator==(const DeviceSizeKey& other) const;
};

// A copy kept at device size: for the software renderer as runs its frame in memory draws,
// otherwise as the renderer's texture.
struct DeviceSizeCopy {
    DeviceSizeKey key;
    SDL_Texture* texture = nullptr;
    RunPicture runs;
    uint64_t lastUsedFrame = 0;
    size_t bytes = 0;
};

class Texture {
public:
    // Takes ownership of the surface (kept in 32-bit ARGB whatever it came as).
    explicit Texture(SDL_Surface* surface);
    // Takes ownership of a 32-bit ARGB surface whose facts were found already (by the thread
    // that read it).
    Texture(SDL_Surface* argb, const PictureFacts& facts);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // From a picture file; null (logged once per path by the cache) when unreadable.
    static std::shared_ptr<Texture> loadFromFile(const std::string& path);
    // A picture file's pixels in 32-bit ARGB, the form a texture keeps them in; null with the
    // reason in error when unreadable. Touches nothing shared: any thread may call it.
    static SDL_Surface* readFile(const std::string& path, std::string& error);

    int getPixelsWide() const { return width_; }
    int getPixelsHigh() const { return height_; }
    // One picture pixel is one design unit.
    Size getContentSize() const { return Size(float(width_), float(height_)); }
    // No pixel is even partly transparent.
    bool isOpaque() const { return facts_.opaque; }
    // Every pixel is this colour: the picture can be drawn as a filled rectangle.
    const std::optional<Color4B>& getUniformColor() const { return facts_.uniformColor; }

    // A picture that changes (a web page): takes over new pixels of the same size, in
    // ARGB8888, into whichever copy holds the picture; copies made from the old ones go.
    void replacePixels(const SDL_Surface& pixels);
    // Stamped, from one count of every picture made and every change of pixels in the whole
    // process, when this picture got its pixels: a picture drawn again with the same stamp shows
    // what it showed (a new one may reuse a gone one's address, never its stamp).
    uint64_t contentStamp() const { return contentStamp_; }

    SDL_Texture* textureFor(SDL_Renderer* renderer);
    // The copy for the key if one is kept, else null (draw from textureFor, scaled). A key
    // asked for again gets its copy made when this frame's building budget allows; frame
    // numbers the frames.
    const DeviceSizeCopy* deviceSizeCopyFor(SDL_Renderer* renderer, const DeviceSizeKey& key, uint64_t frame);
    // Calls read with the picture's pixels at its own size (ARGB8888), for drawing with this
    // renderer: the surface, the software renderer's own copy, or pixels read back from the
    // renderer's copy. False when there are none.
    bool readPixels(SDL_Renderer* renderer, const std::function<void(const SDL_Surface&)>& read);
    // The runs of the picture's own pixels, found when first asked for; null for an opaque
    // picture (it is copied whole) or one without pixels to read.
    const RowRuns* pictureRuns(SDL_Renderer* renderer);
    // Frees every renderer copy of every texture; called before a renderer is destroyed.
    static void releaseAllRendererCopies();
    // Bytes held by all device-size copies together.
    static size_t deviceSizeCopyBytes();

private:
    // Takes its size from the surface and joins the live textures.
    void adopt();
    // The pixels read back from the renderer's copy; the caller frees them.
    SDL_Surface* readBack(SDL_Renderer* renderer);
    std::optional<DeviceSizeCopy> makeDeviceSizeCopy(SDL_Renderer* renderer, const DeviceSizeKey& key, bool asRuns);
    void dropDeviceSizeCopy(size_t index);
    static void makeRoomFor(size_t bytes);

    SDL_Surface* surface_;
    SDL_Texture* rendererCopy_ = nullptr;
    SDL_Renderer* copyOwner_ = nullptr;
    // The software renderer's copy can be locked to read: its pixels are the picture.
    bool copyIsLockable_ = false;
    std::vector<DeviceSizeCopy> deviceSizeCopies_;
    // Keys lately asked for without a copy (a picture may be drawn several ways in a frame).
    std::vector<DeviceSizeKey> candidates_;
    int width_ = 0;
    int height_ = 0;
    PictureFacts facts_;
    std::optional<RowRuns> pictureRuns_;
    uint64_t contentStamp_ = 0;
};

}  // namespace engine
