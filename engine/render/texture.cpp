#include "engine/render/texture.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/base/log.h"
#include "engine/render/png_format.h"
#include "engine/render/resample.h"

namespace engine {

namespace {
// All device-size copies together stay under this many bytes; the least recently drawn go
// first. Enough for the pictures of the busiest screen at 1080 pixels wide.
constexpr size_t kDeviceSizeByteLimit = size_t(10) << 20;
// A picture about as large as the frame is not kept at its size: it would hold memory in the
// size of the frame for the little a scaled draw costs that skips its transparent pixels.
constexpr size_t kLargestDeviceSizeCopy = kDeviceSizeByteLimit / 4;
// Pixels of device-size copies one frame may build: a few milliseconds at most, so a scene's
// first frames are not held up by all of its pictures at once. The rest follow in later frames.
constexpr int kDeviceSizePixelsPerFrame = 1 << 18;
// Keys remembered per picture until asked for again: the still bars of a stage share one
// picture at several turns.
constexpr size_t kCandidatesKept = 8;

// Every live texture, so the renderer's copies can all be dropped before the renderer goes.
std::vector<Texture*>& liveTextures() {
    // Never destroyed: textures held by other statics may go after it at exit.
    static auto* textures = new std::vector<Texture*>();
    return *textures;
}

size_t deviceSizeBytes = 0;
uint64_t budgetFrame = 0;
int pixelsBuiltThisFrame = 0;

size_t bytesOf(const DeviceSizeKey& key) { return size_t(key.width) * size_t(key.height) * 4; }


// The surface in 32-bit ARGB: itself when it is already, else a converted copy (it is freed;
// null when the copy cannot be made). Pictures read from files are ARGB as read; this is for
// surfaces made in memory.
SDL_Surface* toArgb(SDL_Surface* surface) {
    if (!surface || surface->format->format == SDL_PIXELFORMAT_ARGB8888) return surface;
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(surface);
    return argb;
}

// The software renderer's textures are surfaces that can be locked to read at no cost.
bool isSoftware(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer, &info);
    return (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

// Spends the frame's building budget; false when this frame has built enough already.
bool mayBuild(int pixels, uint64_t frame) {
    if (frame != budgetFrame) {
        budgetFrame = frame;
        pixelsBuiltThisFrame = 0;
    }
    // One picture larger than the whole budget still gets built, on a frame of its own.
    if (pixelsBuiltThisFrame > 0 && pixelsBuiltThisFrame + pixels > kDeviceSizePixelsPerFrame) return false;
    pixelsBuiltThisFrame += pixels;
    return true;
}
}  // namespace

namespace {
uint64_t contentChanges = 0;
}  // namespace

bool DeviceSizeKey::operator==(const DeviceSizeKey& other) const {
    return SDL_RectEquals(&source, &other.source) && width == other.width && height == other.height &&
           flippedX == other.flippedX && flippedY == other.flippedY && a == other.a && b == other.b &&
           c == other.c && d == other.d && x == other.x && y == other.y;
}

Texture::Texture(SDL_Surface* surface) : surface_(toArgb(surface)) {
    if (surface_) facts_ = factsOf(*surface_);
    adopt();
}

Texture::Texture(SDL_Surface* argb, const PictureFacts& facts) : surface_(argb), facts_(facts) { adopt(); }

void Texture::adopt() {
    if (surface_) {
        width_ = surface_->w;
        height_ = surface_->h;
    }
    liveTextures().push_back(this);
    contentStamp_ = ++contentChanges;
}

Texture::~Texture() {
    std::erase(liveTextures(), this);
    while (!deviceSizeCopies_.empty()) dropDeviceSizeCopy(deviceSizeCopies_.size() - 1);
    if (rendererCopy_) SDL_DestroyTexture(rendererCopy_);
    if (surface_) SDL_FreeSurface(surface_);
}

std::shared_ptr<Texture> Texture::loadFromFile(const std::string& path) {
    std::string error;
    SDL_Surface* surface = readFile(path, error);
    if (!surface) {
        log("Texture: cannot read %s: %s", path.c_str(), error.c_str());
        return nullptr;
    }
    return std::make_shared<Texture>(surface);
}

SDL_Surface* Texture::readFile(const std::string& path, std::string& error) { return readPngFile(path, error); }

void Texture::replacePixels(const SDL_Surface& pixels) {
    if (pixels.w != width_ || pixels.h != height_ || pixels.format->format != SDL_PIXELFORMAT_ARGB8888) return;
    contentStamp_ = ++contentChanges;
    facts_ = factsOf(pixels);
    pictureRuns_.reset();
    while (!deviceSizeCopies_.empty()) dropDeviceSizeCopy(deviceSizeCopies_.size() - 1);
    candidates_.clear();
    if (surface_) {
        for (int y = 0; y < height_; ++y)
            std::memcpy(static_cast<uint8_t*>(surface_->pixels) + y * surface_->pitch,
                        static_cast<const uint8_t*>(pixels.pixels) + y * pixels.pitch, size_t(width_) * 4);
    }
    if (rendererCopy_) SDL_UpdateTexture(rendererCopy_, nullptr, pixels.pixels, pixels.pitch);
}

SDL_Texture* Texture::textureFor(SDL_Renderer* renderer) {
    if (rendererCopy_ && copyOwner_ == renderer) return rendererCopy_;
    if (rendererCopy_) {
        // Another renderer's copy: its pixels become the picture again before it goes.
        if (!surface_) surface_ = readBack(copyOwner_);
        SDL_DestroyTexture(rendererCopy_);
        rendererCopy_ = nullptr;
    }
    copyOwner_ = renderer;
    if (!surface_) return nullptr;
    copyIsLockable_ = isSoftware(renderer);
    if (copyIsLockable_) {
        // A streaming texture of the software renderer is a surface that can be locked to read
        // at no cost, so nothing else needs to keep the pixels.
        rendererCopy_ = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                          width_, height_);
        if (rendererCopy_ && SDL_UpdateTexture(rendererCopy_, nullptr, surface_->pixels, surface_->pitch) != 0) {
            SDL_DestroyTexture(rendererCopy_);
            rendererCopy_ = nullptr;
        }
    } else {
        rendererCopy_ = SDL_CreateTextureFromSurface(renderer, surface_);
    }
    if (rendererCopy_) {
        // The renderer's copy is the picture from now on.
        SDL_FreeSurface(surface_);
        surface_ = nullptr;
    }
    return rendererCopy_;
}

bool Texture::readPixels(SDL_Renderer* renderer, const std::function<void(const SDL_Surface&)>& read) {
    if (surface_) {
        read(*surface_);
        return true;
    }
    if (!rendererCopy_ || copyOwner_ != renderer) return false;
    if (copyIsLockable_) {
        void* pixels = nullptr;
        int pitch = 0;
        if (SDL_LockTexture(rendererCopy_, nullptr, &pixels, &pitch) != 0) return false;
        SDL_Surface* view =
            SDL_CreateRGBSurfaceWithFormatFrom(pixels, width_, height_, 32, pitch, SDL_PIXELFORMAT_ARGB8888);
        if (view) read(*view);
        SDL_FreeSurface(view);
        SDL_UnlockTexture(rendererCopy_);
        return view != nullptr;
    }
    SDL_Surface* pixels = readBack(renderer);
    if (!pixels) return false;
    read(*pixels);
    SDL_FreeSurface(pixels);
    return true;
}

const RowRuns* Texture::pictureRuns(SDL_Renderer* renderer) {
    if (facts_.opaque || width_ > UINT16_MAX) return nullptr;
    if (!pictureRuns_)
        readPixels(renderer, [this](const SDL_Surface& pixels) {
            pictureRuns_ = findRowRuns({pixels.pixels, pixels.pitch}, width_, height_);
        });
    return pictureRuns_ ? &*pictureRuns_ : nullptr;
}

SDL_Surface* Texture::readBack(SDL_Renderer* renderer) {
    if (copyIsLockable_) {
        SDL_Surface* copy = nullptr;
        readPixels(renderer, [&copy](const SDL_Surface& pixels) {
            copy = SDL_ConvertSurfaceFormat(const_cast<SDL_Surface*>(&pixels), SDL_PIXELFORMAT_ARGB8888, 0);
        });
        return copy;
    }
    // Drawn one to one, unblended, into a target of the picture's size and read back.
    SDL_Texture* target =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width_, height_);
    SDL_Surface* pixels = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Texture* previousTarget = SDL_GetRenderTarget(renderer);
    bool read = false;
    if (target && pixels && SDL_SetRenderTarget(renderer, target) == 0) {
        SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
        Uint8 r = 255, g = 255, b = 255, a = 255;
        SDL_GetTextureBlendMode(rendererCopy_, &blend);
        SDL_GetTextureColorMod(rendererCopy_, &r, &g, &b);
        SDL_GetTextureAlphaMod(rendererCopy_, &a);
        SDL_SetTextureBlendMode(rendererCopy_, SDL_BLENDMODE_NONE);
        SDL_SetTextureColorMod(rendererCopy_, 255, 255, 255);
        SDL_SetTextureAlphaMod(rendererCopy_, 255);
        read = SDL_RenderCopy(renderer, rendererCopy_, nullptr, nullptr) == 0 &&
               SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels->pixels, pixels->pitch) == 0;
        SDL_SetTextureBlendMode(rendererCopy_, blend);
        SDL_SetTextureColorMod(rendererCopy_, r, g, b);
        SDL_SetTextureAlphaMod(rendererCopy_, a);
        SDL_SetRenderTarget(renderer, previousTarget);
    }
    if (target) SDL_DestroyTexture(target);
    if (!read) {
        log("Texture: cannot read a %dx%d picture back: %s", width_, height_, SDL_GetError());
        if (pixels) SDL_FreeSurface(pixels);
        return nullptr;
    }
    return pixels;
}

