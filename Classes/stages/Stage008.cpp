#include "stages/Stage008.h"

#include "app/Game.h"
#include "scenes/GameSceneFactory.h"

engine::Scene* Stage008::scene() { return makeStageScene<Stage008>({0, -980}); }

Stage008* Stage008::create() { return createStageLayer<Stage008>(); }

void Stage008::initStage() {
    GameScene::initStage();
    const float cx = Game::SCREEN_CENTER.x;
    const float top = Game::SCREEN_SIZE.y;
    setHairRotateSpeedLimit(0.1f);
    addStillBlock("Game/game_gimmick_300.png", {cx - 200, top - 200}, 10);
    addStillBlock("Game/game_gimmick_300.png", {cx + 240, top - 330}, -15);
    placeHair({cx - 160, top - 175}, 10);
}
