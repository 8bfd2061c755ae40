/*
 * Sets one bar at angle 30, with the wig positioned from it, so moving the bar carries the wig's
 * start along.
 */
#include "stages/Stage006.h"

using engine::Vec2;

engine::Scene* Stage006::scene() { return makeStageScene<Stage006>(DEFAULT_GRAVITY); }

Stage006* Stage006::create() { return createLayer<Stage006>(); }

void Stage006::initStage() {
    GameScene::initStage();
    setHairRotateSpeedLimit(0.1);
    auto* a = addStillBlock(BAR_300, {cx() - 280, top() - 280}, 30);
    placeHair(a->getPosition() + Vec2(20, 30), 30);
}
