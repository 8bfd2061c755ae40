#include "scenes/GameScene.h"

#include <memory>
#include <string>

#include "GameEngine/AdsManager.h"
#include "GameEngine/CallbackManager.h"
#include "GameEngine/DataManager.h"
#include "app/Game.h"
#include "app/ProgressEvent.h"
#include "app/StoredKeys.h"
#include "engine/base/log.h"
#include "engine/input/event_dispatcher.h"
#include "engine/input/touch.h"
#include "engine/input/touch_listener.h"
#include "engine/physics/contact_listener.h"
#include "engine/physics/physics_body.h"
#include "engine/physics/physics_contact.h"
#include "engine/render/char_map_label.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/director.h"
#include "engine/scene/sprite.h"
#include "engine/ui/button.h"
#include "objects/DisappearBlock.h"
#include "objects/GameBody.h"
#include "objects/Hair.h"
#include "objects/Ojisan.h"
#include "objects/RotateBlock.h"
#include "scenes/GameSceneFactory.h"
#include "scenes/MenuParts.h"
#include "scenes/RateDialog.h"
#include "scenes/ResultPanels.h"
#include "scenes/ResultParts.h"
#include "scenes/RewardVideo.h"
#include "scenes/SceneBanners.h"
#include "scenes/StageRewards.h"
#include "scenes/StageTutorials.h"

using engine::Vec2;

namespace {

constexpr int STAGE_CONTENT_Z = 2000;
constexpr int HAIR_Z = 2010;
constexpr int HUD_Z = 3000;
constexpr int HUD_CAPTION_Z = 2000;
constexpr int CONTACT_LISTENER_PRIORITY = 1;

// The wig must rest on the head this long without interruption to be caught.
constexpr float CATCH_SECONDS = 1.0f;
// And be tilted less than this either way (the node's rotation as it stands, not reduced
// modulo 360: a wig that has spun round once is not level).
constexpr float LEVEL_DEGREES = 3.0f;
constexpr float START_DELAY_SECONDS = 1.0f;
constexpr float WIN_DELAY_SECONDS = 1.0f;
// From the end of the count to the rate dialog; sooner after an unlock notice, which has
// already kept the player waiting.
constexpr float RATE_DIALOG_DELAY_SECONDS = 3.1f;
constexpr float RATE_DIALOG_AFTER_UNLOCK_SECONDS = 1.5f;

bool isWig(int tag) { return tag == HAIR_TAG || tag == FAKE_HAIR_TAG; }

// The bar of a rotating block when the contact is between it and a wig or decoy, else null.
engine::Node* barTouchedByWig(engine::Node* a, engine::Node* b) {
    if (isWig(a->getTag()) && b->getTag() == ROTATE_BLOCK_BAR_TAG) return b;
    if (isWig(b->getTag()) && a->getTag() == ROTATE_BLOCK_BAR_TAG) return a;
    return nullptr;
}

void journalResult(int stage, bool won) {
    engine::log("GameScene: stage %d %s", stage, won ? "won" : "lost");
    ProgressEvent::journal("result", {{"stage", stage}, {"won", won}});
}

// A finished play, won or lost, counts towards the every-third-play interstitial.
void countPlay() {
    Game& game = *Game::getInstance();
    game.playCount += 1;
    DataManager::getInstance()->saveData(PLAY_COUNT_KEY, game.playCount, true);
    if (game.playCount % 3 == 0) game.showInterstitialAds();
}

// What a stage loads while it is built for later: both result panels; the rate dialog, which may
// follow this stage's win; and stage 1's result tutorial until it has been done.
std::vector<std::string> laterPictures(const Game& game) {
    std::vector<std::string> pictures = ResultPanels::picturesToPreload();
    auto add = [&pictures](const std::vector<std::string>& more) {
        pictures.insert(pictures.end(), more.begin(), more.end());
    };
    if (!game.hasShowRateDialog && !game.hasClickedRate) add(RateDialog::picturesToPreload());
    if (game.currentStage == 1 && !game.resultTutorDone) add(StageTutorials::resultTutorialPicturesToPreload());
    return pictures;
}

}  // namespace

GameScene::GameScene() = default;

// No video event may reach a stage that is gone.
GameScene::~GameScene() {
    if (CallbackManager* manager = CallbackManager::getInstance()) manager->removeHandler(this);
}

GameScene* GameScene::create() { return createLayer<GameScene>(); }

void GameScene::readPicturesAhead() {
    engine::TextureCache::getInstance()->readInBackground(laterPictures(*Game::getInstance()));
}

