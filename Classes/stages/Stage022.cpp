/*
 * Sets up two bars, each carrying a hairpiece tilted to match it.
 */
#include "stages/Stage022.h"

using engine::Vec2;

engine::Scene* Stage022::scene() { return makeStageScene<Stage022>(DEFAULT_GRAVITY); }

Stage022* Stage022::create() { return createLayer<Stage022>(); }

void Stage022::initStage() {
    GameScene::initStage();
    setHairRotateSpeedLimit(0.2);
    auto* a = addStillBlock(BAR_300, {cx() + 280, top() - 280}, -10);
    auto* b = addStillBlock(BAR_300, {cx() - 240, top() - 280}, 15);
    // Starts at (cx - 260, top - 240), level with the wig at (cx + 300, top - 240).
    addFakeHair(2, b->getPosition() + Vec2(-20, 40), 15)->getPhysicsBody()->setAngularVelocityLimit(0.3f);
    placeHair(a->getPosition() + Vec2(20, 40), -10);
}
