/*
 * Sets up four bars and starts the wig over the topmost, tilted by the same 20 degrees as that
 * bar.
 */
#include "stages/Stage018.h"

using engine::Vec2;

engine::Scene* Stage018::scene() { return makeStageScene<Stage018>(DEFAULT_GRAVITY); }

Stage018* Stage018::create() { return createLayer<Stage018>(); }

void Stage018::initStage() {
    GameScene::initStage();
    setHairRotateSpeedLimit(0.1);
    // Leaves the ojisan 30 of travel either way from its starting height.
    lowerOjisan(top() - 1030, top() - 1060, top() - 1000);
    auto* a = addStillBlock(BAR_200, {cx(), top() - 150}, 20);
    addRotateBlock(BAR_300, 0.3f, {cx() + 160, top() - 330}, -40);
    addStillBlock(BAR_200, {cx() - 160, top() - 330}, 40);
    addRotateBlock(BAR_200, 0, {cx() + 110, top() - 500}, 0, {0.9f, 0.5f});
    placeHair(a->getPosition() + Vec2(-40, 70), 20);
}
