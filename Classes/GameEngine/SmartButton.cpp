#include "GameEngine/SmartButton.h"

#include <vector>

SmartButton* SmartButton::create() {
    auto* button = new SmartButton();
    if (!button->init()) {
        delete button;
        return nullptr;
    }
    button->autorelease();
    return button;
}

SmartButton* SmartButton::create(const std::string& normalImage,
                                 const std::string& selectedImage,
                                 const std::string& disabledImage, TextureSource textureType) {
    auto* button = new SmartButton();
    if (!button->init(normalImage, selectedImage, disabledImage, textureType)) {
        delete button;
        return nullptr;
    }
    button->autorelease();
    return button;
}

void SmartButton::onPressStateChangedToNormal() {
    Button::onPressStateChangedToNormal();
    scaleChildren(1);
}

void SmartButton::onPressStateChangedToPressed() {
    Button::onPressStateChangedToPressed();
    scaleChildren(1 + getZoomScale());
}

void SmartButton::onPressStateChangedToDisabled() {
    Button::onPressStateChangedToDisabled();
    scaleChildren(1);
}

void SmartButton::scaleChildren(float scale) {
    const std::vector<engine::Node*> children = getChildren();
    for (engine::Node* child : children) {
        child->stopAllActions();
        child->setScale(scale);
    }
}