bool GameScene::init() {
    if (!engine::Layer::init()) return false;
    touchListener = engine::TouchListener::create();
    touchListener->setSwallowTouches(true);
    touchListener->onTouchBegan = [this](engine::Touch* t, engine::Event* e) { return onTouchBegan(t, e); };
    touchListener->onTouchMoved = [this](engine::Touch* t, engine::Event* e) { onTouchMoved(t, e); };
    touchListener->onTouchEnded = [this](engine::Touch* t, engine::Event* e) { onTouchEnded(t, e); };
    touchListener->onTouchCancelled = [this](engine::Touch* t, engine::Event* e) { onTouchCancelled(t, e); };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(touchListener,
                                                                                                  this);
    scheduleUpdate();
    // From now on reward-video events come to this stage.
    if (CallbackManager* manager = CallbackManager::getInstance()) manager->setHandler(this);
    return true;
}

void GameScene::setPhysicsWorld(engine::PhysicsWorld* world) { physicsWorld = world; }

void GameScene::initStage() {
    const Game& game = *Game::getInstance();
    const Vec2 size = Game::SCREEN_SIZE;
    const Vec2 center = Game::SCREEN_CENTER;

    addMenuBackground(this);

    hudNode = engine::Node::create();
    addChild(hudNode, HUD_Z);
    menuButton = addMenuButton(hudNode, ResultPanels::homeBtnCallback);
    if (engine::Sprite* caption = engine::Sprite::create("Game/stage.png")) {
        caption->setAnchorPoint(Vec2(0, 1));
        caption->setPosition(20, size.y - 20);
        hudNode->addChild(caption, HUD_CAPTION_Z);
        const std::string number = std::to_string(game.currentStage);
        if (engine::CharMapLabel* label = engine::CharMapLabel::create(number, "Game/num_stage.png", 26, 47, '0')) {
            label->setAnchorPoint(Vec2(0, 1));
            label->setPosition(caption->getPosition() + Vec2(caption->getContentSize().width + 10, 0));
            hudNode->addChild(label, HUD_CAPTION_Z);
        }
    }

    gameLayer = engine::Layer::create();
    addChild(gameLayer, STAGE_CONTENT_Z);

    hair = Hair::create();
    if (hair) {
        hair->setPosition(size + Vec2(400, 400));
        gameLayer->addChild(hair, HAIR_Z);
        hair->setVisible(false);
    }
    ojisan = Ojisan::create(game.currentCharacter);
    if (ojisan) {
        ojisan->setPosition(center.x, size.y - 880);
        gameLayer->addChild(ojisan, STAGE_CONTENT_Z);
    }
    setOjisanMoveArea(-300, size.x + 300, size.y - 1060, size.y - 850);

    resultPanels = std::make_unique<ResultPanels>(*this, *gameLayer, *hudNode);
    for (const std::string& picture : laterPictures(game)) engine::TextureCache::getInstance()->addImage(picture);
    rewards = std::make_unique<StageRewards>(*this, *resultPanels);
    rateDialog = std::make_unique<RateDialog>(*this, *gameLayer, *hudNode, *resultPanels);
    rewardVideo = std::make_unique<RewardVideo>(*this, *resultPanels, *rewards);
    resultPanels->setAddButtonCallback([this](engine::Widget* sender) { rewardVideo->addBtnCallback(sender); });
    tutorials = std::make_unique<StageTutorials>(*this, hair, menuButton, *resultPanels,
                                                 [this] { isGameStarted = true; });
}

void GameScene::setOjisanMoveArea(float minX, float maxX, float minY, float maxY) {
    moveAreaMinX = minX;
    moveAreaMaxX = maxX;
    moveAreaMinY = minY;
    moveAreaMaxY = maxY;
}

void GameScene::setHairRotateSpeedLimit(float limit) { hair->getPhysicsBody()->setAngularVelocityLimit(limit); }

void GameScene::gameStart() {
    // The catch captures the screen: what it copies the frame into is made now, off the frame.
    engine::Director::getInstance()->prepareCapture();
    isGameStarted = true;
    hair->setVisible(true);
    hair->getPhysicsBody()->setGravityEnable(true);
}

// A decided play stays decided, whoever decides it: the catch timer, the loss test, or a tool
// that shows a panel at once. What the play earned (record, point, play count) is one commit;
// the result line comes last.
void GameScene::win() {
    const ProgressEvent play;
    isGameOver = true;
    Game& game = *Game::getInstance();
    if (game.stageClearRecord < game.currentStage) {
        game.stageClearRecord = game.currentStage;
        DataManager::getInstance()->saveData(STAGE_CELAR_RECORD_KEY, game.stageClearRecord, true);
        game.earnPoint(1);
    }
    showRateAfterResult = RateDialog::isDue(game);
    resultPanels->setupSuccessNode();
    // The success buttons wait until the rate dialog has been answered.
    if (showRateAfterResult) resultPanels->setSuccessButtonsTouchEnabled(false);
    resultPanels->showSuccessNode();
    countPlay();
    journalResult(game.currentStage, true);
}

