#include "stages/Stage001.h"

#include "app/Game.h"
#include "objects/Hair.h"
#include "scenes/GameSceneFactory.h"

engine::Scene* Stage001::scene() { return makeStageScene<Stage001>({0, -490}); }

Stage001* Stage001::create() { return createStageLayer<Stage001>(); }

void Stage001::initStage() {
    GameScene::initStage();
    setHairRotateSpeedLimit(0.1f);
    hair->setPosition(Game::SCREEN_CENTER.x - 10, Game::SCREEN_SIZE.y + 100);
}
