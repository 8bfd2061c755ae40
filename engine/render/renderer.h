#pragma once
// Draws textured and solid quads through SDL's renderer. The same code serves the window
// (accelerated renderer) and headless runs (software renderer over a surface in memory).
// Callers give quads in node space with the node-to-world transform; the renderer maps world
// (design units, y up) to frame pixels (y down).
//
// It skips work it can know is wasted: a one-colour picture is a filled rectangle; the frame is
// not cleared when its first draw covers it opaquely; a window's frame may redraw only the part
// that changed, from the draws noted while learning what changed; an upright picture drawn at one size
// frame after frame, or turned and still, is copied from a copy kept that way (see texture.h)
// rather than scaled or turned again; in a frame in memory, fills and upright pictures are
// drawn and other turned pictures filled by our own loops (see software_copy.h,
// software_quad.h), several times faster than the software renderer's, and through the cache
// where its fills write past it; what is left (turned fills, a frame drawn
// elsewhere) goes through SDL's triangles, cut into cells about as long as the quad is thick.
#include <cstddef>
#include <cstdint>
#include <vector>

#include <SDL_render.h>
#include <SDL_surface.h>

#include "engine/base/affine_transform.h"
#include "engine/base/geometry.h"


namespace engine {

class Texture;
struct DeviceSizeCopy;

// One draw as the renderer was asked for it, with the transform to frame pixels and the clip
// then in effect: to draw the same frame again, or another way. No texture for a solid
// rectangle; color is the tint or fill.
struct DrawCall {
    Texture* texture;
    Rect sourceRect;
    Rect rect;
    AffineTransform toPixels;
    Color4B color;
    bool flippedX, flippedY;
    // A scroll view's or layout's clip, in frame pixels.
    bool clipped = false;
    SDL_Rect clip{};
    // The picture's content stamp then (see texture.h).
    uint64_t textureStamp = 0;
};

class Renderer {
public:
    // Not owned: the render view keeps the SDL renderer and, for a software renderer, the
    // frame in memory it draws into (turned pictures are then drawn into it directly).
    explicit Renderer(SDL_Renderer* renderer, SDL_Surface* softwareFrame = nullptr)
        : renderer_(renderer), softwareFrame_(softwareFrame) {}

    void setWorldToPixels(const AffineTransform& transform) { worldToPixels_ = transform; }
    const AffineTransform& getWorldToPixels() const { return worldToPixels_; }
    SDL_Renderer* getSDLRenderer() const { return renderer_; }

    // Starts a frame on black and starts counting draws.
    void beginFrame();
    // Starts a frame that redraws only a part of the frame in memory (the rest keeps what the
    // last frame drew there): the part is cleared and every draw clipped to it. A frame drawn
    // elsewhere is redrawn whole.
    void beginFrame(const SDL_Rect& redrawn);
    // Ends the frame: after it the pixels are complete (to read, capture or present).
    void endFrame();
    void drawSolidRect(const Rect& rect, const AffineTransform& nodeToWorld, const Color4B& color);
    // sourceRect is in picture pixels from the top-left; rect is where it goes in node space.
    void drawTexture(Texture& texture, const Rect& sourceRect, const Rect& rect,
                     const AffineTransform& nodeToWorld, const Color4B& tint, bool flippedX,
                     bool flippedY);
    size_t getDrawCount() const { return drawCount_; }
    // In a partial redraw: whether a copy was made or dropped for a picture not drawn whole in
    // it, so that the picture now looks a little different from the part kept (see texture.h).
    bool copiesChangedOutsideDrawn() const { return copiesChangedOutside_; }
    // Notes every draw asked for in the log given (not owned), until set to null.
    void setDrawLog(std::vector<DrawCall>* log) { drawLog_ = log; }
    // With a log set, draws are only noted, not drawn: to learn what a frame would draw.
    void setRecordOnly(bool recordOnly) { recordOnly_ = recordOnly; }
    // Draws what a log noted, in order, each under the clip it was noted with: the frame those
    // draws made, without walking the scene again.
    void replay(const std::vector<DrawCall>& draws);

private:
    void drawMapped(Texture& texture, const Rect& sourceRect, const Rect& rect, const AffineTransform& toPixels,
                    const Color4B& tint, bool flippedX, bool flippedY);
    // Notes a draw in the log, with the clip in effect.
    void note(const DrawCall& draw);
    // After a draw looked its copy up: notes whether copies changed beyond the draw's own, drawn
    // whole (reach inside area).
    void noteCopyChange(size_t bytesBefore, const DeviceSizeCopy* copy, const SDL_Rect& reach, const SDL_Rect& area);
    void drawUpright(Texture& texture, const Rect& sourceRect, const Rect& rect,
                     const AffineTransform& toPixels, const Color4B& tint, bool flippedX, bool flippedY);
    // A turned picture from a copy kept turned at this size and angle, or drawn straight into
    // the software frame; false when neither can be done.
    bool drawTurnedPicture(Texture& texture, const Rect& sourceRect, const Rect& rect,
                           const AffineTransform& toPixels, const Color4B& tint, bool flippedX, bool flippedY);
    // A device-size copy kept as runs drawn one to one at where into the frame in memory; false
    // when there is no such frame or copy, or the tint colours it (the picture is drawn as if
    // it had no copy).
    bool drawCopyInMemory(const DeviceSizeCopy& copy, const SDL_Rect& where, const Color4B& tint);
    void fillRect(const Rect& rect, const AffineTransform& toPixels, const Color4B& color);
    // A turned quad as a grid of cells, textured (with coordinates u0..u1, v0..v1) or not.
    void drawTurned(SDL_Texture* sdlTexture, const Rect& rect, const AffineTransform& toPixels,
                    const Color4B& color, float u0, float v0, float u1, float v1);
    // The clear a frame starts with, done before the first draw unless that draw covers the
    // redrawn part of the frame with opaque pixels.
    void clearUnlessCovered(bool opaque, const SDL_FRect& where);
    // The part of the frame drawing reaches: all of it, or the clip a scroll view set.
    SDL_Rect drawnArea() const;
    // The part of the frame a draw shows in when the frame is drawn whole: in a partial redraw,
    // more than it is drawn in now.
    SDL_Rect visibleArea() const;


    SDL_Renderer* renderer_;
    SDL_Surface* softwareFrame_;
    // The frame in memory this frame draws into: the software frame, unless a render target is
    // set.
    SDL_Surface* frameInMemory_ = nullptr;
    // Kept between draws so that drawing allocates nothing once warmed up.
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    AffineTransform worldToPixels_;
    std::vector<DrawCall>* drawLog_ = nullptr;
    bool recordOnly_ = false;
    size_t drawCount_ = 0;
    uint64_t frame_ = 0;
    bool clearPending_ = false;
    int frameWidth_ = 0;
    int frameHeight_ = 0;
    // The part of the frame this frame redraws: all of it but in a partial redraw.
    SDL_Rect redrawn_{};
    bool partial_ = false;
    // While a partial redraw replays: the draw's own visible area, and whether the draw lies
    // outside the redrawn part, only asking for its copies.
    bool replaying_ = false;
    SDL_Rect visible_{};
    bool askOnly_ = false;
    bool copiesChangedOutside_ = false;
};

}  // namespace engine