void GameScene::lose() {
    const ProgressEvent play;
    isGameOver = true;
    resultPanels->setupFailNode();
    resultPanels->showFailNode();
    countPlay();
    journalResult(Game::getInstance()->currentStage, false);
}

void GameScene::onEnter() {
    engine::Layer::onEnter();
    contactListener = engine::ContactListener::create();
    contactListener->onContactBegin = [this](engine::PhysicsContact& c) { return onContactBegin(c); };
    contactListener->onContactPreSolve = [this](engine::PhysicsContact& c, engine::PhysicsContactPreSolve& s) {
        return onContactPreSolve(c, s);
    };
    contactListener->onContactPostSolve = [this](engine::PhysicsContact& c, const engine::PhysicsContactPostSolve& s) {
        onContactPostSolve(c, s);
    };
    contactListener->onContactSeparate = [this](engine::PhysicsContact& c) { onContactSeparate(c); };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(
        contactListener.get(), CONTACT_LISTENER_PRIORITY);
}

void GameScene::onExit() {
    engine::Layer::onExit();
    if (contactListener) {
        engine::Director::getInstance()->getEventDispatcher()->removeEventListener(contactListener.get());
        contactListener = nullptr;
    }
}

void GameScene::onEnterTransitionDidFinish() {
    engine::Layer::onEnterTransitionDidFinish();
    showSceneBanner("1");
    if (!isGameTutorialRunning()) {
        runAction(callAfter(START_DELAY_SECONDS, [this] { gameStart(); }));
        return;
    }
    // The tutorial releases the wig and the menu button when it ends.
    setTouch(menuButton, false);
    tutorials->prepareGameTutorial();
}

void GameScene::onExitTransitionDidStart() {
    AdsManager::getInstance()->hideWebViewIcon();
    AdsManager::getInstance()->showDialogAds(false);
    AdsManager::getInstance()->showHouseAds(false);
    hideSceneBanners();
    AdsManager::getInstance()->hideWebViewAds(0);
    unscheduleAllCallbacks();
    engine::Layer::onExitTransitionDidStart();
}

void GameScene::update(float dt) {
    AdsManager::getInstance()->update(dt, this);
    if (isGameTutorialRunning()) {
        tutorials->holdFallingHair();
        return;
    }
    if (isGameStarted && !isGameOver) {
        if (isHairOnHead) {
            hairOnHeadTime += dt;
            if (hairOnHeadTime > CATCH_SECONDS) catchHair();
        }
        if (!isGameOver && hair->getPositionY() < LOSS_Y) lose();
    }
    if (!isGameOver) return;
    if (resultPanels->addRewardSprites(dt)) finishAddingReward();
    // Checked on every result frame, so a player back from rating while a result shows gets it.
    const Game& game = *Game::getInstance();
    if (game.hasRate && !game.hasGotRateReward) rewards->grantRateReward();
}

void GameScene::addReward(int count) { rewards->addReward(count); }

// A stage whose furniture is not built has no panel to offer the video on.
void GameScene::adsVideoStarted() {
    if (rewardVideo) rewardVideo->adsVideoStarted();
}

void GameScene::adsVideoReward() {
    if (rewardVideo) rewardVideo->adsVideoReward();
}

void GameScene::adsVideoClosed() {
    if (rewardVideo) rewardVideo->adsVideoClosed();
}

void GameScene::catchHair() {
    ojisan->smile();
    hair->getPhysicsBody()->setDynamic(false);
    // The share buttons of the success panel send this picture.
    engine::Director::getInstance()->captureScreen(nullptr, CAPTURE_FILE);
    runAction(callAfter(WIN_DELAY_SECONDS, [this] { win(); }));
    isGameOver = true;
}

// The count has just ended (and stopped itself).
void GameScene::finishAddingReward() {
    Game& game = *Game::getInstance();
    const bool unlocked = game.checkUnlockOutfit();
    if (unlocked) {
        rewards->setupUnlockOutfitDialog();
        rewards->showUnlockOutfitDialog();
    }
    if (game.currentStage == 1 && !game.resultTutorDone) tutorials->prepareResultTutorial();
    if (showRateAfterResult) {
        rateDialog->setupRateNode();
        runAction(callAfter(unlocked ? RATE_DIALOG_AFTER_UNLOCK_SECONDS : RATE_DIALOG_DELAY_SECONDS,
                            [this] { rateDialog->showRateNode(); }));
    }
}

