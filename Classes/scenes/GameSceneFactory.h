#pragma once
// How every stage is built: a scene with a physics world, the stage layer handed that world,
// its furniture and obstacles built, the layer added, and the stage's gravity set. Nothing else
// of the world is configured.
#include "GameEngine/NodeFactory.h"
#include "engine/base/log.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/scene.h"
#include "scenes/GameScene.h"
#include "scenes/GameSceneView.h"

// Null (logged) when the stage cannot be built: its layer fails or the wig or the ojisan is
// missing from the installed assets.
template <typename Stage>
engine::Scene* makeStageScene(engine::Vec2 gravity) {
    engine::Scene* scene = engine::Scene::createWithPhysics();
    Stage* stage = createLayer<Stage>();
    if (!stage) {
        engine::log("GameScene: the stage layer cannot be created");
        return nullptr;
    }
    stage->setPhysicsWorld(scene->getPhysicsWorld());
    stage->initStage();
    const GameSceneView built(*stage);
    if (!built.hair() || !built.ojisan()) {
        engine::log("GameScene: the wig or the ojisan cannot be built");
        return nullptr;
    }
    scene->addChild(stage);
    scene->getPhysicsWorld()->setGravity(gravity);
    return scene;
}
