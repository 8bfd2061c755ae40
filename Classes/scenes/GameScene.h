#pragma once
// The playing field of one stage: the common furniture (background, stage number, the ojisan
// and the wig), the drag that moves the ojisan inside his area, the contact rules that decide
// whether the wig rests level on him, and win and loss. Each stage derives from it, adds its
// obstacles in initStage and sets its gravity in its scene factory (GameSceneFactory.h).
#include <vector>

#include "engine/base/geometry.h"
#include "engine/base/ref_ptr.h"
#include "engine/physics/contact_listener.h"
#include "engine/scene/layer.h"

namespace engine {
class Event;
class Node;
class PhysicsContact;
class PhysicsContactPostSolve;
class PhysicsContactPreSolve;
class PhysicsWorld;
class Sprite;
class Touch;
class Button;
class TouchListener;
}  // namespace engine

class Hair;
class Ojisan;

template <typename Stage>
Stage* createStageLayer();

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
    int rewardTarget = 0;
    engine::Sprite* smallOjisanSprite = nullptr;
    engine::Node* successNode = nullptr;
    std::vector<engine::Sprite*> rewardSprites;
    int gameTutorStep = 0;
    int resultTutorStep = 0;

protected:
    GameScene() = default;
    template <typename Stage>
    friend Stage* createStageLayer();

private:
    void catchHair();
    void addRewardSprites(float dt);
    void finishAddingReward();
    void clampOjisan(engine::Vec2 location);
};
