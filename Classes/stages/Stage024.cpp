/*
 * Sets up three bars, with the decoy placed from the first and the wig from the last.
 */
#include "stages/Stage024.h"

using engine::Vec2;

engine::Scene* Stage024::scene() { return makeStageScene<Stage024>(DEFAULT_GRAVITY); }

Stage024* Stage024::create() { return createLayer<Stage024>(); }

void Stage024::initStage() {
    GameScene::initStage();
    setHairRotateSpeedLimit(0.1);
    auto* a = addStillBlock(BAR, {cx() - 200, top() - 170}, 10);
    addFakeHair(2, a->getPosition() + Vec2(-140, 100), 10)->getPhysicsBody()->setAngularVelocityLimit(0.1f);
    // Anchor x 1 pins the right end, so the whole bar reaches left from cx + 380.
    addRotateBlock(BAR_300, 0, {cx() + 380, top() - 300}, 0, {1, 0.5f});
    auto* c = addStillBlock(BAR_200, {cx() + 60, top() - 450});
    placeHair(c->getPosition() + Vec2(-30, 30));
}
