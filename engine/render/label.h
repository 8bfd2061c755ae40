#pragma once
// A text on screen in a TrueType font. The text is laid out on each change, which gives the
// label its size, and drawn into a picture when it is next drawn (once per change, never per
// frame: several changes in a row draw it once), at the screen's pixel density so it stays
// sharp, and shown like a sprite. Lines break at '\n' and, with a wrap width, where Japanese and Latin line-breaking
// rules allow; the breaks are measured in design units, so they are the same on every screen.
// Anchored at the centre by default.
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/node.h"

typedef struct _TTF_Font TTF_Font;

namespace engine {

class Texture;

enum class TextHAlignment { LEFT, CENTER, RIGHT };

class Label : public Node {
public:
    // The font is an asset name, an absolute path, or falls back to the configured font.
    // Null (logged) when no font can be opened. A zero dimension means "as wide / high as the
    // text"; a width wraps the text.
    static Label* createWithTTF(const std::string& text, const std::string& fontFile,
                                float fontSize, const Size& dimensions = Size(),
                                TextHAlignment alignment = TextHAlignment::LEFT);

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    void setTextColor(const Color4B& color);
    void enableOutline(const Color4B& color, int width);
    void setDimensions(float width, float height);
    // Added to the font's own line height (negative draws lines closer).
    void setLineSpacing(float spacing);
    void setFontSize(float size);
    float getFontSize() const { return fontSize_; }

    // The text's lines as drawn, after wrapping.
    std::vector<std::string> getLines() const { return layOut(); }

    // How many times the text's picture was made (for checking it is made once per change).
    int getRenderCount() const { return renderCount_; }

protected:
    Label() { setAnchorPoint(Vec2(0.5f, 0.5f)); }
    void draw(Renderer& renderer, const AffineTransform& nodeToWorld, uint8_t opacity) override;

private:
    // Lays the text out and sizes the label; the picture is made at the next draw.
    void updateLayout();
    void renderPicture();
    std::vector<std::string> layOut() const;
    int pixelSize() const;
    int outlinePixels() const;
    int widestLine(TTF_Font* font) const;

    std::string text_;
    std::string fontFile_;
    float fontSize_ = 12;
    Size dimensions_;
    TextHAlignment alignment_ = TextHAlignment::LEFT;
    Color4B textColor_{255, 255, 255, 255};
    Color4B outlineColor_{0, 0, 0, 255};
    int outlineWidth_ = 0;
    float lineSpacing_ = 0;
    float pixelScale_ = 1;
    // The layout the picture is made from.
    std::vector<std::string> lines_;
    int lineSkip_ = 0;
    int pictureHeight_ = 0;
    bool pictureDue_ = false;
    std::shared_ptr<Texture> texture_;
    int renderCount_ = 0;
};

}  // namespace engine
