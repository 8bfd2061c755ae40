/*
 * Confines the drawing of a node's children to its own rectangle when clipping is on, and has them
 * placed again when they change. Child and size changes go through the base class first and then
 * to doLayout, so the placing sees the new state. Drawing turns the rectangle into frame pixels,
 * and a guard on the stack holds that clip while the subtree is drawn, so nested layouts narrow
 * each other's clip and undo it in reverse order.
 */
#include "engine/ui/layout.h"

#include <SDL.h>

#include <cmath>

#include "engine/render/renderer.h"

namespace engine {

namespace {

// Narrows the renderer's clip rectangle for as long as it lives, then puts the old one back.
class ClipScope {
public:
    ClipScope(Renderer& renderer, const Rect& worldRect) : renderer_(renderer.getSDLRenderer()) {
        hadClip_ = SDL_RenderIsClipEnabled(renderer_);
        if (hadClip_) SDL_RenderGetClipRect(renderer_, &previous_);
        const Rect pixels = renderer.getWorldToPixels().applyToRect(worldRect);
        // The four edges are rounded rather than the size, so layouts that share an edge share a
        // pixel column: x 10.4 with width 20.3 gives 10 to 31, where a width rounded alone would
        // stop at 30.
        const int left = static_cast<int>(std::lround(pixels.origin.x));
        const int top = static_cast<int>(std::lround(pixels.origin.y));
        const int right = static_cast<int>(std::lround(pixels.origin.x + pixels.size.width));
        const int bottom = static_cast<int>(std::lround(pixels.origin.y + pixels.size.height));
        SDL_Rect clip{left, top, right - left, bottom - top};
        if (hadClip_ && !SDL_IntersectRect(&previous_, &clip, &clip)) clip = SDL_Rect{0, 0, 0, 0};
        empty_ = clip.w <= 0 || clip.h <= 0;
        // An empty clip is not installed; the destructor then restores nothing, and the caller has
        // to skip drawing.
        if (!empty_) SDL_RenderSetClipRect(renderer_, &clip);
    }
    ~ClipScope() {
        if (empty_) return;
        SDL_RenderSetClipRect(renderer_, hadClip_ ? &previous_ : nullptr);
    }
    ClipScope(const ClipScope&) = delete;
    ClipScope& operator=(const ClipScope&) = delete;

    // Nothing of the layout is on screen.
    bool isEmpty() const { return empty_; }

private:
    SDL_Renderer* renderer_;
    SDL_Rect previous_{};
    bool hadClip_ = false;
    bool empty_ = false;
};

}  // namespace

Layout* Layout::create() {
    auto* layout = new Layout();
    layout->init();
    layout->autorelease();
    return layout;
}

Layout* Layout::create(const Size& size) {
    Layout* layout = create();
    layout->setContentSize(size);
    return layout;
}

void Layout::addChild(Node* child, int localZOrder, int tag) {
    Widget::addChild(child, localZOrder, tag);
    doLayout();
}

void Layout::removeChild(Node* child, bool cleanup) {
    Widget::removeChild(child, cleanup);
    doLayout();
}

void Layout::setContentSize(const Size& size) {
    Widget::setContentSize(size);
    doLayout();
}

void Layout::visit(Renderer& renderer, const AffineTransform& parentToWorld,
                   uint8_t parentOpacity) {
    if (!clippingEnabled_ || !isVisible()) {
        Widget::visit(renderer, parentToWorld, parentOpacity);
        return;
    }
    const Size& size = getContentSize();
    const AffineTransform toWorld = parentToWorld * getNodeToParentTransform();
    ClipScope clip(renderer, toWorld.applyToRect(Rect(0, 0, size.width, size.height)));
    if (clip.isEmpty()) return;
    Widget::visit(renderer, parentToWorld, parentOpacity);
}

}  // namespace engine
