/*
 * Sets up one bar and a wig placed relative to it.
 */
#include "stages/Stage002.h"

using engine::Vec2;

engine::Scene* Stage002::scene() { return makeStageScene<Stage002>(DEFAULT_GRAVITY); }

Stage002* Stage002::create() { return createLayer<Stage002>(); }

void Stage002::initStage() {
    GameScene::initStage();
    setHairRotateSpeedLimit(0.1);
    auto* a = addStillBlock(BAR_300, {cx() - 280, top() - 280}, 5);
    // Sharing the bar's angle, 5, lays the wig flat along it.
    placeHair(a->getPosition() + Vec2(20, 30), 5);
}
