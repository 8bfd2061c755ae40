/*
 * Sets up four bars; initStage stores the one to be driven, and update renews its spin after the
 * base step.
 */
#include "stages/Stage019.h"

using engine::Vec2;

engine::Scene* Stage019::scene() { return makeStageScene<Stage019>(DEFAULT_GRAVITY); }

Stage019* Stage019::create() { return createLayer<Stage019>(); }

void Stage019::initStage() {
    GameScene::initStage();
    setHairRotateSpeedLimit(0.2);
    lowerOjisan(top() - 1000, top() - 1060, top() - 960);
    auto* a = addStillBlock(BAR_300, {cx() + 200, top() - 150}, -25);
    rotateBlocks.push_back(addRotateBlock(BAR_200, 0, {cx(), top() - 300}));
    addStillBlock(BAR, {cx() - 300, top() - 330}, 25);
    addRotateBlock(BAR_200, 0, {cx() + 200, top() - 420}, -25, {1, 0.5f});
    placeHair(a->getPosition() + Vec2(0, 150));
}

void Stage019::update(float dt) {
    GameScene::update(dt);
    // Renewed each frame so that collisions cannot slow it for long. Index 0 needs initStage to
    // have run.
    rotateBlocks[0]->setAngularVelocity(5);
}
