/*
 * Draws a string as a row of equal cells cut from a glyph picture, one cell per byte of text. The
 * creator checks the glyph size and stores the picture and grid before setting the text, as the
 * node's size comes from both. Drawing works out each byte's cell afresh.
 */
#include "engine/render/char_map_label.h"

#include "engine/base/log.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/render/texture_cache.h"

namespace engine {

CharMapLabel* CharMapLabel::create(const std::string& text, const std::string& charMapFile,
                                   int itemWidth, int itemHeight, int startCharacter) {
    if (itemWidth <= 0 || itemHeight <= 0) {
        log("CharMapLabel: cannot use %s with glyphs of %dx%d", charMapFile.c_str(), itemWidth,
            itemHeight);
        return nullptr;
    }
    // A picture that cannot be loaded (logged by the cache) leaves the text blank.
    std::shared_ptr<Texture> texture = TextureCache::getInstance()->addImage(charMapFile);
    auto* label = new CharMapLabel();
    label->init();
    label->autorelease();
    label->texture_ = std::move(texture);
    label->itemWidth_ = itemWidth;
    label->itemHeight_ = itemHeight;
    label->startCharacter_ = startCharacter;
    // Must follow the item sizes, which setString multiplies into the content size.
    label->setString(text);
    return label;
}

void CharMapLabel::setString(const std::string& text) {
    text_ = text;
    setContentSize(Size(float(itemWidth_ * text_.size()), text_.empty() ? 0.0f : float(itemHeight_)));
}

void CharMapLabel::draw(Renderer& renderer, const AffineTransform& nodeToWorld, uint8_t opacity) {
    if (!texture_) return;
    const int columns = texture_->getPixelsWide() / itemWidth_;
    const int rows = texture_->getPixelsHigh() / itemHeight_;
    const Color3B& c = getColor();
    for (size_t i = 0; i < text_.size(); ++i) {
        // The cast keeps bytes above 127 positive where char is signed.
        const int index = static_cast<unsigned char>(text_[i]) - startCharacter_;
        // Testing columns here also guards the division below. A skipped character still takes up
        // its width, since positions come from i.
        if (index < 0 || columns == 0 || index >= columns * rows) continue;
        // With '0' (48) first, '7' gives index 7; in 5 columns of 10x16 glyphs that is column 2,
        // row 1, so the source starts at (20, 16).
        const Rect source(float(index % columns * itemWidth_), float(index / columns * itemHeight_),
                          float(itemWidth_), float(itemHeight_));
        renderer.drawTexture(*texture_, source,
                             Rect(float(i * itemWidth_), 0, float(itemWidth_), float(itemHeight_)),
                             nodeToWorld, {c.r, c.g, c.b, opacity}, false, false);
    }
}

}  // namespace engine
