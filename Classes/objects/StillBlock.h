#pragma once
// A fixed bar: the outline of its picture, frictionless, never moving.
#include <string>

#include "engine/scene/sprite.h"

class StillBlock : public engine::Sprite {
public:
    static StillBlock* create(const std::string& picture);
    bool setup(const std::string& picture);

protected:
    StillBlock() = default;
};

// The edge-box body the fixed bars share: their picture's outline, frictionless and dead.
engine::PhysicsBody* createFixedBarBody(const engine::Size& size);
