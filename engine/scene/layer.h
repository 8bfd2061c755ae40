#pragma once
// A full-screen node that game screens derive from; touch listeners are attached to it with
// scene-graph priority.
#include "engine/scene/node.h"

namespace engine {

class Layer : public Node {
public:
    static Layer* create();
    bool init() override;

protected:
    Layer() = default;
};

// A layer filled with one colour (with alpha).
class LayerColor : public Layer {
public:
    static LayerColor* create(const Color4B& color);
    bool initWithColor(const Color4B& color);

protected:
    LayerColor() = default;
    void draw(Renderer& renderer, const AffineTransform& nodeToWorld, uint8_t opacity) override;
};

}  // namespace engine
