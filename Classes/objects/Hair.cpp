#include "objects/Hair.h"

#include "objects/GameBody.h"

Hair* Hair::create() {
    auto* hair = new Hair();
    if (!hair->init() || !hair->setup()) {
        delete hair;
        return nullptr;
    }
    hair->autorelease();
    return hair;
}

bool Hair::setup() { return setupWigBody(this, "Game/katsura.png", 1.0f, HAIR_TAG); }