const DeviceSizeCopy* Texture::deviceSizeCopyFor(SDL_Renderer* renderer, const DeviceSizeKey& key, uint64_t frame) {
    for (DeviceSizeCopy& copy : deviceSizeCopies_) {
        if (copy.key == key) {
            copy.lastUsedFrame = frame;
            return &copy;
        }
    }
    // Only a key asked for again is worth a copy: a picture being scaled or turned by an action
    // asks for a new one every frame.
    const auto seen = std::find(candidates_.begin(), candidates_.end(), key);
    if (seen == candidates_.end()) {
        if (candidates_.size() == kCandidatesKept) candidates_.erase(candidates_.begin());
        candidates_.push_back(key);
        return nullptr;
    }
    // Kept as runs, a copy holds about the share of its pixels the picture covers.
    const bool asRuns = isSoftware(renderer) && key.width <= UINT16_MAX;
    const size_t bytes = asRuns ? size_t(float(bytesOf(key)) * facts_.coveredShare) : bytesOf(key);
    if (bytesOf(key) > kLargestDeviceSizeCopy || !mayBuild(key.width * key.height, frame)) return nullptr;
    // Room first, so the memory of the copies let go serves the new one.
    makeRoomFor(bytes);
    std::optional<DeviceSizeCopy> copy = makeDeviceSizeCopy(renderer, key, asRuns);
    if (!copy) return nullptr;
    copy->lastUsedFrame = frame;
    copy->bytes = copy->texture ? bytesOf(key) : copy->runs.bytes();
    deviceSizeBytes += copy->bytes;
    deviceSizeCopies_.push_back(std::move(*copy));
    candidates_.erase(std::find(candidates_.begin(), candidates_.end(), key));
    return &deviceSizeCopies_.back();
}

