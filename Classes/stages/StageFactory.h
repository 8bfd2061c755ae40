#pragma once
// The one way a stage's scene is made: the scene of stage n (1..STAGE_COUNT) from its class's
// scene().
// Whoever must follow every play (input recording, playback, the autoplay) is told of each
// stage scene as it is made.
#include <functional>

#include "engine/scene/scene.h"
#include "stages/StageList.h"

class StageFactory {
public:
    static constexpr int STAGE_COUNT = StageList::COUNT;

    // Null (logged) for a number outside 1..STAGE_COUNT or when the scene cannot be made.
    static engine::Scene* createScene(int stage);

    using SceneObserver = std::function<void(engine::Scene* scene, int stage)>;
    // One observer; an empty function removes it.
    static void setSceneObserver(SceneObserver observer);
};
