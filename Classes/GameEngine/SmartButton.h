#pragma once
// A button whose decoration grows with it: the pictures, numbers and labels the game adds on
// top of a button as ordinary children are scaled by the same factor as the button's own
// picture while it is held, and put back to their size on release or when it is disabled.
#include <string>

#include "engine/ui/button.h"

class SmartButton : public engine::Button {
public:
    // Null (nothing kept) when the button cannot be initialised.
    static SmartButton* create();
    // An empty name means no picture for that state.
    static SmartButton* create(const std::string& normalImage, const std::string& selectedImage,
                               const std::string& disabledImage,
                               TextureSource textureType = TextureSource::FILE);

protected:
    SmartButton() = default;
    template <typename NodeType, typename Initialise>
    friend NodeType* createNode(Initialise initialise);

    void onPressStateChangedToNormal() override;
    void onPressStateChangedToPressed() override;
    void onPressStateChangedToDisabled() override;

private:
    // Stops what runs on each child and sets its uniform scale; the list is copied first so a
    // child removed meanwhile cannot upset the walk.
    void scaleChildren(float scale);
};
