/*
 * Mirrors the bar's place and tilt to the right half; the wig's offset from the bar still points
 * right, by 20.
 */
#include "stages/Stage003.h"

using engine::Vec2;

engine::Scene* Stage003::scene() { return makeStageScene<Stage003>(DEFAULT_GRAVITY); }

Stage003* Stage003::create() { return createLayer<Stage003>(); }

void Stage003::initStage() {
    GameScene::initStage();
    setHairRotateSpeedLimit(0.1);
    auto* a = addStillBlock(BAR_300, {cx() + 280, top() - 280}, -5);
    placeHair(a->getPosition() + Vec2(20, 30), -5);
}
