#pragma once
// A decoy wig: the wig's shape, twice its mass, another picture. It waits hidden and
// weightless (but solid) until its delay, counted from the stage's entry, has run out.
#include "engine/scene/sprite.h"

class FakeHair : public engine::Sprite {
public:
    static FakeHair* create(float delay);
    bool setup(float delay);
    void update(float dt) override;

    float delayTime = 0;

protected:
    FakeHair() = default;
    template <typename NodeType, typename Initialise>
    friend NodeType* createNode(Initialise initialise);
};
