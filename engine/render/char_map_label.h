#pragma once
// A text drawn from a picture of equal-sized glyphs laid out in rows, in character order from a
// first character (digits "0123456789" from '0', for instance). Characters outside the map are
// left blank. Anchored at the centre by default.
#include <memory>
#include <string>

#include "engine/scene/node.h"

namespace engine {

class Texture;

class CharMapLabel : public Node {
public:
    // Null (logged) when the glyph size is not positive. A picture that cannot be loaded gives a
    // label of the text's size that draws nothing.
    static CharMapLabel* create(const std::string& text, const std::string& charMapFile,
                                int itemWidth, int itemHeight, int startCharacter);

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }

protected:
    CharMapLabel() { setAnchorPoint(Vec2(0.5f, 0.5f)); }
    void draw(Renderer& renderer, const AffineTransform& nodeToWorld, uint8_t opacity) override;

private:
    std::string text_;
    std::shared_ptr<Texture> texture_;
    int itemWidth_ = 0;
    int itemHeight_ = 0;
    int startCharacter_ = 0;
};

}  // namespace engine
