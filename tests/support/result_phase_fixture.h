#pragma once
// What a test of a stage's result phase or tutorials needs on top of the menu fixture: a fresh
// install's progress, the stage of a number running in the headless director, and a way to
// decide its play at once, as the catch timer or the loss test would.
#include "GameEngine/PEShapeCache.h"
#include "scenes/GameScene.h"
#include "scenes/GameSceneView.h"
#include "stages/StageFactory.h"
#include "tests/support/menu_fixture.h"

class ResultPhaseFixture : public MenuFixture {
protected:
    using MenuFixture::MenuFixture;

    void SetUp() override {
        MenuFixture::SetUp();
        PEShapeCache::getInstance()->addBodysWithFile("physics/physics.plist");
        game->loadData();
    }

    GameScene* runStage(int stage) {
        game->currentStage = stage;
        return run<GameScene>(StageFactory::createScene(stage));
    }

    // A stage already played through its tutorial: the result panel is what the test is about.
    GameScene* decidedStage(int stage, bool won) {
        game->gameTutorDone = true;
        GameScene* scene = runStage(stage);
        won ? scene->win() : scene->lose();
        return scene;
    }

    // The success panel's entrance and count are over.
    void settle() { seconds(1.5f); }

    static GameSceneView viewOf(const GameScene* scene) { return GameSceneView(*scene); }

    int figures(const GameScene* scene) const { return static_cast<int>(viewOf(scene).rewardSprites().size()); }
};
