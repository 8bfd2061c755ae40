#pragma once
// Where frames go and how design units meet device pixels.
//
// The frame is the device screen in pixels (--screen). The design resolution is 640x960 units,
// origin bottom-left, y up, fitted to the frame by a policy: FIXED_WIDTH makes the 640 units
// fill the frame's width and lets the visible height follow the aspect ratio; FIXED_HEIGHT
// makes the 960 units fill the height and lets the visible width follow. The visible origin
// is always (0,0).
//
// Three kinds: headless (SDL's software renderer over a surface in memory), a desktop window
// (the same: each frame is drawn exactly as headless and then handed to the window's own
// renderer, shown scaled to fit the window with bars where the aspect ratios differ), and
// logic-only (no rendering at all).
#include <cstdint>
#include <memory>
#include <string>

#include <SDL_pixels.h>

#include "engine/app/run_options.h"
#include "engine/base/geometry.h"
#include "engine/render/frame_shrink.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Window;

namespace engine {

class Renderer;

enum class ResolutionPolicy { FIXED_WIDTH, FIXED_HEIGHT };

// Where a desktop window sits and how large it is, in window coordinates, as it was last shown
// in a window (a fullscreen window keeps the size it comes back to).
struct WindowPlacement {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool fullscreen = false;
};

class RenderView {
public:
    enum class Kind { WINDOW, HEADLESS, LOGIC_ONLY };

    // The desktop's view, named after the application: a window unless the run is headless;
    // the frame size is the run's screen. The window is placed at the rectangle's origin and
    // sized to show the whole frame on the monitor (the rectangle's size times zoom when that
    // fits). Null (logged) when no window can be opened.
    static std::unique_ptr<RenderView> createWithRect(const std::string& name, const Rect& rect,
                                                      float zoom, const RunOptions& run);
    static std::unique_ptr<RenderView> createHeadless(const std::string& name, Size frameSize);
    static std::unique_ptr<RenderView> createLogicOnly(const std::string& name, Size frameSize);
    ~RenderView();
    RenderView(const RenderView&) = delete;
    RenderView& operator=(const RenderView&) = delete;

    Kind getKind() const { return kind_; }
    const std::string& getName() const { return name_; }

    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    // After the policy: the design size actually shown, the same as the visible size.
    Size getVisibleSize() const { return visibleSize_; }
    Vec2 getVisibleOrigin() const { return Vec2(); }
    Size getFrameSize() const { return frameSize_; }
    // Device pixels per design unit.
    float getScale() const { return scale_; }

    // Null in logic-only mode.
    Renderer* getRenderer() const { return renderer_.get(); }

    // Borderless fullscreen at the desktop's own resolution, or back to the window. The frame
    // stays letterboxed either way. Nothing happens without a window.
    void setFullscreen(bool fullscreen);
    bool isFullscreen() const;
    // The window's placement now; all zero without a window.
    WindowPlacement getPlacement() const;
    // Puts the window where a placement says, as far as a display shows it: a size that does
    // not fit the display it lands on is shrunk to fit, a position off every display is left
    // to the window manager.
    void setPlacement(const WindowPlacement& placement);

    // Shows the frame just drawn (window) or does nothing (headless). Given the part of the frame
    // that changed since the last frame shown, only that part is handed to the window again.
    void present(const SDL_Rect* changed = nullptr);
    // The frame just drawn, at frame size, in a 32-bit SDL pixel format; the caller frees it.
    // Null without rendering.
    SDL_Surface* readPixels(uint32_t format = SDL_PIXELFORMAT_ARGB8888) const;
    // Copies the frame just drawn, as it is, into an ARGB8888 surface of the frame's size: a
    // plain copy of the rows, without the conversion and the allocation readPixels makes.
    // False without rendering or when the surface does not fit.
    bool copyFrame(SDL_Surface& into) const;

    // A point of the frame in pixels (y down) in design units.
    Vec2 framePixelToDesign(Vec2 pixel) const;
    // A point of the window in window coordinates (mouse, y down) in design units.
    Vec2 windowPointToDesign(Vec2 point) const;
    // A touch position normalised to the window (0..1, y down) in design units.
    Vec2 normalisedWindowPointToDesign(Vec2 point) const;

private:
    RenderView(const std::string& name, Kind kind, Size frameSize);
    bool openWindow(const Rect& rect, float zoom);
    bool openHeadless();
    void updateScale();
    // Remembers the windowed size and position while not fullscreen.
    void keepWindowedPlacement();
    // The part of the window the frame is shown in, letterboxed.
    Rect frameInWindow() const;
    // The frame shrunk to a window smaller than it, the part given shrunk again (all of it when
    // the size is new); null (logged) when that fails.
    const SDL_Surface* shrunkFrame(int width, int height, SDL_Rect& part);
    // Makes the shown texture this size, widening the part to hand over to all of a new one;
    // false (logged) when it cannot.
    bool shownTexture(int width, int height, SDL_Rect& part);

    std::string name_;
    Kind kind_;
    Size frameSize_;
    Size designSize_{640, 960};
    ResolutionPolicy policy_ = ResolutionPolicy::FIXED_WIDTH;
    Size visibleSize_{640, 960};
    float scale_ = 1;
    SDL_Window* window_ = nullptr;
    WindowPlacement windowed_;
    SDL_Surface* surface_ = nullptr;
    // Draws the frame: SDL's software renderer over surface_, in a window as headless.
    SDL_Renderer* sdlRenderer_ = nullptr;
    // A window's own renderer, and the texture each finished frame is handed to for showing, at
    // the frame's size or, when the window is smaller, at the size shown (shrunkFrame_).
    SDL_Renderer* windowRenderer_ = nullptr;
    // The window's renderer draws into the window's own pixels, which keep what was shown last
    // (a graphics card's renderer starts each frame anew), and where in the window it was.
    bool windowKeepsPicture_ = false;
    SDL_Rect shownWhere_{};
    SDL_Texture* shownFrame_ = nullptr;
    SDL_Surface* shrunkFrame_ = nullptr;
    FrameShrink shrink_;
    std::unique_ptr<Renderer> renderer_;
};

}  // namespace engine
