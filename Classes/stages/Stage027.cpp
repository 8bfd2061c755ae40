/*
 * Sets up two bars and the wig, tilted like the bar it starts over.
 */
#include "stages/Stage027.h"

using engine::Vec2;

engine::Scene* Stage027::scene() { return makeStageScene<Stage027>(DEFAULT_GRAVITY); }

Stage027* Stage027::create() { return createLayer<Stage027>(); }

void Stage027::initStage() {
    GameScene::initStage();
    setHairRotateSpeedLimit(0.1);
    auto* a = addStillBlock(BAR, {cx() + 280, top() - 200}, -20);
    addDisappearBlock(BAR, 0.5f, {cx() - 260, top() - 360}, 20);
    // Works out at (cx + 300, top - 120).
    placeHair(a->getPosition() + Vec2(20, 80), -20);
}
