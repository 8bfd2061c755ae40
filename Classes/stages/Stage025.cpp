/*
 * Sets up three bars and four hairpieces around the top bar's position; update alone gives the
 * bars their spin, using the order in which initStage stored them.
 */
#include "stages/Stage025.h"

using engine::Vec2;

engine::Scene* Stage025::scene() { return makeStageScene<Stage025>(DEFAULT_GRAVITY); }

Stage025* Stage025::create() { return createLayer<Stage025>(); }

void Stage025::initStage() {
    GameScene::initStage();
    setHairRotateSpeedLimit(0.2);
    auto* r1 = addRotateBlock(BAR_200, 0, {cx(), top() - 150});
    rotateBlocks.push_back(r1);
    rotateBlocks.push_back(addRotateBlock(BAR_200, 0, {cx() - 200, top() - 300}));
    rotateBlocks.push_back(addRotateBlock(BAR_200, 0, {cx() + 210, top() - 250}));
    placeHair(r1->getPosition() + Vec2(-100, 200));
    addFakeHair(1.3f, r1->getPosition() + Vec2(100, 180));
    addFakeHair(1.3f, r1->getPosition() + Vec2(0, 250));
    addFakeHair(1.3f, r1->getPosition() + Vec2(-80, 150));
}

void Stage025::update(float dt) {
    GameScene::update(dt);
    // Index 1, the left bar, turns against the other two, so reordering the pushes changes which
    // bar is reversed.
    for (size_t i = 0; i < rotateBlocks.size(); ++i)
        rotateBlocks[i]->setAngularVelocity(i == 1 ? -3 : 3);
}
