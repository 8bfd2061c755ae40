#pragma once
// The game's application object: sets up the screen, the frame rate and the asset search path
// at launch and runs the first scene; stops and restarts the frame loop when the app leaves and
// comes back.
#include "engine/app/application.h"

class GameApplication : public engine::Application {
public:
    GameApplication();

    void initSurfaceAttributes() override;
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
};
