/*
 * Sets up two bars and places the wig from the pinned one.
 */
#include "stages/Stage015.h"

using engine::Vec2;

engine::Scene* Stage015::scene() { return makeStageScene<Stage015>(DEFAULT_GRAVITY); }

Stage015* Stage015::create() { return createLayer<Stage015>(); }

void Stage015::initStage() {
    GameScene::initStage();
    setHairRotateSpeedLimit(0.4);
    auto* r = addRotateBlock(BAR_300, 0, {cx() + 310, top() - 200}, 0, {0.8f, 0.5f});
    addStillBlock(BAR_200, {cx() + 150, top() - 410});
    // Measured from the pivot, not the bar's middle: (cx + 250, top - 50).
    placeHair(r->getPosition() + Vec2(-60, 150));
}
