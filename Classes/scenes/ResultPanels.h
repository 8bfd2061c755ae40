#pragma once
// The panels that cover a decided stage: the fail panel after a loss; the success panel after a
// win, with the player's points as a counter and a row of small-ojisan figures that fills up;
// and the ways on from them. The stage scene owns one and builds the panel of its result on
// demand, once per play; nothing of it is torn down before the scene is replaced. The rewards
// and the result tutorial that play over the success panel reach it through the operations
// below.
#include <functional>
#include <string>
#include <vector>

#include "engine/action/animate.h"
#include "engine/base/ref_ptr.h"

namespace engine {
class Button;
class CharMapLabel;
class Layer;
class Node;
class Sprite;
class Widget;
}  // namespace engine

class ResultPanels {
public:
    // The row of small-ojisan figures stops here so that it stays within the screen.
    static constexpr int MAX_REWARD_FIGURES = 90;

    // The panels are added to `scene`; `gameLayer` and `hudNode`, the play under them, are
    // hidden when a panel shows.
    ResultPanels(engine::Layer& scene, engine::Node& gameLayer, engine::Node& hudNode);

    // The pictures of both panels, loaded while the stage is built so that the frame a panel
    // opens in reads no files.
    static std::vector<std::string> picturesToPreload();
    void setupFailNode();
    void showFailNode();
    void setupSuccessNode();
    void showSuccessNode();

    // The success panel's count, once a frame while the result shows: the figures due in a frame
    // of dt seconds. True in the frame that completes the row, which ends the count.
    bool addRewardSprites(float dt);
    // Points credited after the count: the counter shows the new total and pulses, the row
    // grows by `count` figures up to its limit, and the buttons take touch again. Nothing shows
    // over a fail panel, which has neither.
    void showAddedPoints(int count);
    void setSuccessButtonsTouchEnabled(bool enabled);
    // The add button offers the reward video; its press goes to the handler set here.
    void setAddButtonCallback(std::function<void(engine::Widget*)> callback);
    void showAddButton(bool shown);

    // The ways on. They need nothing of a panel: the in-play menu button leaves through
    // homeBtnCallback too.
    static void homeBtnCallback(engine::Widget* sender);
    static void retryBtnCallback(engine::Widget* sender);
    static void stageSelectBtnCallback(engine::Widget* sender);
    static void nextStageBtnCallback(engine::Widget* sender);
    static void winShareBtnCallback(engine::Widget* sender);
    static void loseShareBtnCallback(engine::Widget* sender);

private:
    friend class GameSceneView;

    // One small-ojisan figure, next in the row, added to parent.
    void addRewardFigure(engine::Node* parent);

    engine::Layer& scene;
    engine::Node& gameLayer;
    engine::Node& hudNode;

    // Children of the scene's tree, not owned.
    bool isAddingReward = false;
    engine::Node* failNode = nullptr;
    engine::Node* failButtonNode = nullptr;
    engine::Sprite* failTitleSprite = nullptr;
    engine::Sprite* failImageSprite = nullptr;
    engine::Node* successNode = nullptr;
    engine::Node* successButtonNode = nullptr;
    engine::Node* pointNode = nullptr;
    std::vector<engine::Button*> successButtons;
    engine::Sprite* successTitleSprite = nullptr;
    engine::Sprite* flashSprite = nullptr;
    // Kept so that it can be run after it was made.
    engine::RefPtr<engine::Animate> flashAnimate;
    engine::Button* addButton = nullptr;
    std::function<void(engine::Widget*)> addButtonCallback;
    int rewardTarget = 0;
    engine::Sprite* smallOjisanSprite = nullptr;
    engine::CharMapLabel* pointLabel = nullptr;
    std::vector<engine::Sprite*> rewardSprites;
};
