/*
 * Sets up the wig and four decoys that share one delay and differ only in place and tilt.
 */
#include "stages/Stage021.h"

engine::Scene* Stage021::scene() { return makeStageScene<Stage021>(DEFAULT_GRAVITY); }

Stage021* Stage021::create() { return createLayer<Stage021>(); }

void Stage021::initStage() {
    GameScene::initStage();
    setHairRotateSpeedLimit(0.2);
    placeHair({cx() + 30, top() - 150}, -10);
    // Goes on the stage layer, not gameLayer, so it covers the wig.
    addFakeHairAboveAll(1.3f, {cx() + 100, top() - 180}, 14);
    addFakeHairAboveAll(1.3f, {cx() - 40, top() - 120}, 4);
    addFakeHairAboveAll(1.3f, {cx() + 70, top() - 80}, -4);
    addFakeHairAboveAll(1.3f, {cx() - 50, top() - 70}, 4);
}
