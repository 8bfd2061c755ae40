#include "engine/app/render_view.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "engine/base/log.h"
#include "engine/device/device.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"

namespace engine {

namespace {

// Whether an OpenGL renderer's driver draws with the processor rather than a graphics card: the
// software rasterisers name themselves so.
bool rasterisesOnProcessor(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0 || std::strncmp(info.name, "opengl", 6) != 0) return false;
    using GetString = const unsigned char* (*)(unsigned);
    constexpr unsigned kGlRenderer = 0x1F01;
    const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
    if (!name) return false;
    const std::string driver(reinterpret_cast<const char*>(name));
    for (const char* software : {"llvmpipe", "softpipe", "Software Rasterizer"})
        if (driver.find(software) != std::string::npos) return true;
    return false;
}

}  // namespace

RenderView::RenderView(const std::string& name, Kind kind, Size frameSize)
    : name_(name), kind_(kind), frameSize_(frameSize) {
    updateScale();
}

RenderView::~RenderView() {
    // Pictures keep copies made by this renderer; they must go before it does.
    Texture::releaseAllRendererCopies();
    renderer_.reset();
    if (shownFrame_) SDL_DestroyTexture(shownFrame_);
    if (shrunkFrame_) SDL_FreeSurface(shrunkFrame_);
    if (windowRenderer_) SDL_DestroyRenderer(windowRenderer_);
    if (sdlRenderer_) SDL_DestroyRenderer(sdlRenderer_);
    if (surface_) SDL_FreeSurface(surface_);
    if (window_) {
        Device::setWindow(nullptr);
        SDL_DestroyWindow(window_);
    }
}

std::unique_ptr<RenderView> RenderView::createWithRect(const std::string& name, const Rect& rect,
                                                       float zoom, const RunOptions& run) {
    if (run.headless) return createHeadless(name, run.screen);
    std::unique_ptr<RenderView> view(new RenderView(name, Kind::WINDOW, run.screen));
    if (!view->openWindow(rect, zoom)) return nullptr;
    return view;
}

std::unique_ptr<RenderView> RenderView::createHeadless(const std::string& name, Size frameSize) {
    std::unique_ptr<RenderView> view(new RenderView(name, Kind::HEADLESS, frameSize));
    if (!view->openHeadless()) return nullptr;
    return view;
}

std::unique_ptr<RenderView> RenderView::createLogicOnly(const std::string& name, Size frameSize) {
    return std::unique_ptr<RenderView>(new RenderView(name, Kind::LOGIC_ONLY, frameSize));
}

bool RenderView::openHeadless() {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, int(frameSize_.width), int(frameSize_.height), 32,
                                              SDL_PIXELFORMAT_ARGB8888);
    if (surface_) sdlRenderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (!sdlRenderer_) {
        log("RenderView: cannot make a %gx%g frame in memory: %s", frameSize_.width,
            frameSize_.height, SDL_GetError());
        return false;
    }
    renderer_ = std::make_unique<Renderer>(sdlRenderer_, surface_);
    updateScale();
    return true;
}

bool RenderView::openWindow(const Rect& rect, float zoom) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        log("RenderView: no display: %s", SDL_GetError());
        return false;
    }
    // Mouse and touch each arrive as themselves; no synthetic copies of one as the other.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_Rect usable{0, 0, 1280, 1024};
    SDL_GetDisplayUsableBounds(0, &usable);
    // The frame's aspect ratio, as large as the asked size and the monitor (less a margin for
    // the window's decorations) allow.
    const float wanted = std::max(rect.size.width, rect.size.height) * zoom;
    const float fit = std::min({usable.w * 0.95f / frameSize_.width,
                                usable.h * 0.9f / frameSize_.height,
                                wanted / std::max(frameSize_.width, frameSize_.height)});
    const int width = std::max(1, int(std::lround(frameSize_.width * fit)));
    const int height = std::max(1, int(std::lround(frameSize_.height * fit)));
    window_ = SDL_CreateWindow(name_.c_str(), usable.x + int(rect.origin.x),
                               usable.y + int(rect.origin.y), width, height,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    // Presents wait for the display's refresh where it offers that; the loop paces itself too.
    if (window_)
        windowRenderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (window_ && !windowRenderer_) windowRenderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
    if (windowRenderer_ && rasterisesOnProcessor(windowRenderer_)) {
        // Such a driver only copies the frame on, spread over a thread per core at several times
        // the cost of putting it into the window's own pixels.
        log("RenderView: the display's OpenGL draws on the processor; frames go to the window as pixels");
        SDL_DestroyRenderer(windowRenderer_);
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        windowRenderer_ = nullptr;
    }
    if (window_ && !windowRenderer_) {
        windowRenderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
        windowKeepsPicture_ = windowRenderer_ != nullptr;
    }
    if (!windowRenderer_ || !openHeadless()) {
        log("RenderView: cannot open the window: %s", SDL_GetError());
        return false;
    }
    keepWindowedPlacement();
    // Message boxes open over the game's window.
    Device::setWindow(window_);
    return true;
}

