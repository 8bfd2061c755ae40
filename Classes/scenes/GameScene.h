#pragma once
// The playing field of one stage: the common furniture (background, stage number, the ojisan
// and the wig), the drag that moves the ojisan inside his area, the contact rules that decide
// whether the wig rests level on him, and win and loss. Each stage derives from it, adds its
// obstacles in initStage and sets its gravity in its scene factory (GameSceneFactory.h).
#include <vector>

#include "engine/action/animate.h"
#include "engine/base/geometry.h"
#include "engine/base/ref_ptr.h"
#include "engine/physics/contact_listener.h"
#include "engine/scene/layer.h"

namespace engine {
class Button;
class CharMapLabel;
class Event;
class Label;
class Node;
class PhysicsContact;
class PhysicsContactPostSolve;
class PhysicsContactPreSolve;
class PhysicsWorld;
class Sprite;
class Touch;
class TouchListener;
class Widget;
}  // namespace engine

class Hair;
class Ojisan;

class GameScene : public engine::Layer {
public:
    static GameScene* create();
    bool init() override;

    void setPhysicsWorld(engine::PhysicsWorld* world);
    // The common furniture; a stage's own version calls this first.
    virtual void initStage();
    void setOjisanMoveArea(float minX, float maxX, float minY, float maxY);
    // Radians per second.
    void setHairRotateSpeedLimit(float limit);
    // Releases the wig.
    void gameStart();
    void win();
    void lose();

    void onEnter() override;
    void onExit() override;
    void onEnterTransitionDidFinish() override;
    void onExitTransitionDidStart() override;
    void update(float dt) override;

    bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    void onTouchMoved(engine::Touch* touch, engine::Event* event);
    void onTouchEnded(engine::Touch* touch, engine::Event* event);
    void onTouchCancelled(engine::Touch* touch, engine::Event* event);

    bool onContactBegin(engine::PhysicsContact& contact);
    bool onContactPreSolve(engine::PhysicsContact& contact, engine::PhysicsContactPreSolve& solve);
    void onContactPostSolve(engine::PhysicsContact& contact, const engine::PhysicsContactPostSolve& solve);
    void onContactSeparate(engine::PhysicsContact& contact);

    // Result panels and the ways on from them (GameSceneResultPanels.cpp).
    void setupFailNode();
    void showFailNode();
    void setupSuccessNode();
    void showSuccessNode();
    void homeBtnCallback(engine::Widget* sender);
    void retryBtnCallback(engine::Widget* sender);
    void stageSelectBtnCallback(engine::Widget* sender);
    void nextStageBtnCallback(engine::Widget* sender);
    void winShareBtnCallback(engine::Widget* sender);
    void loseShareBtnCallback(engine::Widget* sender);

    // The two stage-1 tutorials (GameSceneTutorials.cpp).
    void prepareGameTutorial();
    void nextGameTutorial();
    void tapFlash(engine::Sprite* sprite);
    void prepareResultTutorial();
    void nextResultTutorial();

    // Points added over the success panel and the unlock notice (GameSceneRewards.cpp).
    void addReward(int count);
    void setupUnlockOutfitDialog();
    void showUnlockOutfitDialog();

    // A wig below this height is lost.
    static constexpr float LOSS_Y = -100;
    // The row of small-ojisan figures stops here so that it stays within the screen.
    static constexpr int MAX_REWARD_FIGURES = 90;

    engine::PhysicsWorld* physicsWorld = nullptr;
    bool isGameStarted = false;
    bool isGameOver = false;
    bool isAddingReward = false;
    engine::Layer* gameLayer = nullptr;
    Ojisan* ojisan = nullptr;
    Hair* hair = nullptr;
    engine::TouchListener* touchListener = nullptr;
    engine::RefPtr<engine::ContactListener> contactListener;
    engine::Node* hudNode = nullptr;
    engine::Button* menuButton = nullptr;
    float moveAreaMinX = 0;
    float moveAreaMaxX = 0;
    float moveAreaMinY = 0;
    float moveAreaMaxY = 0;
    bool isHairOnHead = false;
    float hairOnHeadTime = 0;
    engine::Vec2 touchOffset;

    // Result panels; children of the scene's tree, not owned.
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
    int rewardTarget = 0;
    engine::Sprite* smallOjisanSprite = nullptr;
    engine::CharMapLabel* pointLabel = nullptr;
    std::vector<engine::Sprite*> rewardSprites;
    engine::Sprite* unlockDialogSprite = nullptr;

    // Tutorials; children of the scene's tree, not owned.
    int gameTutorStep = 0;
    engine::Sprite* tutorBg1Sprite = nullptr;
    engine::Sprite* tutorBg2Sprite = nullptr;
    engine::Sprite* tutorLeftArrowSprite = nullptr;
    engine::Sprite* tutorRightArrowSprite = nullptr;
    engine::Label* tutorMoveLabel = nullptr;
    engine::Label* tutorWigLabel = nullptr;
    engine::Label* tutorCatchLabel = nullptr;
    engine::Sprite* tutorTapSprite = nullptr;
    int resultTutorStep = 0;
    engine::Sprite* resultTutorBgSprite = nullptr;
    engine::Label* resultTutorLabel = nullptr;
    engine::Sprite* resultTutorTapSprite = nullptr;

protected:
    GameScene() = default;
    template <typename NodeType, typename Initialise>
    friend NodeType* createNode(Initialise initialise);

private:
    void catchHair();
    void addRewardSprites(float dt);
    void finishAddingReward();
    void clampOjisan(engine::Vec2 location);
    bool isGameTutorialRunning() const;
    void runGameTutorialFrame();
    void showTapHintAfter(engine::Sprite* hint, float seconds);
    void grantRateReward();
    // One small-ojisan figure, next in the row, added to parent.
    void addRewardFigure(engine::Node* parent);
    void setSuccessButtonsTouchEnabled(bool enabled);
};
