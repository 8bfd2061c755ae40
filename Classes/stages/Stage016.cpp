/*
 * Sets up three bars and hangs the wig's start on the first of them.
 */
#include "stages/Stage016.h"

using engine::Vec2;

engine::Scene* Stage016::scene() { return makeStageScene<Stage016>(DEFAULT_GRAVITY); }

Stage016* Stage016::create() { return createLayer<Stage016>(); }

void Stage016::initStage() {
    GameScene::initStage();
    setHairRotateSpeedLimit(0.4);
    auto* a = addStillBlock(BAR_300, {cx() + 200, top() - 250}, -40);
    addRotateBlock(BAR_200, 0, {cx() - 50, top() - 375});
    addStillBlock(BAR_200, {cx() - 200, top() - 350}, 90);
    // The 250 cancels the bar's own drop, giving (cx + 180, top).
    placeHair(a->getPosition() + Vec2(-20, 250));
}
