/*
 * Sets up two bars and places the wig from the upper one's pivot.
 */
#include "stages/Stage028.h"

using engine::Vec2;

engine::Scene* Stage028::scene() { return makeStageScene<Stage028>(DEFAULT_GRAVITY); }

Stage028* Stage028::create() { return createLayer<Stage028>(); }

void Stage028::initStage() {
    GameScene::initStage();
    setHairRotateSpeedLimit(0.1);
    auto* r = addRotateBlock(BAR, 0.5f, {cx() + 300, top() - 180}, 0, {0.8f, 0.5f});
    addDisappearBlock(BAR_200, 0, {cx(), top() - 450});
    // Ten left of the pivot, so on the longer arm.
    placeHair(r->getPosition() + Vec2(-10, 30));
}
