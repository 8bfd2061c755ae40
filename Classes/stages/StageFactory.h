#pragma once
// The one way a stage's scene is made: the scene of stage n (1..30) from its class's scene().
#include "engine/scene/scene.h"

class StageFactory {
public:
    static constexpr int STAGE_COUNT = 30;

    // Null (logged) for a number outside 1..30 or when the scene cannot be made.
    static engine::Scene* createScene(int stage);
};