bool GameScene::onTouchBegan(engine::Touch* touch, engine::Event*) {
    if (isGameOver) {
        tutorials->resultTutorialTapped();
        return false;
    }
    if (isGameTutorialRunning()) {
        tutorials->gameTutorialTapped();
        return false;
    }
    touchOffset = ojisan->getPosition() - touch->getLocation();
    return true;
}

void GameScene::onTouchMoved(engine::Touch* touch, engine::Event*) {
    if (isGameOver || isGameTutorialRunning()) return;
    const Vec2 location = touch->getLocation();
    ojisan->setPosition(location + touchOffset);
    clampOjisan(location);
}

void GameScene::moveOjisanBy(Vec2 offset) {
    if (isGameOver || isGameTutorialRunning()) return;
    const Vec2 at = ojisan->getPosition() + offset;
    ojisan->setPosition({std::max(moveAreaMinX, std::min(at.x, moveAreaMaxX)),
                         std::max(moveAreaMinY, std::min(at.y, moveAreaMaxY))});
}

void GameScene::tapTutorial() {
    if (isGameOver) tutorials->resultTutorialTapped();
    else if (isGameTutorialRunning()) tutorials->gameTutorialTapped();
}

// Each clamp that fires re-anchors the drag at the edge, so the finger's way back moves the
// ojisan at once instead of first undoing the distance it overshot.
void GameScene::clampOjisan(Vec2 location) {
    const auto holdAt = [&](Vec2 at) {
        ojisan->setPosition(at);
        touchOffset = at - location;
    };
    if (ojisan->getPositionY() < moveAreaMinY) holdAt({ojisan->getPositionX(), moveAreaMinY});
    if (ojisan->getPositionY() > moveAreaMaxY) holdAt({ojisan->getPositionX(), moveAreaMaxY});
    if (ojisan->getPositionX() < moveAreaMinX) holdAt({moveAreaMinX, ojisan->getPositionY()});
    if (ojisan->getPositionX() > moveAreaMaxX) holdAt({moveAreaMaxX, ojisan->getPositionY()});
}

void GameScene::onTouchEnded(engine::Touch*, engine::Event*) {}

void GameScene::onTouchCancelled(engine::Touch*, engine::Event*) {}

bool GameScene::onContactBegin(engine::PhysicsContact& contact) {
    engine::Node* a = contact.getNodeA();
    engine::Node* b = contact.getNodeB();
    if (!a || !b) return true;
    if (engine::Node* bar = barTouchedByWig(a, b)) {
        if (auto* block = dynamic_cast<RotateBlock*>(bar->getParent())) block->collideWithHair();
    } else if (auto* block = dynamic_cast<DisappearBlock*>(a->getTag() == DISAPPEAR_BLOCK_TAG ? a : b)) {
        block->collideWithOthers();
    }
    return true;
}

bool GameScene::onContactPreSolve(engine::PhysicsContact&, engine::PhysicsContactPreSolve& solve) {
    solve.setRestitution(0);
    return true;
}

void GameScene::onContactPostSolve(engine::PhysicsContact& contact, const engine::PhysicsContactPostSolve&) {
    engine::Node* a = contact.getNodeA();
    engine::Node* b = contact.getNodeB();
    if (!a || !b) return;
    if (a->getTag() == OJISAN_TAG) std::swap(a, b);
    if (a->getTag() != HAIR_TAG || b->getTag() != OJISAN_TAG) return;
    const float rotation = a->getRotation();
    if (-LEVEL_DEGREES < rotation && rotation < LEVEL_DEGREES) {
        isHairOnHead = true;
    } else {
        isHairOnHead = false;
        hairOnHeadTime = 0;
    }
}

void GameScene::onContactSeparate(engine::PhysicsContact& contact) {
    engine::Node* a = contact.getNodeA();
    engine::Node* b = contact.getNodeB();
    if (!a || !b) return;
    isHairOnHead = false;
    hairOnHeadTime = 0;
    if (engine::Node* bar = barTouchedByWig(a, b)) {
        if (engine::PhysicsBody* body = bar->getPhysicsBody()) body->setGravityEnable(true);
    }
}

bool GameScene::isGameTutorialRunning() const {
    const Game& game = *Game::getInstance();
    return game.currentStage == 1 && !game.gameTutorDone;
}
