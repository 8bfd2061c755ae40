#pragma once
// A push button: a picture for each press state (only the normal one is required), an optional
// title text over its middle, and a click call-back. Its content size is the normal picture's
// size, anchored at its centre.
//
// Without a pressed picture, a held button draws its normal picture and its title enlarged by the
// zoom scale (1 + 0.1 by default) about its centre, at once on press and back at once on
// release; with one, it shows that picture at its own size. A disabled button shows its disabled
// picture when it has one, else the normal picture in grey, and ignores touches.
//
// The pictures and the title are the button's own drawing, not children: getChildren() holds
// only the nodes added with addChild, so a subclass can treat them as decoration on top.
#include <memory>
#include <string>

#include "engine/base/ref_ptr.h"
#include "engine/render/label.h"
#include "engine/ui/widget.h"

namespace engine {

class Texture;

class Button : public Widget {
public:
    // Where the picture names are looked up: asset files through the search paths.
    enum class TextureSource { FILE = 0 };
    static constexpr float DEFAULT_ZOOM_SCALE = 0.1f;

    // A button with no pictures yet.
    static Button* create();
    // An empty name means no picture for that state; so does a picture that cannot be loaded
    // (logged by the texture cache), which leaves a gap where the button would be drawn.
    static Button* create(const std::string& normalImage, const std::string& pressedImage = "",
                          const std::string& disabledImage = "",
                          TextureSource source = TextureSource::FILE);

    bool init() override;
    bool init(const std::string& normalImage, const std::string& pressedImage,
              const std::string& disabledImage, TextureSource source);
    // Replaces the pictures; one that cannot be loaded is left out.
    void loadTextures(const std::string& normalImage, const std::string& pressedImage,
                      const std::string& disabledImage, TextureSource source);

    // How much bigger than normal a held button without a pressed picture is drawn.
    float getZoomScale() const { return zoomScale_; }
    // The factor the picture is drawn at right now.
    float getImageScale() const { return imageScale_; }
    // The picture drawn right now (null when the button has none).
    const Texture* getShownTexture() const { return shown_; }

    // The title: a text label centred on the button, made on the first non-empty text. The
    // font is an asset name or path; an empty one (the default) is the configured font.
    void setTitleText(const std::string& text);
    const std::string& getTitleText() const { return titleText_; }
    void setTitleFontName(const std::string& fontFile);
    void setTitleFontSize(float size);
    void setTitleColor(const Color3B& color);
    // Null while the button has no title.
    Label* getTitleRenderer() const { return title_.get(); }

    void setContentSize(const Size& size) override;

protected:
    Button();

    void onPressStateChangedToNormal() override;
    void onPressStateChangedToPressed() override;
    void onPressStateChangedToDisabled() override;
    void draw(Renderer& renderer, const AffineTransform& nodeToWorld, uint8_t opacity) override;

private:
    void showPressState(PressState state);
    // Makes the title label again for a new font or size.
    void rebuildTitle();
    void placeTitle();

    std::shared_ptr<Texture> normal_;
    std::shared_ptr<Texture> pressed_;
    std::shared_ptr<Texture> disabled_;
    std::string normalImage_;
    std::shared_ptr<Texture> greyed_;  // made the first time the button without disabled_ is disabled
    Texture* shown_ = nullptr;
    float zoomScale_ = DEFAULT_ZOOM_SCALE;
    float imageScale_ = 1;
    std::string titleText_;
    std::string titleFont_;
    float titleFontSize_ = 14;
    Color3B titleColor_;
    RefPtr<Label> title_;
};

}  // namespace engine
