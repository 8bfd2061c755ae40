#pragma once
// A fixed bar that fades away a set time after anything first touches it, and then takes
// its body far off the field.
#include <string>

#include "engine/scene/sprite.h"

class DisappearBlock : public engine::Sprite {
public:
    static DisappearBlock* create(const std::string& picture, float time);
    bool setup(const std::string& picture, float time);
    // Any new contact with any body.
    void collideWithOthers();
    void update(float dt) override;

    bool isCollided = false;
    float disappearTime = 0;

protected:
    DisappearBlock() = default;
    template <typename NodeType, typename Initialise>
    friend NodeType* createNode(Initialise initialise);
};
