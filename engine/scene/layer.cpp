/*
 * Builds a node the size of the visible area, and a variant that fills it with the node's colour
 * at the opacity visit() works out.
 */
#include "engine/scene/layer.h"

#include "engine/render/renderer.h"
#include "engine/scene/director.h"

namespace engine {

Layer* Layer::create() {
    auto* layer = new Layer();
    layer->init();
    layer->autorelease();
    return layer;
}

bool Layer::init() {
    // The transform then works from the bottom-left corner; the centred anchor still counts in
    // convertToWorldSpaceAR().
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setContentSize(Director::getInstance()->getVisibleSize());
    return true;
}

LayerColor* LayerColor::create(const Color4B& color) {
    auto* layer = new LayerColor();
    layer->initWithColor(color);
    layer->autorelease();
    return layer;
}

bool LayerColor::initWithColor(const Color4B& color) {
    Layer::init();
    setColor({color.r, color.g, color.b});
    // Kept as the node's opacity, so fades act on it.
    setOpacity(color.a);
    return true;
}

void LayerColor::draw(Renderer& renderer, const AffineTransform& nodeToWorld, uint8_t opacity) {
    const Color3B& c = getColor();
    renderer.drawSolidRect(Rect(0, 0, getContentSize().width, getContentSize().height), nodeToWorld,
                           {c.r, c.g, c.b, opacity});
}

}  // namespace engine
