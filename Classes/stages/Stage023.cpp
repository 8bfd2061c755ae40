/*
 * Sets up one pinned bar and measures both hairpieces from its pivot.
 */
#include "stages/Stage023.h"

using engine::Vec2;

engine::Scene* Stage023::scene() { return makeStageScene<Stage023>(DEFAULT_GRAVITY); }

Stage023* Stage023::create() { return createLayer<Stage023>(); }

void Stage023::initStage() {
    GameScene::initStage();
    setHairRotateSpeedLimit(0.1);
    auto* r = addRotateBlock(BAR_300, 1, {cx() - 50, top() - 280}, 0, {0, 0.5f});
    // Starts at (cx - 190, top + 20), just above the visible area.
    addFakeHair(2, r->getPosition() + Vec2(-140, 300))->getPhysicsBody()->setAngularVelocityLimit(0.1f);
    placeHair(r->getPosition() + Vec2(40, 35));
}
