#pragma once
// A stage to play in the headless director: the game state initialised on a fresh store, and
// a stage layer whose obstacles a test lays out itself, built by the stage factory's steps
// and run as the only scene. Frames step at the fixed 1/60 s.
#include <functional>
#include <string>

#include "app/Game.h"
#include "engine/base/log.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/scene.h"
#include "objects/Hair.h"
#include "objects/Ojisan.h"
#include "scenes/GameScene.h"
#include "scenes/GameSceneFactory.h"
#include "scenes/GameSceneView.h"
#include "tests/support/game_fixture.h"
#include "tests/support/logged.h"

// A stage whose layout the test writes, as a stage's initStage would: it may place what the
// stages place.
class TestStage : public GameScene {
public:
    using GameScene::gameLayer;
    using GameScene::hair;
    using GameScene::ojisan;
    using GameScene::physicsWorld;

protected:
    TestStage() = default;
    template <typename NodeType, typename Initialise>
    friend NodeType* createNode(Initialise initialise);
};

class StageFixture : public GameFixture {
protected:
    static constexpr int FRAMES_PER_SECOND = 60;

    // Logic only: nothing is drawn, so a few seconds of play take moments.
    StageFixture() : GameFixture({.screen = {1080, 1920}, .render = false}) {}

    void SetUp() override {
        GameFixture::SetUp();
        Game::getInstance()->init();
        // The stage-1 tutorial would hold the play; its own tests run it.
        Game::getInstance()->gameTutorDone = true;
    }

    // Runs a stage with the common furniture and whatever layout adds, at gravity (0, -980).
    GameScene* play(const std::function<void(TestStage&)>& layout = {}) {
        engine::Scene* scene = engine::Scene::createWithPhysics();
        TestStage* built = createLayer<TestStage>();
        built->setPhysicsWorld(scene->getPhysicsWorld());
        built->initStage();
        if (layout) layout(*built);
        scene->addChild(built);
        stage = built;
        harness.runScene(scene);
        return stage;
    }

    // Steps until the condition holds; the number of frames it took, or -1 past the limit.
    int stepUntil(const std::function<bool()>& condition, int limit = 20 * FRAMES_PER_SECOND) {
        for (int frame = 1; frame <= limit; ++frame) {
            harness.step();
            if (condition()) return frame;
        }
        return -1;
    }

    // The wig released, level and at rest just above the middle of the ojisan's head.
    static void dropHairOnHead(TestStage& scene, float rotation = 0) {
        const engine::Vec2 head = scene.ojisan->getPosition() +
                                  engine::Vec2(0, scene.ojisan->getContentSize().height / 2 + 10);
        scene.hair->setPosition(head);
        scene.hair->setRotation(rotation);
        scene.setHairRotateSpeedLimit(0.1f);
        scene.gameStart();
    }

    // The running stage as the test watches it.
    GameSceneView view() const { return GameSceneView(*stage); }

    GameScene* stage = nullptr;
};
