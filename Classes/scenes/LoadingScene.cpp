/*
 * Fills the wait before a stage with two looping pictures over the menu background. Building the
 * layer also starts the background reading of the stage's pictures. Once the fade-in has ended,
 * the banner appears and a delayed action starts, which ends in gotoStage. That swaps in the stage
 * scene with a fade, and the banners are hidden as this layer starts to leave. Meanwhile the
 * per-frame update hands its time to the ads.
 */
#include "scenes/LoadingScene.h"

#include <string>

#include "GameEngine/AdsManager.h"
#include "GameEngine/NodeFactory.h"
#include "app/Game.h"
#include "engine/action/action_instant.h"
#include "engine/action/action_interval.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "scenes/GameScene.h"
#include "scenes/MenuParts.h"
#include "scenes/SceneBanners.h"
#include "stages/StageFactory.h"

namespace {

constexpr float WAIT_SECONDS = 5.0f;
constexpr float FRAME_SECONDS = 0.2f;

// Frames 1, 2, 3, 2 of base + "_0N.png", looping (the middle one shows twice a round).
void addLooping(engine::Node* layer, const std::string& base, engine::Vec2 position) {
    engine::Sprite* sprite = engine::Sprite::create(base + "_01.png");
    // A missing first picture leaves out this one animation; the rest of the screen and the timed
    // move to the stage go on without it.
    if (!sprite) return;
    sprite->setPosition(position);
    layer->addChild(sprite, 2000);
    sprite->runAction(loopOfPictures(
        {base + "_01.png", base + "_02.png", base + "_03.png", base + "_02.png"}, FRAME_SECONDS));
}

}  // namespace

engine::Scene* LoadingScene::scene() { return sceneWithLayer<LoadingScene>(); }

LoadingScene* LoadingScene::create() { return createLayer<LoadingScene>(); }

bool LoadingScene::init() {
    if (!Layer::init()) return false;
    scheduleUpdate();
    addMenuBackground(this);
    const engine::Vec2 caption(Game::SCREEN_CENTER.x, Game::SCREEN_SIZE.y - 230);
    addLooping(this, "Loading/tx_loading", caption);
    addLooping(this, pictureName("Loading/ojisan_loading_%02d", Game::getInstance()->currentCharacter),
               caption + engine::Vec2(0, -285));
    // Started while the layer is being built, so the reading has the fade-in as well as the
    // five-second wait to get ahead of the stage's construction.
    GameScene::readPicturesAhead();
    return true;
}

void LoadingScene::onEnterTransitionDidFinish() {
    Layer::onEnterTransitionDidFinish();
    showSceneBanner(resultBannerName());
    runAction(engine::Sequence::create(engine::DelayTime::create(WAIT_SECONDS),
                                       engine::CallFunc::create([this] { gotoStage(); })));
}

void LoadingScene::onExitTransitionDidStart() {
    hideSceneBanners();
    Layer::onExitTransitionDidStart();
}

void LoadingScene::gotoStage() {
    Game* game = Game::getInstance();
    // The corrected number is written back to Game, so later readers also see stage 1. One past
    // STAGE_COUNT, for example, wraps to the first stage.
    if (game->currentStage < 1 || game->currentStage > StageFactory::STAGE_COUNT)
        game->currentStage = 1;
    replaceSceneWithFade(StageFactory::createScene(game->currentStage), MENU_FADE_SECONDS);
}

void LoadingScene::update(float dt) { AdsManager::getInstance()->update(dt, this); }
