#include "stages/Stage008.h"

#include "app/Game.h"
#include "objects/Hair.h"
#include "objects/StillBlock.h"
#include "scenes/GameSceneFactory.h"

namespace {

void addStillBar(engine::Node* layer, engine::Vec2 position, float rotation) {
    StillBlock* bar = StillBlock::create("Game/game_gimmick_300.png");
    if (!bar) return;
    bar->setPosition(position);
    bar->setRotation(rotation);
    layer->addChild(bar, 2000);
}

}  // namespace

engine::Scene* Stage008::scene() { return makeStageScene<Stage008>({0, -980}); }

Stage008* Stage008::create() { return createStageLayer<Stage008>(); }

void Stage008::initStage() {
    GameScene::initStage();
    const float cx = Game::SCREEN_CENTER.x;
    const float top = Game::SCREEN_SIZE.y;
    setHairRotateSpeedLimit(0.1f);
    addStillBar(gameLayer, {cx - 200, top - 200}, 10);
    addStillBar(gameLayer, {cx + 240, top - 330}, -15);
    hair->setPosition(cx - 160, top - 175);
    hair->setRotation(10);
}
