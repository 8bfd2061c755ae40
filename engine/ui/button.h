#pragma once
// A push button: a picture for each press state (only the normal one is required) and a click
// call-back. Its content size is the normal picture's size, anchored at its centre.
//
// Without a pressed picture, a held button draws its normal picture enlarged by the zoom scale
// (1 + 0.1 by default) about its centre, at once on press and back at once on release; with one,
// it shows that picture at its own size. A disabled button shows its disabled picture when it
// has one, else the normal picture, and ignores touches.
//
// The pictures are the button's own drawing, not children: getChildren() holds only the nodes
// added with addChild, so a subclass can treat them as decoration on top of the button.
#include <memory>
#include <string>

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
    // An empty name means no picture for that state. Null when a named picture cannot be
    // loaded (logged by the texture cache).
    static Button* create(const std::string& normalImage, const std::string& pressedImage = "",
                          const std::string& disabledImage = "",
                          TextureSource source = TextureSource::FILE);

    bool init() override;
    bool init(const std::string& normalImage, const std::string& pressedImage,
              const std::string& disabledImage, TextureSource source);
    // Replaces the pictures; false (pictures unchanged) when a named one cannot be loaded.
    bool loadTextures(const std::string& normalImage, const std::string& pressedImage,
                      const std::string& disabledImage, TextureSource source);

    // How much bigger than normal a held button without a pressed picture is drawn.
    void setZoomScale(float scale);
    float getZoomScale() const { return zoomScale_; }
    // The factor the picture is drawn at right now.
    float getImageScale() const { return imageScale_; }
    // The picture drawn right now (null when the button has none).
    const Texture* getShownTexture() const { return shown_; }

protected:
    Button();

    void onPressStateChangedToNormal() override;
    void onPressStateChangedToPressed() override;
    void onPressStateChangedToDisabled() override;
    void draw(Renderer& renderer, const AffineTransform& nodeToWorld, uint8_t opacity) override;

private:
    void showPressState(PressState state);

    std::shared_ptr<Texture> normal_;
    std::shared_ptr<Texture> pressed_;
    std::shared_ptr<Texture> disabled_;
    Texture* shown_ = nullptr;
    float zoomScale_ = DEFAULT_ZOOM_SCALE;
    float imageScale_ = 1;
};

}  // namespace engine
