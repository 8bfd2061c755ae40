#include "scenes/StageRewards.h"

#include "GameEngine/AdsManager.h"
#include "GameEngine/DataManager.h"
#include "app/Game.h"
#include "app/ProgressEvent.h"
#include "app/StoredKeys.h"
#include "engine/scene/layer.h"
#include "scenes/ResultPanels.h"
#include "scenes/ResultParts.h"

namespace {

constexpr int UNLOCK_NOTICE_Z = 10100;
constexpr float RATE_REWARD_DELAY = 1.0f;
constexpr int RATE_REWARD_POINTS = 3;

}  // namespace

StageRewards::StageRewards(engine::Layer& scene, ResultPanels& panels) : scene(scene), panels(panels) {}

// The flag is set at once, so the reward comes once in this run, but saved only with its points:
// a kill in between leaves neither, and the next run grants the reward again.
void StageRewards::grantRateReward() {
    Game::getInstance()->hasGotRateReward = true;
    scene.runAction(callAfter(RATE_REWARD_DELAY, [this] {
        const ProgressEvent reward;
        DataManager::getInstance()->saveData(HAS_GOT_RATE_REWARD, true, true);
        addReward(RATE_REWARD_POINTS);
    }));
}

// Every point is credited; the figures stop at the row's limit. Over a fail panel, which has no
// counter or row, the points are credited alone.
void StageRewards::addReward(int count) {
    const ProgressEvent reward;
    Game& game = *Game::getInstance();
    game.earnPoint(count);
    panels.showAddedPoints(count);
    if (game.checkUnlockOutfit()) {
        setupUnlockOutfitDialog();
        showUnlockOutfitDialog();
    }
}

// A new notice each time; an earlier one stays where it was, out of sight above the top edge.
void StageRewards::setupUnlockOutfitDialog() {
    unlockDialogSprite = pictureOrBlank("Result/ojisan_add_notice_dialog.png");
    unlockDialogSprite->setAnchorPoint({0.5f, 1});
    const float height = unlockDialogSprite->getContentSize().height;
    unlockDialogSprite->setPosition(Game::SCREEN_CENTER.x, Game::SCREEN_SIZE.y + height);
    scene.addChild(unlockDialogSprite, UNLOCK_NOTICE_Z);
}

// Slides down until its top meets the top edge, stays a second, and slides back out.
// The web-view ad makes way while the notice shows.
void StageRewards::showUnlockOutfitDialog() {
    AdsManager::getInstance()->hideWebViewAds(0);
    const float height = unlockDialogSprite->getContentSize().height;
    unlockDialogSprite->runAction(engine::Sequence::create(
        engine::MoveBy::create(0.3f, {0, -height}), engine::DelayTime::create(1.0f),
        engine::MoveBy::create(0.3f, {0, height}), engine::DelayTime::create(0.3f),
        engine::CallFunc::create([this] { finishUnlockOutfit(); })));
}

void StageRewards::finishUnlockOutfit() { AdsManager::getInstance()->showWebViewAds(0, &scene); }
