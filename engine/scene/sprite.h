#pragma once
// A picture on screen: a textured quad whose content size is the picture's size in design
// units (one picture pixel is one design unit), anchored at its centre by default. Drawn with
// alpha blending, tinted by its colour and displayed opacity.
#include <memory>
#include <string>

#include "engine/scene/node.h"

namespace engine {

class Texture;

// A region of a picture: what a sprite shows and what a frame animation steps through.
struct SpriteFrame {
    std::shared_ptr<Texture> texture;
    Rect rect;  // in picture pixels from the top-left

    // The whole picture of an asset; an empty frame (no texture) when it cannot be loaded.
    static SpriteFrame fromFile(const std::string& filename);
    explicit operator bool() const { return texture != nullptr; }
};

class Sprite : public Node {
public:
    // An asset name such as "Menu/button.png". A picture that cannot be loaded (logged by the
    // texture cache) gives an empty sprite: a gap on screen, never a missing node.
    static Sprite* create(const std::string& filename);
    // A sprite with nothing to show yet.
    static Sprite* create();
    static Sprite* createWithSpriteFrame(const SpriteFrame& frame);

    // Shows the frame and takes its size.
    void setSpriteFrame(const SpriteFrame& frame);
    const SpriteFrame& getSpriteFrame() const { return frame_; }
    const std::shared_ptr<Texture>& getTexture() const { return frame_.texture; }

    void setFlippedX(bool flipped) { flippedX_ = flipped; }

protected:
    Sprite();
    void draw(Renderer& renderer, const AffineTransform& nodeToWorld, uint8_t opacity) override;

private:
    SpriteFrame frame_;
    bool flippedX_ = false;
};

}  // namespace engine
