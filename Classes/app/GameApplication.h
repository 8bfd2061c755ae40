#pragma once
// The game's application object: at launch it fixes the screen, creates and initialises the
// game state, sets the frame rate and the asset search path and runs the first scene; it
// pauses the game and plans the daily reminder when the app leaves, and resumes it, noting a
// finished rating, when it comes back.
#include <ctime>
#include <functional>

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
    void applicationWillTerminate() override;

    // The wall clock the reminder is planned from; tests fix it.
    void setClock(std::function<std::time_t()> clock) { clock_ = std::move(clock); }

private:
    engine::Scene* firstScene() const;

    // Cancels every notification and plans the one reminder for the next 21:00 Japan time.
    void planDailyReminder();

    GameOptions options_;
    std::function<std::time_t()> clock_ = [] { return std::time(nullptr); };
};