std::optional<DeviceSizeCopy> Texture::makeDeviceSizeCopy(SDL_Renderer* renderer, const DeviceSizeKey& key,
                                                          bool asRuns) {
    SDL_Surface* resampled = SDL_CreateRGBSurfaceWithFormat(0, key.width, key.height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!resampled) return std::nullopt;
    bool made = false;
    readPixels(renderer, [&](const SDL_Surface& pixels) {
        if (key.isTurned()) {
            made = resampleTurned(&pixels, key.source, resampled, {key.a, key.b, key.c, key.d, key.x, key.y});
        } else {
            resamplePicture(&pixels, key.source, resampled, key.flippedX, key.flippedY);
            made = true;
        }
    });
    std::optional<DeviceSizeCopy> copy;
    if (made) {
        copy.emplace();
        copy->key = key;
        if (asRuns) {
            // The software frame draws it by its runs; the resampled pixels are not kept whole.
            copy->runs = makeRunPicture({resampled->pixels, resampled->pitch}, key.width, key.height);
        } else if (!(copy->texture = SDL_CreateTextureFromSurface(renderer, resampled))) {
            copy.reset();
        }
    }
    SDL_FreeSurface(resampled);
    return copy;
}

void Texture::dropDeviceSizeCopy(size_t index) {
    DeviceSizeCopy& copy = deviceSizeCopies_[index];
    if (copy.texture) SDL_DestroyTexture(copy.texture);
    deviceSizeBytes -= copy.bytes;
    deviceSizeCopies_.erase(deviceSizeCopies_.begin() + std::ptrdiff_t(index));
}

void Texture::makeRoomFor(size_t bytes) {
    while (deviceSizeBytes + bytes > kDeviceSizeByteLimit) {
        Texture* oldestOwner = nullptr;
        size_t oldestIndex = 0;
        for (Texture* t : liveTextures())
            for (size_t i = 0; i < t->deviceSizeCopies_.size(); ++i)
                if (!oldestOwner || t->deviceSizeCopies_[i].lastUsedFrame <
                                        oldestOwner->deviceSizeCopies_[oldestIndex].lastUsedFrame) {
                    oldestOwner = t;
                    oldestIndex = i;
                }
        if (!oldestOwner) return;
        oldestOwner->dropDeviceSizeCopy(oldestIndex);
    }
}

size_t Texture::deviceSizeCopyBytes() { return deviceSizeBytes; }

void Texture::releaseAllRendererCopies() {
    for (Texture* t : liveTextures()) {
        while (!t->deviceSizeCopies_.empty()) t->dropDeviceSizeCopy(t->deviceSizeCopies_.size() - 1);
        t->candidates_.clear();
        if (!t->rendererCopy_) continue;
        if (!t->surface_) t->surface_ = t->readBack(t->copyOwner_);
        SDL_DestroyTexture(t->rendererCopy_);
        t->rendererCopy_ = nullptr;
        t->copyOwner_ = nullptr;
    }
}

}  // namespace engine
