#pragma once
// The wig the player must catch: a dynamic body that the stage keeps weightless and hidden
// until it releases it.
#include "engine/scene/sprite.h"

class Hair : public engine::Sprite {
public:
    static Hair* create();
    bool setup();

protected:
    Hair() = default;
    template <typename NodeType, typename Initialise>
    friend NodeType* createNode(Initialise initialise);
};
