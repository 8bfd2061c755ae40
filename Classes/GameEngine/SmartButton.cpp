/*
 * Passes the button's press states on to its children as a scale. Each override runs the base
 * class first, then sets every direct child.
 */
#include "GameEngine/SmartButton.h"

#include <vector>

#include "GameEngine/NodeFactory.h"

SmartButton* SmartButton::create() {
    return createNode<SmartButton>([](SmartButton& button) { return button.init(); });
}

SmartButton* SmartButton::create(const std::string& normalImage,
                                 const std::string& selectedImage,
                                 const std::string& disabledImage, TextureSource textureType) {
    return createNode<SmartButton>([&](SmartButton& button) {
        return button.init(normalImage, selectedImage, disabledImage, textureType);
    });
}

void SmartButton::onPressStateChangedToNormal() {
    Button::onPressStateChangedToNormal();
    scaleChildren(1);
}

void SmartButton::onPressStateChangedToPressed() {
    Button::onPressStateChangedToPressed();
    // A zoom scale of 0.1 gives children 1.1. The value is set, not multiplied, so release puts
    // them at exactly 1.
    scaleChildren(1 + getZoomScale());
}

void SmartButton::onPressStateChangedToDisabled() {
    Button::onPressStateChangedToDisabled();
    scaleChildren(1);
}

void SmartButton::scaleChildren(float scale) {
    const std::vector<engine::Node*> children = getChildren();
    for (engine::Node* child : children) {
        // A scale action still running would overwrite the value set next.
        child->stopAllActions();
        child->setScale(scale);
    }
}
