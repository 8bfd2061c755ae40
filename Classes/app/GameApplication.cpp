/*
 * Launch is one chain: render view, design resolution, configuration, the Game singleton, input
 * handlers, then the first scene, and a missing view or scene ends it with false. Going to the
 * background stops the animation, the sound and the AID loading and replans the reminder; coming
 * back restarts those three and then either records a rating or asks for an ad. The callbacks
 * share no fields of their own beyond the options and the clock, so what must carry over between
 * them, such as the rating flags, lives in Game.
 */
#include "app/GameApplication.h"

#include <cstdlib>

#include "GameEngine/AdsManager.h"
#include "GameEngine/AudioManager.h"
#include "GameEngine/CommonFunction.h"
#include "GameEngine/Configuration.h"
#include "GameEngine/DataManager.h"
#include "GameEngine/NotificationManager.h"
#include "app/Game.h"
#include "app/PlayControls.h"
#include "app/ReminderSchedule.h"
#include "app/SavedWindow.h"
#include "app/ScreenshotKey.h"
#include "app/StoredKeys.h"
#include "app/VolumeKeys.h"
#include "engine/app/render_view.h"
#include "engine/base/log.h"
#include "engine/network/http_client.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "engine/storage/file_utils.h"
#include "scenes/LoadingScene.h"
#include "scenes/SplashScene.h"

using namespace engine;

GameApplication::GameApplication(const RunOptions& run, const GameOptions& options)
    : Application("catch the wig", run), options_(options) {}

// The splash, or with a stage asked for the loading scene of that stage.
Scene* GameApplication::firstScene() const {
    if (!options_.stage) return SplashScene::scene();
    // The stage travels through the Game singleton because LoadingScene::scene() takes no
    // argument; nothing is saved here.
    Game::getInstance()->currentStage = *options_.stage;
    return LoadingScene::scene();
}

void GameApplication::initSurfaceAttributes() {
    setSurfaceAttributes({.redBits = 8, .greenBits = 8, .blueBits = 8, .alphaBits = 8,
                          .depthBits = 24, .stencilBits = 8});
}

bool GameApplication::applicationDidFinishLaunching() {
    // Only needed when firstScene() will choose the splash, so the condition matches the one
    // there.
    if (!options_.stage) SplashScene::startReadingPicture();
    Director* director = Director::getInstance();
    // A view that is already set is kept as it is; the 640 by 960 one is made only when there is
    // none.
    if (!director->getRenderView()) {
        auto view = RenderView::createWithRect(getName(), Rect(0, 0, 640, 960), 1.0f, getRunOptions());
        if (!view) return false;
        director->setRenderView(std::move(view));
    }
    RenderView* view = director->getRenderView();
    SavedWindow::restore(*view);
    if (CommonFunction::getInstance()->isTablet()) {
        log("GameApplication: tablet mode with the fixed-height policy");
        view->setDesignResolutionSize(640, 960, ResolutionPolicy::FIXED_HEIGHT);
    } else {
        log("GameApplication: phone mode with the fixed-width policy");
        view->setDesignResolutionSize(640, 960, ResolutionPolicy::FIXED_WIDTH);
    }

    // The ad networks and servers that Game sets up read their ids from it.
    Configuration::load();
    // Has to follow Configuration::load(), which supplies the limits.
    engine::HttpClient::getInstance()->setLimits(Configuration::get().httpLimits);
    // The ad-server login below waits for the first frame rather than the first frame for it.
    engine::HttpClient::getInstance()->holdUntilFirstFrame();
    // Game takes the screen metrics when it is created, so only after the design resolution.
    log("Run!!!!!!");
    Game* game = Game::getInstance();
    game->init();
    log("Run!!!!!!");
    // Replaces the nameless starting mode before isDebugMode() is asked below.
    game->setMode(GameMode::Release);
    log("Run!!!!!!");

    VolumeKeys::install();
    ScreenshotKey::install();
    PlayControls::install(view->getKind() == RenderView::Kind::WINDOW);
    director->setDisplayStats(game->isDebugMode());
    director->setAnimationInterval(1.0 / 60);
    FileUtils::getInstance()->addSearchPath("artworks");
    Scene* first = firstScene();
    if (!first) return false;
    director->runWithScene(first);
    // Balanced by the stop in applicationDidEnterBackground and started again on each return.
    CommonFunction::getInstance()->startAIDLoading();
    return true;
}

void GameApplication::applicationDidEnterBackground() {
    Director::getInstance()->stopAnimation();
    AudioManager::getInstance()->pauseAll();
    CommonFunction::getInstance()->stopAIDLoading();
    planDailyReminder();
}

void GameApplication::applicationWillTerminate() {
    // There is no view if launch failed to create one, and then nothing is remembered.
    if (RenderView* view = Director::getInstance()->getRenderView()) SavedWindow::remember(*view);
}

void GameApplication::planDailyReminder() {
    NotificationManager* notifications = NotificationManager::getInstance();
    // Clearing first keeps repeated departures from piling up reminders.
    notifications->cancelAllNotifications();
    const std::time_t now = clock_();
    std::tm utc{};
    gmtime_r(&now, &utc);
    // lrand48() is never negative, which reminderMessage() needs for its table index. Leaving at
    // 10:30 UTC is 19:30 in Japan, so the delay is 2 * 60 - 30 = 90 minutes.
    notifications->scheduleNotification(reminderMessage(lrand48()), REMINDER_TAG,
                                        reminderDelayMinutes(utc.tm_hour, utc.tm_min), 0, true,
                                        REMINDER_REPEAT_MINUTES);
    if (Game::getInstance()->isDebugMode()) log("%s", notifications->getScheduledNotifications().c_str());
}

void GameApplication::applicationWillEnterForeground() {
    Director::getInstance()->startAnimation();
    AudioManager::getInstance()->resumeAll();
    CommonFunction::getInstance()->startAIDLoading();
    Game* game = Game::getInstance();
    // Coming back from the store page after pressing the rate button is what counts as rating.
    if (game->hasClickedRate && !game->hasRate) {
        game->hasRate = true;
        DataManager::getInstance()->saveData(HAS_RATE_KEY, true, true);
        // Skips the ad for this one return; with hasRate now set, later returns go on to the call
        // below.
        return;
    }
    AdsManager::getInstance()->showGoodAd(Director::getInstance()->getRunningScene());
}