void RenderView::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
    designSize_ = Size(width, height);
    policy_ = policy;
    updateScale();
}

void RenderView::updateScale() {
    // The visible side is multiplied before dividing: 1536x2048 on 960 units high must give
    // 720 wide, not 719.99994.
    if (policy_ == ResolutionPolicy::FIXED_WIDTH) {
        scale_ = frameSize_.width / designSize_.width;
        visibleSize_ = Size(designSize_.width, frameSize_.height * designSize_.width / frameSize_.width);
    } else {
        scale_ = frameSize_.height / designSize_.height;
        visibleSize_ = Size(frameSize_.width * designSize_.height / frameSize_.height, designSize_.height);
    }
    if (renderer_) {
        // Design units, y up, to frame pixels, y down.
        AffineTransform toPixels;
        toPixels.a = scale_;
        toPixels.d = -scale_;
        toPixels.ty = frameSize_.height;
        renderer_->setWorldToPixels(toPixels);
    }
}

bool RenderView::isFullscreen() const {
    return window_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
}

void RenderView::keepWindowedPlacement() {
    if (!window_ || isFullscreen()) return;
    SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
    SDL_GetWindowSize(window_, &windowed_.width, &windowed_.height);
}

void RenderView::setFullscreen(bool fullscreen) {
    if (!window_ || fullscreen == isFullscreen()) return;
    keepWindowedPlacement();
    if (SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        log("RenderView: cannot %s fullscreen: %s", fullscreen ? "enter" : "leave", SDL_GetError());
        return;
    }
    if (!fullscreen) {
        SDL_SetWindowSize(window_, windowed_.width, windowed_.height);
        SDL_SetWindowPosition(window_, windowed_.x, windowed_.y);
    }
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    log("RenderView: %s, %dx%d", fullscreen ? "fullscreen" : "windowed", w, h);
}

WindowPlacement RenderView::getPlacement() const {
    if (!window_) return {};
    WindowPlacement placement = windowed_;
    if (!isFullscreen()) {
        SDL_GetWindowPosition(window_, &placement.x, &placement.y);
        SDL_GetWindowSize(window_, &placement.width, &placement.height);
    }
    placement.fullscreen = isFullscreen();
    return placement;
}

void RenderView::setPlacement(const WindowPlacement& placement) {
    if (!window_ || placement.width <= 0 || placement.height <= 0) return;
    const SDL_Rect wanted{placement.x, placement.y, placement.width, placement.height};
    const int display = SDL_GetRectDisplayIndex(&wanted);
    SDL_Rect usable{0, 0, placement.width, placement.height};
    if (display >= 0) SDL_GetDisplayUsableBounds(display, &usable);
    SDL_SetWindowSize(window_, std::min(placement.width, usable.w), std::min(placement.height, usable.h));
    SDL_Point corner{placement.x, placement.y};
    if (display >= 0 && SDL_PointInRect(&corner, &usable)) SDL_SetWindowPosition(window_, placement.x, placement.y);
    keepWindowedPlacement();
    setFullscreen(placement.fullscreen);
}

void RenderView::present(const SDL_Rect* changed) {
    if (kind_ != Kind::WINDOW) return;
    const Rect shown = frameInWindow();
    const SDL_Rect where{int(std::lround(shown.origin.x)), int(std::lround(shown.origin.y)),
                         int(std::lround(shown.size.width)), int(std::lround(shown.size.height))};
    // A window smaller than the frame (the usual case: a phone's frame on a desktop) is sent
    // the frame already shrunk to it, a quarter of the pixels or fewer to hand over and a copy
    // pixel for pixel to show, instead of the whole frame for the window's renderer to shrink.
    const bool shrink = where.w > 0 && where.h > 0 && where.w < surface_->w && where.h < surface_->h;
    const SDL_Rect wholeFrame{0, 0, surface_->w, surface_->h};
    SDL_Rect part = changed ? *changed : wholeFrame;
    if (shrink) part = FrameShrink::reachInTarget(part, surface_->w, surface_->h, where.w, where.h);
    const SDL_Surface* shownPixels = shrink ? shrunkFrame(where.w, where.h, part) : surface_;
    if (!shownPixels) return;
    const SDL_Rect wholeShown{0, 0, shownPixels->w, shownPixels->h};
    // A new texture holds nothing yet: all of it is handed over.
    if (!shownTexture(shownPixels->w, shownPixels->h, part)) return;
    if (SDL_IntersectRect(&part, &wholeShown, &part))
        SDL_UpdateTexture(shownFrame_, &part,
                          static_cast<const uint8_t*>(shownPixels->pixels) + part.y * shownPixels->pitch + part.x * 4,
                          shownPixels->pitch);
    // A window drawn by the processor keeps what it showed: a frame copied one to one needs only
    // its changed part copied again, over the same place, the bars as they were.
    const bool keepsPicture = shrink && windowKeepsPicture_ && SDL_RectEquals(&where, &shownWhere_) && changed;
    if (keepsPicture) {
        if (!SDL_RectEmpty(&part)) {
            const SDL_Rect to{where.x + part.x, where.y + part.y, part.w, part.h};
            SDL_RenderCopy(windowRenderer_, shownFrame_, &part, &to);
        }
    } else {
        SDL_SetRenderDrawColor(windowRenderer_, 0, 0, 0, 255);
        SDL_RenderClear(windowRenderer_);
        SDL_RenderCopy(windowRenderer_, shownFrame_, nullptr, &where);
    }
    shownWhere_ = where;
    SDL_RenderPresent(windowRenderer_);
}

