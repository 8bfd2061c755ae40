#pragma once
// A fixed bar: the outline of its picture, frictionless, never moving.
#include <string>

#include "engine/scene/sprite.h"
#include "objects/GameBody.h"

class StillBlock : public engine::Sprite {
public:
    static StillBlock* create(const std::string& picture);
    bool setup(const std::string& picture);

protected:
    StillBlock() = default;
    template <typename NodeType, typename Initialise>
    friend NodeType* createNode(Initialise initialise);
};

// What the still and the disappearing bars share: the picture, an edge-box body on its outline,
// frictionless, dead and never moving, and the tag. False when the picture is missing.
bool setupFixedBar(engine::Sprite* bar, const std::string& picture, GameObjectTag tag);
