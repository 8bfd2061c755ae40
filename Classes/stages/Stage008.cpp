/*
 * Sets two bars, the second 130 lower on the other side, where it can take the wig as it slides
 * off the first.
 */
#include "stages/Stage008.h"

using engine::Vec2;

engine::Scene* Stage008::scene() { return makeStageScene<Stage008>(DEFAULT_GRAVITY); }

Stage008* Stage008::create() { return createLayer<Stage008>(); }

void Stage008::initStage() {
    GameScene::initStage();
    setHairRotateSpeedLimit(0.1);
    auto* a = addStillBlock(BAR_300, {cx() - 200, top() - 200}, 10);
    addStillBlock(BAR_300, {cx() + 240, top() - 330}, -15);
    placeHair(a->getPosition() + Vec2(40, 25), 10);
}
