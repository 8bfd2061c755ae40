#pragma once
// The application object: the game derives from it and the engine calls it at launch, on going
// to the background and on coming back. run() owns the frame loop.
#include <cstdint>
#include <string>

#include "engine/app/present_log.h"
#include "engine/app/run_options.h"
#include "engine/app/step_clock.h"

namespace engine {

// What the game asks of the drawing surface before it exists, in bits (0: no request).
// Recorded for the platform; the SDL renderer used here needs none of them.
struct SurfaceAttributes {
    int redBits = 0, greenBits = 0, blueBits = 0, alphaBits = 0;
    int depthBits = 0, stencilBits = 0;
};

class Application {
public:
    // The one application of the process; its name titles the window.
    Application(const std::string& name, const RunOptions& run);
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;
    static Application* getInstance();

    virtual void initSurfaceAttributes() {}
    void setSurfaceAttributes(const SurfaceAttributes& attributes) { surface_ = attributes; }

    // False ends the run at once with a failure.
    virtual bool applicationDidFinishLaunching() = 0;
    // The window was minimised or lost focus.
    virtual void applicationDidEnterBackground() = 0;
    // The window came back.
    virtual void applicationWillEnterForeground() = 0;
    // After the last frame, while the view is still open: to keep what the next run restores.
    virtual void applicationWillTerminate() {}

    const std::string& getName() const { return name_; }
    const RunOptions& getRunOptions() const { return run_; }

    // Launches, then runs frames until the window closes, quit() is called or the run's game
    // time is up; writes the run's screenshot at the end. Returns the process exit code.
    int run();
    // The loop ends after the current frame.
    void quit() { quitRequested_ = true; }

    // The same run in pieces, for a host that owns the loop and calls back once per display
    // frame (a browser): launch, then one window frame per call while running, then finish.
    // False when start-up failed (logged).
    bool launch();
    bool isRunning() const { return !quitRequested_ && !timeIsUp(); }
    // Takes the window's events, runs the fixed steps that real time owes since the last call
    // and draws the frame they made. Returns how long the caller may wait for an event before
    // the next call.
    double runWindowFrame();
    // Ends the run; the process exit code.
    int finish();

protected:
    // Seconds on the window loop's clock (a steady clock); a test gives its own.
    virtual double secondsNow() const;

private:
    void runHeadless();
    void runWindow();
    // Sleeps up to seconds, less when a window event arrives.
    void waitForEvent(double seconds);
    bool timeIsUp() const;
    // One window event; touches are queued for the next frame.
    void handleEvent(const void* sdlEvent);
    void enterBackground();
    void enterForeground();
    bool writeScreenshot();

    std::string name_;
    RunOptions run_;
    SurfaceAttributes surface_;
    bool quitRequested_ = false;
    bool inBackground_ = false;
    bool mouseDown_ = false;
    // The window was uncovered or resized: the last frame is shown again.
    bool windowNeedsShowing_ = false;
    StepClock stepClock_;
    // When the last frame was shown, on the loop's clock.
    double lastShown_ = 0;
    // Input events queued for the scene so far, and how many of them a step has handed on.
    uint64_t inputsTakenIn_ = 0;
    uint64_t inputsStepped_ = 0;
    PresentLog presentLog_;
};

}  // namespace engine
