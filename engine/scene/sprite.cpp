/*
 * Turns a picture or a region of one into a node that draws it. Each factory goes through
 * create(), and setSpriteFrame() then stores the frame and sizes the node from it. Drawing reads
 * the stored frame together with the node's current colour and content size.
 */
#include "engine/scene/sprite.h"

#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/render/texture_cache.h"

namespace engine {

SpriteFrame SpriteFrame::fromFile(const std::string& filename) {
    SpriteFrame frame;
    frame.texture = TextureCache::getInstance()->addImage(filename);
    // Without a texture there is no size to read, so the rectangle keeps its default value.
    if (frame.texture) {
        const Size size = frame.texture->getContentSize();
        frame.rect = Rect(0, 0, size.width, size.height);
    }
    return frame;
}

Sprite::Sprite() { setAnchorPoint(Vec2(0.5f, 0.5f)); }

Sprite* Sprite::create(const std::string& filename) {
    return createWithSpriteFrame(SpriteFrame::fromFile(filename));
}

Sprite* Sprite::create() {
    auto* sprite = new Sprite();
    sprite->init();
    sprite->autorelease();
    return sprite;
}

Sprite* Sprite::createWithSpriteFrame(const SpriteFrame& frame) {
    Sprite* sprite = create();
    sprite->setSpriteFrame(frame);
    return sprite;
}

void Sprite::setSpriteFrame(const SpriteFrame& frame) {
    frame_ = frame;
    setContentSize(frame_.rect.size);
}

void Sprite::draw(Renderer& renderer, const AffineTransform& nodeToWorld, uint8_t opacity) {
    if (!frame_.texture) return;
    const Color3B& c = getColor();
    const Size& size = getContentSize();
    // The frame's rectangle selects the source pixels and the content size gives the target quad,
    // so a content size different from the frame's stretches the picture.
    renderer.drawTexture(*frame_.texture, frame_.rect, Rect(0, 0, size.width, size.height),
                         nodeToWorld, {c.r, c.g, c.b, opacity}, flippedX_,
                         /*flippedY=*/false);
}

}  // namespace engine
