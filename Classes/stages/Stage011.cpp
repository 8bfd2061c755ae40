/*
 * Hangs one turning bar, pinned at 0.2 of its length, and drops the wig from cx - 110, top - 50.
 */
#include "stages/Stage011.h"

using engine::Vec2;

engine::Scene* Stage011::scene() { return makeStageScene<Stage011>(DEFAULT_GRAVITY); }

Stage011* Stage011::create() { return createLayer<Stage011>(); }

void Stage011::initStage() {
    GameScene::initStage();
    setHairRotateSpeedLimit(0.3);
    auto* r = addRotateBlock(BAR, 0, {cx() - 260, top() - 200}, 30, {0.2f, 0.5f});
    placeHair(r->getPosition() + Vec2(150, 150));
}
