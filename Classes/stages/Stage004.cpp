/*
 * Sets one bar at angle 15 and starts the wig at the same angle, 40 right of and 25 above it.
 */
#include "stages/Stage004.h"

using engine::Vec2;

engine::Scene* Stage004::scene() { return makeStageScene<Stage004>(DEFAULT_GRAVITY); }

Stage004* Stage004::create() { return createLayer<Stage004>(); }

void Stage004::initStage() {
    GameScene::initStage();
    setHairRotateSpeedLimit(0.1);
    auto* a = addStillBlock(BAR_300, {cx() - 300, top() - 280}, 15);
    placeHair(a->getPosition() + Vec2(40, 25), 15);
}
