#include "engine/render/renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/render/software_copy.h"
#include "engine/render/software_quad.h"
#include "engine/render/texture.h"

namespace engine {

namespace {
// Below this a transform's shear terms are taken as zero: the quad is an upright rectangle.
constexpr float kAxisTolerance = 1e-5f;
// The software renderer's triangle filler fails (reads out of bounds) on large textured
// triangles; turned quads are cut into cells no longer than this on screen, well inside what it
// handles.
constexpr float kLargestCell = 256;
// Cells are cut about as long as the quad is thick, but not below this: a hairline would
// otherwise become hundreds of triangles.
constexpr float kSmallestCell = 16;

bool isUpright(const AffineTransform& t) {
    return std::fabs(t.b) < kAxisTolerance && std::fabs(t.c) < kAxisTolerance;
}

// The screen rectangle of an upright quad, and whether the transform mirrors it.
SDL_FRect uprightRect(const AffineTransform& toPixels, const Rect& rect) {
    const Vec2 a = toPixels.apply(rect.origin);
    const Vec2 b = toPixels.apply({rect.origin.x + rect.size.width, rect.origin.y + rect.size.height});
    return {std::fmin(a.x, b.x), std::fmin(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
}

// The pixels the software renderer fills for a float rectangle: it truncates each figure.
SDL_Rect filledPixels(const SDL_FRect& where) {
    return {int(where.x), int(where.y), int(where.w), int(where.h)};
}

uint8_t modulate(uint8_t value, uint8_t by) { return uint8_t(value * by / 255); }

// The part of the picture a source rectangle names, in whole pixels inside the picture.
SDL_Rect pictureRegion(const Texture& texture, const Rect& sourceRect) {
    SDL_Rect source{int(std::lround(sourceRect.origin.x)), int(std::lround(sourceRect.origin.y)),
                    int(std::lround(sourceRect.size.width)), int(std::lround(sourceRect.size.height))};
    source.w = std::min(source.w, texture.getPixelsWide() - source.x);
    source.h = std::min(source.h, texture.getPixelsHigh() - source.y);
    return source;
}

// Calls read with the pixels of a streaming ARGB8888 texture of the software renderer, which
// can be locked in place at no cost; false for any other texture.
template <class Read>
bool readInPlace(SDL_Texture* texture, Read&& read) {
    Uint32 format = 0;
    int access = 0;
    if (SDL_QueryTexture(texture, &format, &access, nullptr, nullptr) != 0 ||
        access != SDL_TEXTUREACCESS_STREAMING || format != SDL_PIXELFORMAT_ARGB8888)
        return false;
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(texture, nullptr, &pixels, &pitch) != 0) return false;
    read(PixelRows{pixels, pitch});
    SDL_UnlockTexture(texture);
    return true;
}

void setModulation(SDL_Texture* texture, const Color4B& tint, bool blend) {
    SDL_SetTextureBlendMode(texture, blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(texture, tint.a);
}
}  // namespace

void Renderer::beginFrame() {
    ++frame_;
    drawCount_ = 0;
    clearPending_ = true;
    partial_ = false;
    copiesChangedOutside_ = false;
    if (SDL_Texture* target = SDL_GetRenderTarget(renderer_)) {
        frameInMemory_ = nullptr;
        SDL_QueryTexture(target, nullptr, nullptr, &frameWidth_, &frameHeight_);
    } else {
        frameInMemory_ = softwareFrame_;
        SDL_GetRendererOutputSize(renderer_, &frameWidth_, &frameHeight_);
    }
    redrawn_ = {0, 0, frameWidth_, frameHeight_};
}

void Renderer::beginFrame(const SDL_Rect& redrawn) {
    beginFrame();
    // SDL's clear ignores the clip: a frame drawn elsewhere cannot keep a part.
    if (!frameInMemory_) return;
    const SDL_Rect frame = redrawn_;
    partial_ = true;
    // A part wholly outside the frame redraws nothing.
    if (!SDL_IntersectRect(&frame, &redrawn, &redrawn_)) redrawn_ = {0, 0, 0, 0};
}

SDL_Rect Renderer::drawnArea() const {
    const SDL_Rect frame{0, 0, frameWidth_, frameHeight_};
    if (!SDL_RenderIsClipEnabled(renderer_)) return frame;
    SDL_Rect clip{}, area{};
    SDL_RenderGetClipRect(renderer_, &clip);
    return SDL_IntersectRect(&frame, &clip, &area) ? area : SDL_Rect{0, 0, 0, 0};
}

void Renderer::note(const DrawCall& draw) {
    drawLog_->push_back(draw);
    DrawCall& noted = drawLog_->back();
    if (noted.texture) noted.textureStamp = noted.texture->contentStamp();
    noted.clipped = SDL_RenderIsClipEnabled(renderer_) == SDL_TRUE;
    if (noted.clipped) SDL_RenderGetClipRect(renderer_, &noted.clip);
}

void Renderer::replay(const std::vector<DrawCall>& draws) {
    // Partial: every draw inside the redrawn part too; nothing of a draw outside it is drawn, but
    // it still asks for the copies it is drawn from, so that the same copies are made, at the
    // same frames, as when every frame is drawn whole.
    SDL_Rect clipSet{};
    bool clipIsSet = false;
    const SDL_Rect frame{0, 0, frameWidth_, frameHeight_};
    replaying_ = partial_;
    for (const DrawCall& draw : draws) {
        SDL_Rect clip = draw.clip;
        bool clipped = draw.clipped;
        if (partial_) {
            visible_ = frame;
            if (clipped && !SDL_IntersectRect(&draw.clip, &frame, &visible_)) visible_ = {0, 0, 0, 0};
            askOnly_ = !SDL_IntersectRect(&visible_, &redrawn_, &clip);
            clipped = true;
        }
        if (!askOnly_ && (clipped != clipIsSet || (clipped && !SDL_RectEquals(&clip, &clipSet)))) {
            SDL_RenderSetClipRect(renderer_, clipped ? &clip : nullptr);
            clipSet = clip;
            clipIsSet = clipped;
        }
        if (draw.texture)
            drawMapped(*draw.texture, draw.sourceRect, draw.rect, draw.toPixels, draw.color, draw.flippedX, draw.flippedY);
        else if (draw.color.a != 0 && !askOnly_)
            fillRect(draw.rect, draw.toPixels, draw.color);
        askOnly_ = false;
    }
    if (clipIsSet) SDL_RenderSetClipRect(renderer_, nullptr);
    replaying_ = false;
}

SDL_Rect Renderer::visibleArea() const { return replaying_ ? visible_ : drawnArea(); }

void Renderer::noteCopyChange(size_t bytesBefore, const DeviceSizeCopy* copy, const SDL_Rect& reach,
                              const SDL_Rect& area) {
    const size_t bytesAfter = Texture::deviceSizeCopyBytes();
    if (!partial_ || bytesAfter == bytesBefore) return;
    // Only this draw's own copy was made, and the draw is drawn whole now: nothing else changes.
    SDL_Rect inside{};
    const bool drawnWhole = !askOnly_ && SDL_IntersectRect(&reach, &area, &inside) && SDL_RectEquals(&inside, &reach);
    if (copy && bytesAfter - bytesBefore == copy->bytes && drawnWhole) return;
    copiesChangedOutside_ = true;
}

void Renderer::endFrame() { clearUnlessCovered(false, {}); }

void Renderer::clearUnlessCovered(bool opaque, const SDL_FRect& where) {
    if (!clearPending_ || askOnly_) return;
    clearPending_ = false;
    const SDL_Rect pixels = filledPixels(where);
    const SDL_Rect area = drawnArea();
    const auto covers = [this](const SDL_Rect& rect) {
        return rect.x <= redrawn_.x && rect.y <= redrawn_.y && rect.x + rect.w >= redrawn_.x + redrawn_.w &&
               rect.y + rect.h >= redrawn_.y + redrawn_.h;
    };
    // A draw clipped short of the redrawn part does not cover it, however large.
    if (opaque && covers(pixels) && covers(area)) return;
    if (frameInMemory_) {
        // Through the cache, as fills are (see fillRect).
        SDL_RenderFlush(renderer_);
        fillUprightRect(frameInMemory_, redrawn_, redrawn_, 0xff000000);
        return;
    }
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
}

void Renderer::drawSolidRect(const Rect& rect, const AffineTransform& nodeToWorld,
                             const Color4B& color) {
    if (color.a == 0) return;
    if (drawLog_) {
        note({nullptr, {}, rect, worldToPixels_ * nodeToWorld, color, false, false});
        if (recordOnly_) return;
    }
    fillRect(rect, worldToPixels_ * nodeToWorld, color);
}

void Renderer::fillRect(const Rect& rect, const AffineTransform& toPixels, const Color4B& color) {
    ++drawCount_;
    if (isUpright(toPixels)) {
        const SDL_FRect where = uprightRect(toPixels, rect);
        clearUnlessCovered(color.a == 255, where);
        if (frameInMemory_) {
            // Our own fill and blend. The software renderer's fill writes past the cache, so
            // every draw after it reads the frame back from memory (the frame cost over twice
            // as much); its blended fill is also several times slower.
            SDL_RenderFlush(renderer_);
            fillUprightRect(frameInMemory_, drawnArea(), filledPixels(where),
                            uint32_t(color.a) << 24 | uint32_t(color.r) << 16 | uint32_t(color.g) << 8 | color.b);
            return;
        }
        SDL_SetRenderDrawBlendMode(renderer_, color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
        SDL_RenderFillRectF(renderer_, &where);
        return;
    }
    clearUnlessCovered(false, {});
    drawTurned(nullptr, rect, toPixels, color, 0, 0, 0, 0);
}

void Renderer::drawTexture(Texture& texture, const Rect& sourceRect, const Rect& rect,
                           const AffineTransform& nodeToWorld, const Color4B& tint, bool flippedX,
                           bool flippedY) {
    if (tint.a == 0 || texture.getPixelsWide() == 0 || texture.getPixelsHigh() == 0) return;
    const AffineTransform toPixels = worldToPixels_ * nodeToWorld;
    if (drawLog_) {
        note({&texture, sourceRect, rect, toPixels, tint, flippedX, flippedY});
        if (recordOnly_) return;
    }
    drawMapped(texture, sourceRect, rect, toPixels, tint, flippedX, flippedY);
}

void Renderer::drawMapped(Texture& texture, const Rect& sourceRect, const Rect& rect, const AffineTransform& toPixels,
                          const Color4B& tint, bool flippedX, bool flippedY) {
    if (const auto& uniform = texture.getUniformColor()) {
        if (askOnly_) return;
        // Stretching one colour over the quad is filling it with that colour.
        const Color4B color{modulate(uniform->r, tint.r), modulate(uniform->g, tint.g),
                            modulate(uniform->b, tint.b), modulate(uniform->a, tint.a)};
        if (color.a != 0) fillRect(rect, toPixels, color);
        return;
    }
    ++drawCount_;
    if (isUpright(toPixels)) {
        drawUpright(texture, sourceRect, rect, toPixels, tint, flippedX, flippedY);
        return;
    }
    clearUnlessCovered(false, {});
    if (drawTurnedPicture(texture, sourceRect, rect, toPixels, tint, flippedX, flippedY) || askOnly_) return;
    SDL_Texture* sdlTexture = texture.textureFor(renderer_);
    if (!sdlTexture) return;
    // Blending an opaque picture at full opacity changes nothing but costs several times more.
    SDL_SetTextureBlendMode(sdlTexture, texture.isOpaque() && tint.a == 255 ? SDL_BLENDMODE_NONE
                                                                           : SDL_BLENDMODE_BLEND);
    // Here the tint rides on the vertices; a modulation left by an upright draw would add to it.
    SDL_SetTextureColorMod(sdlTexture, 255, 255, 255);
    SDL_SetTextureAlphaMod(sdlTexture, 255);
    // Texture coordinates: v grows downwards in the picture, y grows upwards in node space.
    float u0 = sourceRect.origin.x / texture.getPixelsWide();
    float u1 = (sourceRect.origin.x + sourceRect.size.width) / texture.getPixelsWide();
    float v0 = sourceRect.origin.y / texture.getPixelsHigh();
    float v1 = (sourceRect.origin.y + sourceRect.size.height) / texture.getPixelsHigh();
    if (flippedX) std::swap(u0, u1);
    if (flippedY) std::swap(v0, v1);
    drawTurned(sdlTexture, rect, toPixels, tint, u0, v0, u1, v1);
}

void Renderer::drawTurned(SDL_Texture* sdlTexture, const Rect& rect, const AffineTransform& toPixels,
                          const Color4B& color, float u0, float v0, float u1, float v1) {
    const float screenWidth = std::hypot(toPixels.a, toPixels.b) * rect.size.width;
    const float screenHeight = std::hypot(toPixels.c, toPixels.d) * rect.size.height;
    // A long thin quad turned a little has a bounding box many times its area; cells about as
    // long as the quad is thick keep each triangle's box close to the triangle.
    const float cell = std::clamp(std::min(screenWidth, screenHeight), kSmallestCell, kLargestCell);
    const int columns = std::max(1, int(std::ceil(screenWidth / cell)));
    const int rows = std::max(1, int(std::ceil(screenHeight / cell)));
    const SDL_Color vertexColor{color.r, color.g, color.b, color.a};
    if (!sdlTexture)
        SDL_SetRenderDrawBlendMode(renderer_, color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    // A grid of (columns + 1) x (rows + 1) vertices from the top-left.
    vertices_.clear();
    indices_.clear();
    for (int r = 0; r <= rows; ++r) {
        const float fy = float(r) / rows;
        for (int c = 0; c <= columns; ++c) {
            const float fx = float(c) / columns;
            const Vec2 p = toPixels.apply(
                {rect.origin.x + fx * rect.size.width, rect.origin.y + (1 - fy) * rect.size.height});
            vertices_.push_back({{p.x, p.y}, vertexColor, {u0 + (u1 - u0) * fx, v0 + (v1 - v0) * fy}});
        }
    }
    // Each cell is four triangles around its centre, never two: the renderer draws a pair of
    // triangles that make an upright rectangle on screen as a plain copy, dropping the turn
    // of the texture coordinates (a quarter-turned picture would come out unturned). Four also
    // halve each triangle's bounding box.
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            const int topLeft = r * (columns + 1) + c, bottomLeft = topLeft + columns + 1;
            const int centre = int(vertices_.size());
            const SDL_Vertex& a = vertices_[size_t(topLeft)];
            const SDL_Vertex& d = vertices_[size_t(bottomLeft + 1)];
            vertices_.push_back({{(a.position.x + d.position.x) / 2, (a.position.y + d.position.y) / 2},
                                 a.color,
                                 {(a.tex_coord.x + d.tex_coord.x) / 2, (a.tex_coord.y + d.tex_coord.y) / 2}});
            for (int i : {topLeft, topLeft + 1, centre, topLeft + 1, bottomLeft + 1, centre,
                          bottomLeft + 1, bottomLeft, centre, bottomLeft, topLeft, centre})
                indices_.push_back(i);
        }
    }
    SDL_RenderGeometry(renderer_, sdlTexture, vertices_.data(), int(vertices_.size()),
                       indices_.data(), int(indices_.size()));
}

bool Renderer::drawTurnedPicture(Texture& texture, const Rect& sourceRect, const Rect& rect,
                                 const AffineTransform& toPixels, const Color4B& tint, bool flippedX,
                                 bool flippedY) {
    const SDL_Rect source = pictureRegion(texture, sourceRect);
    if (source.w <= 0 || source.h <= 0) return false;
    // Where the picture's corners land: (fu, fv) from its top-left, as fractions of its size.
    const auto corner = [&](float fu, float fv) {
        return toPixels.apply({rect.origin.x + (flippedX ? 1 - fu : fu) * rect.size.width,
                               rect.origin.y + (flippedY ? fv : 1 - fv) * rect.size.height});
    };
    const Vec2 topLeft = corner(0, 0), topRight = corner(1, 0), bottomLeft = corner(0, 1), bottomRight = corner(1, 1);
    const PictureMapping onFrame{(topRight.x - topLeft.x) / float(source.w), (topRight.y - topLeft.y) / float(source.w),
                                 (bottomLeft.x - topLeft.x) / float(source.h), (bottomLeft.y - topLeft.y) / float(source.h),
                                 topLeft.x, topLeft.y};
    const int left = int(std::floor(std::min({topLeft.x, topRight.x, bottomLeft.x, bottomRight.x})));
    const int top = int(std::floor(std::min({topLeft.y, topRight.y, bottomLeft.y, bottomRight.y})));
    const int right = int(std::ceil(std::max({topLeft.x, topRight.x, bottomLeft.x, bottomRight.x})));
    const int bottom = int(std::ceil(std::max({topLeft.y, topRight.y, bottomLeft.y, bottomRight.y})));
    if (right <= left || bottom <= top) return false;
    DeviceSizeKey key{source, right - left, bottom - top};
    key.a = onFrame.a;
    key.b = onFrame.b;
    key.c = onFrame.c;
    key.d = onFrame.d;
    key.x = onFrame.x - float(left);
    key.y = onFrame.y - float(top);
    const SDL_Rect where{left, top, key.width, key.height};
    const SDL_Rect visible = visibleArea();
    // Nothing of it shows, nor of the smooth edge drawn a picture pixel beyond it: no copy is
    // worth making.
    const int fringe = 1 + int(std::ceil(std::max(std::hypot(onFrame.a, onFrame.b), std::hypot(onFrame.c, onFrame.d))));
    const SDL_Rect reach{left - fringe, top - fringe, key.width + 2 * fringe, key.height + 2 * fringe};
    if (!SDL_HasIntersection(&reach, &visible)) return true;
    const size_t copyBytes = Texture::deviceSizeCopyBytes();
    const DeviceSizeCopy* copy = texture.deviceSizeCopyFor(renderer_, key, frame_);
    const SDL_Rect area = drawnArea();
    noteCopyChange(copyBytes, copy, reach, area);
    if (askOnly_ || !SDL_HasIntersection(&reach, &area)) return true;
    if (copy) {
        if (drawCopyInMemory(*copy, where, tint)) return true;
        if (copy->texture) {
            // The copy's corners are transparent, so it is always blended.
            setModulation(copy->texture, tint, true);
            SDL_RenderCopy(renderer_, copy->texture, nullptr, &where);
            return true;
        }
    }
    if (!frameInMemory_) return false;
    // What the renderer has queued goes into the frame first.
    SDL_RenderFlush(renderer_);
    return texture.readPixels(renderer_, [&](const SDL_Surface& pixels) {
        engine::drawTurnedPicture(frameInMemory_, drawnArea(), &pixels, source, onFrame, tint);
    });
}

bool Renderer::drawCopyInMemory(const DeviceSizeCopy& copy, const SDL_Rect& where, const Color4B& tint) {
    if (!frameInMemory_ || copy.texture || tint.r != 255 || tint.g != 255 || tint.b != 255) return false;
    SDL_RenderFlush(renderer_);
    drawRunPicture(frameInMemory_, drawnArea(), copy.runs, {where.x, where.y}, tint.a);
    return true;
}

void Renderer::drawUpright(Texture& texture, const Rect& sourceRect, const Rect& rect,
                           const AffineTransform& toPixels, const Color4B& tint, bool flippedX,
                           bool flippedY) {
    // An upright quad goes through the rectangle copy, which the software renderer does with its
    // blitters: several times faster than triangles for big pictures.
    const SDL_FRect where = uprightRect(toPixels, rect);
    const bool opaque = texture.isOpaque() && tint.a == 255;
    clearUnlessCovered(opaque, where);
    // Pixels grow downwards, so an unmirrored node has a negative vertical factor.
    if (toPixels.a < 0) flippedX = !flippedX;
    if (toPixels.d > 0) flippedY = !flippedY;
    const SDL_Rect source = pictureRegion(texture, sourceRect);
    const SDL_Rect pixels = filledPixels(where);
    const SDL_Rect visible = visibleArea();
    // Nothing of it shows (a page scrolled away): no copy is worth making.
    if (!SDL_HasIntersection(&pixels, &visible)) return;
    const SDL_Rect area = drawnArea();
    const bool drawnHere = !askOnly_ && SDL_HasIntersection(&pixels, &area);
    // A copy kept at this size, or else (null) the picture itself.
    SDL_Texture* drawn = nullptr;
    const SDL_Rect* from = &source;
    if (pixels.w != source.w || pixels.h != source.h || flippedX || flippedY) {
        // Scaling or mirroring every frame costs far more than copying; a copy kept at this
        // size does it once.
        const size_t copyBytes = Texture::deviceSizeCopyBytes();
        const DeviceSizeCopy* copy =
            texture.deviceSizeCopyFor(renderer_, {source, pixels.w, pixels.h, flippedX, flippedY}, frame_);
        noteCopyChange(copyBytes, copy, pixels, area);
        if (copy) {
            if (!drawnHere || drawCopyInMemory(*copy, pixels, tint)) return;
            if (copy->texture) {
                drawn = copy->texture;
                from = nullptr;
                flippedX = flippedY = false;
            }
        }
    }
    if (!drawnHere) return;
    if (frameInMemory_ && tint.r == 255 && tint.g == 255 && tint.b == 255) {
        // Our own copy into the frame, several times faster than the software renderer's blend.
        SDL_RenderFlush(renderer_);
        if (drawn) {
            if (readInPlace(drawn, [&](const PixelRows& rows) {
                    drawUprightPicture(frameInMemory_, area, rows, {0, 0, pixels.w, pixels.h}, pixels, false, false,
                                       tint.a, opaque, nullptr);
                }))
                return;
        } else {
            // Straight from the picture's pixels: a picture only ever drawn this way needs no
            // renderer copy, nor the time to make one.
            const RowRuns* runs = texture.pictureRuns(renderer_);
            if (texture.readPixels(renderer_, [&](const SDL_Surface& picture) {
                    drawUprightPicture(frameInMemory_, area, {picture.pixels, picture.pitch}, source, pixels,
                                       flippedX, flippedY, tint.a, opaque, runs);
                }))
                return;
        }
    }
    if (drawn) {
        setModulation(drawn, tint, !opaque);
        SDL_RenderCopy(renderer_, drawn, nullptr, &pixels);
        return;
    }
    drawn = texture.textureFor(renderer_);
    if (!drawn) return;
    setModulation(drawn, tint, !opaque);
    const int flip = (flippedX ? SDL_FLIP_HORIZONTAL : 0) | (flippedY ? SDL_FLIP_VERTICAL : 0);
    if (flip == 0) {
        SDL_RenderCopyF(renderer_, drawn, from, &where);
    } else {
        SDL_RenderCopyExF(renderer_, drawn, from, &where, 0, nullptr, SDL_RendererFlip(flip));
    }
}

}  // namespace engine
