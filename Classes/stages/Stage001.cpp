/*
 * Starts the wig 10 left of centre and 100 above the top edge, without blocks.
 */
#include "stages/Stage001.h"

engine::Scene* Stage001::scene() { return makeStageScene<Stage001>({0, -490}); }

Stage001* Stage001::create() { return createLayer<Stage001>(); }

void Stage001::initStage() {
    GameScene::initStage();
    setHairRotateSpeedLimit(0.1);
    placeHair({cx() - 10, top() + 100});
}
