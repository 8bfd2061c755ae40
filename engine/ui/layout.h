#pragma once
// A widget that holds other nodes: children keep the positions they are given (box layouts
// derive from it and place their widget children), and with clipping on, nothing of them is
// drawn outside the layout's own rectangle.
//
// Clipping uses the renderer's clip rectangle: the layout's rectangle in frame pixels, exact
// while the layout is unrotated (a rotated layout clips to the upright box around it), and
// intersected with the clip of any clipping ancestor.
#include "engine/ui/widget.h"

namespace engine {

class Layout : public Widget {
public:
    static Layout* create();
    static Layout* create(const Size& size);

    void setClippingEnabled(bool enabled) { clippingEnabled_ = enabled; }
    bool isClippingEnabled() const { return clippingEnabled_; }

    using Node::addChild;
    void addChild(Node* child, int localZOrder, int tag) override;
    void removeChild(Node* child, bool cleanup = true) override;
    void setContentSize(const Size& size) override;

    // Places the children again; a box does it whenever a child, a size or a layout parameter
    // changes, so positions are right without a frame being drawn.
    virtual void doLayout() {}

    void visit(Renderer& renderer, const AffineTransform& parentToWorld,
               uint8_t parentOpacity) override;

protected:
    Layout() = default;

private:
    bool clippingEnabled_ = false;
};

}  // namespace engine
