/*
 * Sets up three bars in initStage, then counts play time in update to release the upper one, which
 * initStage must already have stored.
 */
#include "stages/Stage017.h"

using engine::Vec2;

engine::Scene* Stage017::scene() { return makeStageScene<Stage017>(DEFAULT_GRAVITY); }

Stage017* Stage017::create() { return createLayer<Stage017>(); }

void Stage017::initStage() {
    GameScene::initStage();
    setHairRotateSpeedLimit(0.7);
    swingBlock = addRotateBlock(BAR_300, 0, {cx() - 230, top() - 150}, 80, {0.8f, 0.5f});
    swingBlock->setMass(4);
    auto* b = addStillBlock(BAR_200, {cx() - 200, top() - 410});
    addStillBlock(BAR_300, {cx() + 230, top() - 400}, -30);
    placeHair(b->getPosition() + Vec2(0, 25));
}

void Stage017::update(float dt) {
    GameScene::update(dt);
    if (swingTime >= SWING_DELAY) return;
    swingTime += dt;
    // Runs once: 1.99 + 0.02 passes the delay, and later frames return above.
    if (swingTime >= SWING_DELAY) swingBlock->setGravityEnable(true);
}
