#pragma once
// A stage's play as those who watch it from outside see it: the autoplay, the tools and the
// tests. Read only, and live: it reads the scene at each call, so it can be kept for the
// whole play. Nothing outside the scene steers the play but through touches and the scene's
// own operations.
#include <vector>

#include "scenes/GameScene.h"
#include "scenes/RateDialog.h"
#include "scenes/ResultPanels.h"
#include "scenes/RewardVideo.h"
#include "scenes/StageRewards.h"
#include "scenes/StageTutorials.h"

class GameSceneView {
public:
    explicit GameSceneView(const GameScene& scene) : scene_(scene) {}

    // The play.
    bool isGameStarted() const { return scene_.isGameStarted; }
    bool isGameOver() const { return scene_.isGameOver; }
    bool isHairOnHead() const { return scene_.isHairOnHead; }
    float hairOnHeadTime() const { return scene_.hairOnHeadTime; }
    const Hair* hair() const { return scene_.hair; }
    const Ojisan* ojisan() const { return scene_.ojisan; }
    const engine::Layer* gameLayer() const { return scene_.gameLayer; }
    const engine::Node* hudNode() const { return scene_.hudNode; }
    const engine::Button* menuButton() const { return scene_.menuButton; }
    float moveAreaMinX() const { return scene_.moveAreaMinX; }
    float moveAreaMaxX() const { return scene_.moveAreaMaxX; }
    float moveAreaMinY() const { return scene_.moveAreaMinY; }
    float moveAreaMaxY() const { return scene_.moveAreaMaxY; }

    // The result panels; null until the panel is built.
    const engine::Node* failNode() const { return scene_.resultPanels->failNode; }
    const engine::Node* failButtonNode() const { return scene_.resultPanels->failButtonNode; }
    const engine::Sprite* failTitleSprite() const { return scene_.resultPanels->failTitleSprite; }
    const engine::Sprite* failImageSprite() const { return scene_.resultPanels->failImageSprite; }
    const engine::Node* successNode() const { return scene_.resultPanels->successNode; }
    const engine::Node* successButtonNode() const { return scene_.resultPanels->successButtonNode; }
    const engine::Node* pointNode() const { return scene_.resultPanels->pointNode; }
    const std::vector<engine::Button*>& successButtons() const { return scene_.resultPanels->successButtons; }
    const engine::Sprite* successTitleSprite() const { return scene_.resultPanels->successTitleSprite; }
    const engine::Sprite* flashSprite() const { return scene_.resultPanels->flashSprite; }
    const engine::Button* addButton() const { return scene_.resultPanels->addButton; }
    const engine::Sprite* smallOjisanSprite() const { return scene_.resultPanels->smallOjisanSprite; }
    const engine::CharMapLabel* pointLabel() const { return scene_.resultPanels->pointLabel; }
    bool isAddingReward() const { return scene_.resultPanels->isAddingReward; }
    int rewardTarget() const { return scene_.resultPanels->rewardTarget; }
    const std::vector<engine::Sprite*>& rewardSprites() const { return scene_.resultPanels->rewardSprites; }

    // The tutorials: their steps, 0 before they start, and the parts a player waits on.
    int gameTutorStep() const { return scene_.tutorials->gameTutorStep; }
    const engine::Sprite* tutorBg1Sprite() const { return scene_.tutorials->tutorBg1Sprite; }
    const engine::Sprite* tutorTapSprite() const { return scene_.tutorials->tutorTapSprite; }
    int resultTutorStep() const { return scene_.tutorials->resultTutorStep; }

    // The rate dialog: whether this play ends with it, and its node (null until built).
    bool showRateAfterResult() const { return scene_.showRateAfterResult; }
    const engine::Node* rateNode() const { return scene_.rateDialog->rateNode; }

    // The reward-video dialog; null until the add button was first pressed.
    const engine::Node* videoNode() const { return scene_.rewardVideo->videoNode; }
    bool isVideoRewarded() const { return scene_.rewardVideo->isVideoRewarded; }

    // The unlock notice; null until one is built.
    const engine::Sprite* unlockDialogSprite() const { return scene_.rewards->unlockDialogSprite; }

private:
    const GameScene& scene_;
};
