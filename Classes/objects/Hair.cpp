/*
 * Builds the wig through setupWigBody; setup fails when its shape is missing.
 */
#include "objects/Hair.h"

#include "GameEngine/NodeFactory.h"
#include "objects/GameBody.h"

Hair* Hair::create() { return createObject<Hair>(); }

bool Hair::setup() { return setupWigBody(this, "Game/katsura.png", 1.0f, HAIR_TAG); }
