/*
 * Sets up two bars and the wig, whose start is measured from the still bar, so the two move
 * together.
 */
#include "stages/Stage013.h"

using engine::Vec2;

engine::Scene* Stage013::scene() { return makeStageScene<Stage013>(DEFAULT_GRAVITY); }

Stage013* Stage013::create() { return createLayer<Stage013>(); }

void Stage013::initStage() {
    GameScene::initStage();
    setHairRotateSpeedLimit(0.4);
    lowerOjisan(top() - 1000, top() - 1060, top() - 950);
    auto* a = addStillBlock(BAR_300, {cx() + 250, top() - 200}, -15);
    addRotateBlock(BAR_300, 0, {cx() - 220, top() - 400}, -15, {0.2f, 0.5f});
    // Works out at (cx + 210, top - 100).
    placeHair(a->getPosition() + Vec2(-40, 100));
}