const SDL_Surface* RenderView::shrunkFrame(int width, int height, SDL_Rect& part) {
    if (shrunkFrame_ && (shrunkFrame_->w != width || shrunkFrame_->h != height)) {
        SDL_FreeSurface(shrunkFrame_);
        shrunkFrame_ = nullptr;
    }
    if (!shrunkFrame_) {
        shrunkFrame_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
        if (!shrunkFrame_) {
            log("RenderView: cannot shrink the frame to the window: %s", SDL_GetError());
            return nullptr;
        }
        part = {0, 0, width, height};
    }
    shrink_.resize(*surface_, *shrunkFrame_, part);
    return shrunkFrame_;
}

bool RenderView::shownTexture(int width, int height, SDL_Rect& part) {
    int textureWidth = 0, textureHeight = 0;
    if (shownFrame_ && SDL_QueryTexture(shownFrame_, nullptr, nullptr, &textureWidth, &textureHeight) == 0 &&
        textureWidth == width && textureHeight == height)
        return true;
    part = {0, 0, width, height};
    if (shownFrame_) SDL_DestroyTexture(shownFrame_);
    shownFrame_ = SDL_CreateTexture(windowRenderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, width, height);
    if (!shownFrame_) {
        log("RenderView: cannot show a %dx%d frame: %s", width, height, SDL_GetError());
        return false;
    }
    // A frame larger than the window has been shrunk already; a smaller one is enlarged smoothly.
    SDL_SetTextureScaleMode(shownFrame_, SDL_ScaleModeLinear);
    // The frame is opaque: copied, not blended over the bars' black.
    SDL_SetTextureBlendMode(shownFrame_, SDL_BLENDMODE_NONE);
    return true;
}

SDL_Surface* RenderView::readPixels(uint32_t format) const {
    if (!sdlRenderer_) return nullptr;
    SDL_Surface* pixels =
        SDL_CreateRGBSurfaceWithFormat(0, int(frameSize_.width), int(frameSize_.height), 32, format);
    if (!pixels) return nullptr;
    if (SDL_RenderReadPixels(sdlRenderer_, nullptr, format, pixels->pixels,
                             pixels->pitch) != 0) {
        log("RenderView: cannot read the frame: %s", SDL_GetError());
        SDL_FreeSurface(pixels);
        return nullptr;
    }
    return pixels;
}

bool RenderView::copyFrame(SDL_Surface& into) const {
    if (!sdlRenderer_ || into.w != surface_->w || into.h != surface_->h ||
        into.format->format != surface_->format->format)
        return false;
    // Draws the renderer still has queued go into the frame first.
    SDL_RenderFlush(sdlRenderer_);
    const auto* from = static_cast<const uint8_t*>(surface_->pixels);
    auto* to = static_cast<uint8_t*>(into.pixels);
    const size_t rowBytes = size_t(surface_->w) * 4;
    for (int y = 0; y < surface_->h; ++y) std::memcpy(to + y * into.pitch, from + y * surface_->pitch, rowBytes);
    return true;
}

Rect RenderView::frameInWindow() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(windowRenderer_, &w, &h);
    const float fit = std::min(w / frameSize_.width, h / frameSize_.height);
    const float shownW = frameSize_.width * fit, shownH = frameSize_.height * fit;
    return Rect((w - shownW) / 2, (h - shownH) / 2, shownW, shownH);
}

Vec2 RenderView::framePixelToDesign(Vec2 pixel) const {
    return Vec2(pixel.x / scale_, (frameSize_.height - pixel.y) / scale_);
}

Vec2 RenderView::windowPointToDesign(Vec2 point) const {
    if (!window_) return framePixelToDesign(point);
    // Window coordinates may differ from renderer pixels on high-density screens.
    int windowW = 1, windowH = 1, outputW = 1, outputH = 1;
    SDL_GetWindowSize(window_, &windowW, &windowH);
    SDL_GetRendererOutputSize(windowRenderer_, &outputW, &outputH);
    const Vec2 output(point.x * outputW / windowW, point.y * outputH / windowH);
    const Rect shown = frameInWindow();
    const Vec2 pixel((output.x - shown.origin.x) * frameSize_.width / shown.size.width,
                     (output.y - shown.origin.y) * frameSize_.height / shown.size.height);
    return framePixelToDesign(pixel);
}

Vec2 RenderView::normalisedWindowPointToDesign(Vec2 point) const {
    int windowW = 1, windowH = 1;
    if (window_) SDL_GetWindowSize(window_, &windowW, &windowH);
    return windowPointToDesign(Vec2(point.x * windowW, point.y * windowH));
}

}  // namespace engine
