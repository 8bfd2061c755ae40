/*
 * Sets up a layout mirrored about the centre line; initStage stores the two middle bars and update
 * renews their opposite spins.
 */
#include "stages/Stage020.h"

engine::Scene* Stage020::scene() { return makeStageScene<Stage020>(DEFAULT_GRAVITY); }

Stage020* Stage020::create() { return createLayer<Stage020>(); }

void Stage020::initStage() {
    GameScene::initStage();
    setHairRotateSpeedLimit(0.4);
    auto* r1 = addRotateBlock(BAR_200, 0, {cx() - 100, top() - 280});
    r1->setAngularVelocity(5);
    auto* r2 = addRotateBlock(BAR_200, 0, {cx() + 100, top() - 280});
    r2->setAngularVelocity(-5);
    addStillBlock(BAR, {cx() - 270, top() - 350}, 40);
    addStillBlock(BAR, {cx() + 270, top() - 350}, -40);
    placeHair({cx(), top() - 150});
    // The order matters: update gives index 0 the spin 5 and index 1 the spin -5, matching the
    // values set above.
    rotateBlocks.push_back(r1);
    rotateBlocks.push_back(r2);
}

void Stage020::update(float dt) {
    GameScene::update(dt);
    rotateBlocks[0]->setAngularVelocity(5);
    rotateBlocks[1]->setAngularVelocity(-5);
}
