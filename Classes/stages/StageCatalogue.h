#pragma once
// The scene of stage n (1-based), as the loading scene and --stage start it.
namespace engine {
class Scene;
}

// Null when the stage cannot be built (logged).
engine::Scene* createStageScene(int stage);
