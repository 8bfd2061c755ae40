/*
 * Sets three bars with alternating tilt, each lower than the last, by 140 and then 100.
 */
#include "stages/Stage010.h"

using engine::Vec2;

engine::Scene* Stage010::scene() { return makeStageScene<Stage010>(DEFAULT_GRAVITY); }

Stage010* Stage010::create() { return createLayer<Stage010>(); }

void Stage010::initStage() {
    GameScene::initStage();
    setHairRotateSpeedLimit(0.5);
    auto* a = addStillBlock(BAR_300, {cx() - 200, top() - 130}, 20);
    addStillBlock(BAR_300, {cx() + 240, top() - 270}, -20);
    addStillBlock(BAR_300, {cx() - 170, top() - 370}, 30);
    // Follows the top bar's position and angle, so change its tilt in both calls.
    placeHair(a->getPosition() + Vec2(40, 25), 20);
}
