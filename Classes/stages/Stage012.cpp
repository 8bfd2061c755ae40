/*
 * Hangs one delayed turning bar and starts the wig at cx - 70, top - 20, its angle 25 against the
 * bar's 15.
 */
#include "stages/Stage012.h"

using engine::Vec2;

engine::Scene* Stage012::scene() { return makeStageScene<Stage012>(DEFAULT_GRAVITY); }

Stage012* Stage012::create() { return createLayer<Stage012>(); }

void Stage012::initStage() {
    GameScene::initStage();
    setHairRotateSpeedLimit(0.3);
    auto* r = addRotateBlock(BAR, 0.4f, {cx() + 200, top() - 200}, 15, {0.8f, 0.5f});
    placeHair(r->getPosition() + Vec2(-270, 180), 25);
}
