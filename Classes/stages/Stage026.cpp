/*
 * Sets up a layout of bars symmetric about the centre line, with the decoys scattered around the
 * wig.
 */
#include "stages/Stage026.h"

using engine::Vec2;

engine::Scene* Stage026::scene() { return makeStageScene<Stage026>(DEFAULT_GRAVITY); }

Stage026* Stage026::create() { return createLayer<Stage026>(); }

void Stage026::initStage() {
    GameScene::initStage();
    setHairRotateSpeedLimit(0.1);
    addStillBlock(BAR_300, {cx() - 253, top() - 100}, 90);
    addStillBlock(BAR_300, {cx() + 253, top() - 100}, 90);
    addStillBlock(BAR_200, {cx() - 183, top() - 330}, 45);
    addStillBlock(BAR_200, {cx() + 183, top() - 330}, -45);
    addDisappearBlock(BAR_200, 0.5f, {cx(), top() - 400});
    placeHair({cx(), top() - 100});
    // Reads the wig's position, so placeHair must come first; with the wig at (cx, top - 100) this
    // decoy lands at (cx + 100, top - 160).
    addFakeHair(1.3f, hair->getPosition() + Vec2(100, -60));
    addFakeHair(1.3f, hair->getPosition() + Vec2(-120, -80));
    addFakeHair(1.3f, hair->getPosition() + Vec2(110, 40));
}
