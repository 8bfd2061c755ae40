// Points that arrive over a result panel (the one-time rating reward), the row of small-ojisan
// figures that shows them, and the notice that slides down when the points unlock an outfit.
#include <algorithm>
#include <string>

#include "GameEngine/DataManager.h"
#include "app/Game.h"
#include "app/StoredKeys.h"
#include "engine/render/char_map_label.h"
#include "scenes/GameScene.h"
#include "scenes/ResultParts.h"

namespace {

constexpr int FIGURE_Z = 3000;
constexpr int UNLOCK_NOTICE_Z = 10100;
constexpr float RATE_REWARD_DELAY = 1.0f;
constexpr int RATE_REWARD_POINTS = 3;

}  // namespace

void GameScene::addRewardFigure(engine::Node* parent) {
    const int index = static_cast<int>(rewardSprites.size());
    engine::Sprite* figure = pictureOrBlank("Game/chara_00_02.png");
    figure->setPosition(Game::SCREEN_CENTER.x - 265 + 6 * index, smallOjisanSprite->getPositionY() - 130);
    figure->setScale(0.27f);
    parent->addChild(figure, FIGURE_Z + index);
    rewardSprites.push_back(figure);
}

void GameScene::grantRateReward() {
    Game& game = *Game::getInstance();
    game.hasGotRateReward = true;
    DataManager::getInstance()->saveData(HAS_GOT_RATE_REWARD, true, true);
    runAction(callAfter(RATE_REWARD_DELAY, [this] { addReward(RATE_REWARD_POINTS); }));
}

// Every point is credited; the figures stop at the row's limit. Over a fail panel, which has no
// counter or row, the points are credited alone.
void GameScene::addReward(int count) {
    Game& game = *Game::getInstance();
    game.earnPoint(count);
    if (pointNode) {
        const int room = MAX_REWARD_FIGURES - static_cast<int>(rewardSprites.size());
        for (int i = 0; i < std::clamp(count, 0, room); ++i) addRewardFigure(pointNode);
        if (pointLabel) {
            pointLabel->setString(std::to_string(game.ojisanPoint));
            pointLabel->runAction(
                engine::Sequence::create(engine::ScaleTo::create(0.2f, 1.5f), engine::ScaleTo::create(0.2f, 1)));
        }
        setSuccessButtonsTouchEnabled(true);
    }
    if (game.checkUnlockOutfit()) {
        setupUnlockOutfitDialog();
        showUnlockOutfitDialog();
    }
}

// A new notice each time; an earlier one stays where it was, out of sight above the top edge.
void GameScene::setupUnlockOutfitDialog() {
    unlockDialogSprite = pictureOrBlank("Result/ojisan_add_notice_dialog.png");
    unlockDialogSprite->setAnchorPoint({0.5f, 1});
    const float height = unlockDialogSprite->getContentSize().height;
    unlockDialogSprite->setPosition(Game::SCREEN_CENTER.x, Game::SCREEN_SIZE.y + height);
    addChild(unlockDialogSprite, UNLOCK_NOTICE_Z);
}

// Slides down until its top meets the top edge, stays a second, and slides back out.
void GameScene::showUnlockOutfitDialog() {
    const float height = unlockDialogSprite->getContentSize().height;
    unlockDialogSprite->runAction(engine::Sequence::create(engine::MoveBy::create(0.3f, {0, -height}),
                                                           engine::DelayTime::create(1.0f),
                                                           engine::MoveBy::create(0.3f, {0, height})));
}
