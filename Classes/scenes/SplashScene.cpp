#include "scenes/SplashScene.h"

#include "GameEngine/NodeFactory.h"
#include "app/Game.h"
#include "engine/action/action_instant.h"
#include "engine/action/action_interval.h"
#include "engine/render/font_library.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "scenes/MenuParts.h"
#include "scenes/TitleScene.h"

namespace {
constexpr float SPLASH_SECONDS = 3.0f;
// Once the splash has been up this long, the title's pictures and the font renderer are made
// ready in the background, so the frame that builds the title reads no file and loads no
// library. Not at once: the first frames of a start have the machine to themselves.
constexpr float GET_READY_SECONDS = 0.5f;
constexpr const char* SPLASH_PICTURE = "splash.png";
}  // namespace

engine::Scene* SplashScene::scene() { return sceneWithLayer<SplashScene>(); }

SplashScene* SplashScene::create() { return createLayer<SplashScene>(); }

void SplashScene::startReadingPicture() { engine::TextureCache::getInstance()->readInBackground({SPLASH_PICTURE}); }

bool SplashScene::init() {
    if (!Layer::init()) return false;
    auto* handOver = engine::Sequence::create(engine::DelayTime::create(SPLASH_SECONDS),
                                              engine::CallFunc::create([this] { gotoTitle(); }));
    if (engine::Sprite* picture = engine::Sprite::create(SPLASH_PICTURE)) {
        picture->setPosition(Game::SCREEN_CENTER);
        addChild(picture, 0);
    }
    runAction(handOver);
    runAction(engine::Sequence::create(engine::DelayTime::create(GET_READY_SECONDS),
                                       engine::CallFunc::create([] { getTitleReady(); })));
    return true;
}

void SplashScene::getTitleReady() {
    TitleScene::readPicturesAhead();
    engine::loadFontLibraryInBackground();
}

void SplashScene::gotoTitle() {
    replaceSceneWithFade(TitleScene::scene(), MENU_FADE_SECONDS);
}
