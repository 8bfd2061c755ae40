#include "app/GameApplication.h"

#include "engine/app/launch_options.h"
#include "engine/app/render_view.h"
#include "engine/base/log.h"
#include "engine/scene/director.h"
#include "engine/storage/file_utils.h"
#include "scenes/PipelineScene.h"

using namespace engine;

GameApplication::GameApplication() : Application("catch the wig") {}

void GameApplication::initSurfaceAttributes() {
    setSurfaceAttributes({.redBits = 8, .greenBits = 8, .blueBits = 8, .alphaBits = 8,
                          .depthBits = 24, .stencilBits = 8});
}

bool GameApplication::applicationDidFinishLaunching() {
    Director* director = Director::getInstance();
    if (!director->getRenderView()) {
        auto view = RenderView::createWithRect(getName(), Rect(0, 0, 640, 960), 1.0f);
        if (!view) return false;
        director->setRenderView(std::move(view));
    }
    RenderView* view = director->getRenderView();
    if (LaunchOptions::current().device == LaunchOptions::DeviceKind::TABLET) {
        log("GameApplication: tablet mode with the fixed-height policy");
        view->setDesignResolutionSize(640, 960, ResolutionPolicy::FIXED_HEIGHT);
    } else {
        log("GameApplication: phone mode with the fixed-width policy");
        view->setDesignResolutionSize(640, 960, ResolutionPolicy::FIXED_WIDTH);
    }
    director->setAnimationInterval(1.0 / 60);
    FileUtils::getInstance()->addSearchPath("artworks");
    director->runWithScene(PipelineScene::scene());
    return true;
}

void GameApplication::applicationDidEnterBackground() { Director::getInstance()->stopAnimation(); }

void GameApplication::applicationWillEnterForeground() { Director::getInstance()->startAnimation(); }
