/*
 * Sets up two bars and the wig at fixed offsets from the screen.
 */
#include "stages/Stage014.h"

engine::Scene* Stage014::scene() { return makeStageScene<Stage014>(DEFAULT_GRAVITY); }

Stage014* Stage014::create() { return createLayer<Stage014>(); }

void Stage014::initStage() {
    GameScene::initStage();
    setHairRotateSpeedLimit(0.4);
    lowerOjisan(top() - 1000, top() - 1060, top() - 950);
    addStillBlock(BAR, {cx() + 200, top() - 200}, -20);
    addRotateBlock(BAR, 1, {cx() - 220, top() - 330}, 20, {0.3f, 0.5f});
    // Repeats the still bar's x instead of reading it, so shift both together.
    placeHair({cx() + 200, top() - 100});
}
