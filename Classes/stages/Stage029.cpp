/*
 * Sets up three bars and starts the wig over the left one, at the same tilt.
 */
#include "stages/Stage029.h"

using engine::Vec2;

engine::Scene* Stage029::scene() { return makeStageScene<Stage029>(DEFAULT_GRAVITY); }

Stage029* Stage029::create() { return createLayer<Stage029>(); }

void Stage029::initStage() {
    GameScene::initStage();
    setHairRotateSpeedLimit(0.1);
    auto* a = addStillBlock(BAR_300, {cx() - 220, top() - 200}, 10);
    addStillBlock(BAR_200, {cx() + 280, top() - 280}, 90);
    addDisappearBlock(BAR_200, 0.3f, {cx() + 168, top() - 400});
    // Works out at (cx - 200, top - 170).
    placeHair(a->getPosition() + Vec2(20, 30), 10);
}
