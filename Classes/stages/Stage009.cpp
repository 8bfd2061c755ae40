/*
 * Sets two bars, the second 180 below the first, and raises the wig's rotation limit to 0.5.
 */
#include "stages/Stage009.h"

using engine::Vec2;

engine::Scene* Stage009::scene() { return makeStageScene<Stage009>(DEFAULT_GRAVITY); }

Stage009* Stage009::create() { return createLayer<Stage009>(); }

void Stage009::initStage() {
    GameScene::initStage();
    setHairRotateSpeedLimit(0.5);
    auto* a = addStillBlock(BAR_300, {cx() + 220, top() - 150}, -20);
    addStillBlock(BAR_300, {cx() - 250, top() - 330}, 20);
    // Positioned from the upper bar only; the lower one can move freely.
    placeHair(a->getPosition() + Vec2(-40, 25), -20);
}
