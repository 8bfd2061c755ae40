#pragma once
// The game's application object: at launch it fixes the screen, creates and initialises the
// game state, sets the frame rate and the asset search path and runs the first scene; it
// pauses the game when the app leaves and resumes it, noting a finished rating, when it
// comes back.
#include "app/GameOptions.h"
#include "engine/app/application.h"

namespace engine {
class Scene;
}

class GameApplication : public engine::Application {
public:
    GameApplication(const engine::RunOptions& run, const GameOptions& options);

    void initSurfaceAttributes() override;
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

private:
    engine::Scene* firstScene() const;

    GameOptions options_;
};
