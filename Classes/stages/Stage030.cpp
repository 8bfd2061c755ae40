/*
 * Sets up three bars and starts the wig over the first, at the same tilt.
 */
#include "stages/Stage030.h"

using engine::Vec2;

engine::Scene* Stage030::scene() { return makeStageScene<Stage030>(DEFAULT_GRAVITY); }

Stage030* Stage030::create() { return createLayer<Stage030>(); }

void Stage030::initStage() {
    GameScene::initStage();
    setHairRotateSpeedLimit(0.1);
    auto* a = addDisappearBlock(BAR_300, 0.7f, {cx() + 190, top() - 150}, -10);
    // The spin is set just once; with no update here to renew it, collisions can change it.
    addRotateBlock(BAR_300, 0, {cx() - 190, top() - 200}, 0, {0.3f, 0.5f})->setAngularVelocity(-7);
    addDisappearBlock(BAR_200, 0.5f, {cx() - 120, top() - 480}, 20);
    placeHair(a->getPosition() + Vec2(50, 60), -10);
}
