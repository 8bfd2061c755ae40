#pragma once
// The playing field of one stage: the common furniture (background, stage number, the ojisan
// and the wig), the drag that moves the ojisan inside his area, the contact rules that decide
// whether the wig rests level on him, and win and loss. Each stage derives from it, adds its
// obstacles in initStage and sets its gravity in its scene factory (GameSceneFactory.h).
// What plays over the stage has rooms of its own, owned here: the result panels, the stage-1
// tutorials and the rewards. Those who only watch the play read it through GameSceneView.
#include <memory>
#include <string>
#include <vector>

#include "GameEngine/CallbackHandler.h"
#include "engine/base/geometry.h"
#include "engine/base/ref_ptr.h"
#include "engine/physics/contact_listener.h"
#include "engine/scene/layer.h"

namespace engine {
class Button;
class Event;
class Node;
class PhysicsContact;
class PhysicsContactPostSolve;
class PhysicsContactPreSolve;
class PhysicsWorld;
class Touch;
class TouchListener;
}  // namespace engine

class Hair;
class Ojisan;
class RateDialog;
class ResultPanels;
class RewardVideo;
class StageRewards;
class StageTutorials;

// It hears the reward video's events from the platform while it is the stage played last.
class GameScene : public engine::Layer, public CallbackHandler {
public:
    static GameScene* create();
    bool init() override;
    // Starts reading, in the background, the pictures the next stage loads while it is built
    // for what it shows later, so that the frame building it reads none: called while the
    // scene before it shows.
    static void readPicturesAhead();

    void setPhysicsWorld(engine::PhysicsWorld* world);
    // The common furniture; a stage's own version calls this first.
    virtual void initStage();
    void setOjisanMoveArea(float minX, float maxX, float minY, float maxY);
    // Keys and gamepads move the ojisan here rather than by touches: kept inside his move area
    // as a drag is, and still while the tutorial or the result holds the screen.
    void moveOjisanBy(engine::Vec2 offset);
    // The keys' tap for a tutorial waiting for one, as a touch anywhere on the stage would be.
    void tapTutorial();
    // Radians per second.
    void setHairRotateSpeedLimit(float limit);
    // Releases the wig.
    void gameStart();
    void win();
    void lose();
    // Credits points over the result and shows them on the success panel: the rating reward
    // comes through here.
    void addReward(int count);

    // The reward video's events, on the main thread.
    void adsVideoStarted() override;
    void adsVideoReward() override;
    void adsVideoClosed() override;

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

    // A wig below this height is lost.
    static constexpr float LOSS_Y = -100;

protected:
    GameScene();
    ~GameScene() override;
    template <typename NodeType, typename Initialise>
    friend NodeType* createNode(Initialise initialise);

    // What a stage's own initStage builds on: it adds its obstacles to gameLayer (joints to
    // physicsWorld) and places the wig and the ojisan.
    engine::PhysicsWorld* physicsWorld = nullptr;
    engine::Layer* gameLayer = nullptr;
    Ojisan* ojisan = nullptr;
    Hair* hair = nullptr;

private:
    friend class GameSceneView;

    void catchHair();
    void finishAddingReward();
    void clampOjisan(engine::Vec2 location);
    bool isGameTutorialRunning() const;

    bool isGameStarted = false;
    bool isGameOver = false;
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

    // Decided by the win before its panel is built: the panel ends with the rate dialog.
    bool showRateAfterResult = false;

    // The rooms of what plays over the stage, built with the furniture they draw on.
    std::unique_ptr<ResultPanels> resultPanels;
    std::unique_ptr<RateDialog> rateDialog;
    std::unique_ptr<StageTutorials> tutorials;
    std::unique_ptr<StageRewards> rewards;
    std::unique_ptr<RewardVideo> rewardVideo;
};
