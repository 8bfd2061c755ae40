/*
 * Hangs one bar at angle -15; the wig's sideways offset is negative too, putting it at cx + 260,
 * top - 255.
 */
#include "stages/Stage005.h"

using engine::Vec2;

engine::Scene* Stage005::scene() { return makeStageScene<Stage005>(DEFAULT_GRAVITY); }

Stage005* Stage005::create() { return createLayer<Stage005>(); }

void Stage005::initStage() {
    GameScene::initStage();
    setHairRotateSpeedLimit(0.1);
    auto* a = addStillBlock(BAR_300, {cx() + 300, top() - 280}, -15);
    placeHair(a->getPosition() + Vec2(-40, 25), -15);
}
