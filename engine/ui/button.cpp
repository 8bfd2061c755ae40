#include "engine/ui/button.h"

#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/render/texture_cache.h"

namespace engine {

namespace {

// Null for an empty name; false when a named picture is missing.
bool loadPicture(const std::string& name, std::shared_ptr<Texture>& texture) {
    texture = name.empty() ? nullptr : TextureCache::getInstance()->addImage(name);
    return name.empty() || texture;
}

}  // namespace

Button::Button() { setAnchorPoint(Vec2(0.5f, 0.5f)); }

Button* Button::create() {
    auto* button = new Button();
    if (!button->init()) {
        delete button;
        return nullptr;
    }
    button->autorelease();
    return button;
}

Button* Button::create(const std::string& normalImage, const std::string& pressedImage,
                       const std::string& disabledImage, TextureSource source) {
    auto* button = new Button();
    if (!button->init(normalImage, pressedImage, disabledImage, source)) {
        delete button;
        return nullptr;
    }
    button->autorelease();
    return button;
}

bool Button::init() {
    if (!Widget::init()) return false;
    setTouchEnabled(true);
    return true;
}

bool Button::init(const std::string& normalImage, const std::string& pressedImage,
                  const std::string& disabledImage, TextureSource source) {
    return init() && loadTextures(normalImage, pressedImage, disabledImage, source);
}

bool Button::loadTextures(const std::string& normalImage, const std::string& pressedImage,
                          const std::string& disabledImage, TextureSource) {
    std::shared_ptr<Texture> normal, pressed, disabled;
    if (!loadPicture(normalImage, normal) || !loadPicture(pressedImage, pressed) ||
        !loadPicture(disabledImage, disabled))
        return false;
    normal_ = std::move(normal);
    pressed_ = std::move(pressed);
    disabled_ = std::move(disabled);
    setContentSize(normal_ ? normal_->getContentSize() : Size());
    showPressState(getPressState());
    return true;
}

void Button::setZoomScale(float scale) {
    zoomScale_ = scale;
    showPressState(getPressState());
}

void Button::onPressStateChangedToNormal() { showPressState(PressState::NORMAL); }

void Button::onPressStateChangedToPressed() { showPressState(PressState::PRESSED); }

void Button::onPressStateChangedToDisabled() { showPressState(PressState::DISABLED); }

void Button::showPressState(PressState state) {
    switch (state) {
        case PressState::NORMAL:
            shown_ = normal_.get();
            imageScale_ = 1;
            break;
        case PressState::PRESSED:
            shown_ = pressed_ ? pressed_.get() : normal_.get();
            imageScale_ = pressed_ ? 1 : 1 + zoomScale_;
            break;
        case PressState::DISABLED:
            shown_ = disabled_ ? disabled_.get() : normal_.get();
            imageScale_ = 1;
            break;
    }
}

void Button::draw(Renderer& renderer, const AffineTransform& nodeToWorld, uint8_t opacity) {
    if (!shown_) return;
    const Size picture = shown_->getContentSize();
    const Size& content = getContentSize();
    const float width = picture.width * imageScale_;
    const float height = picture.height * imageScale_;
    const Rect where((content.width - width) / 2, (content.height - height) / 2, width, height);
    const Color3B& c = getColor();
    renderer.drawTexture(*shown_, Rect(0, 0, picture.width, picture.height),
                         where, nodeToWorld, {c.r, c.g, c.b, opacity}, false, false);
}

}  // namespace engine
