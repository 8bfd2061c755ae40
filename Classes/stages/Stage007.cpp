/*
 * Hangs one bar at angle -30 and starts the wig at cx + 260, top - 250, turned to match the bar.
 */
#include "stages/Stage007.h"

using engine::Vec2;

engine::Scene* Stage007::scene() { return makeStageScene<Stage007>(DEFAULT_GRAVITY); }

Stage007* Stage007::create() { return createLayer<Stage007>(); }

void Stage007::initStage() {
    GameScene::initStage();
    setHairRotateSpeedLimit(0.1);
    auto* a = addStillBlock(BAR_300, {cx() + 280, top() - 280}, -30);
    placeHair(a->getPosition() + Vec2(-20, 30), -30);
}
