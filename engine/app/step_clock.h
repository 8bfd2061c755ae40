#pragma once
// The window loop's pacing: real time decides how many fixed logic steps run, never how long a
// step is, so a display at any rate shows the game at its one speed. Times are seconds on any
// steady clock the caller reads; nothing here reads a clock itself.
namespace engine {

class StepClock {
public:
    // The most real time one call may make up for; beyond it the game slows down instead of
    // running hundreds of steps after a stall.
    static constexpr double kMaxCatchUpSeconds = 0.25;
    // How early a step may run, so that a wake-up a little soon (or a display interval a hair
    // short of the step) still steps on that frame; the time it was early is owed by the next.
    static constexpr double kEarlyStepTolerance = 0.001;

    // Counting starts at now with nothing owed: at the start and after time away (background),
    // which counts as none.
    void restart(double now);
    bool isStopped() const { return stopped_; }
    // Stops counting until the next restart.
    void stop() { stopped_ = true; }

    // The fixed steps real time owes at now (a stopped clock restarts at now and owes none);
    // they are counted as taken.
    int takeDueSteps(double now);
    // Seconds from now until the next step is due, at most one step; zero or less when due.
    double secondsUntilNextStep(double now) const;

private:
    double last_ = 0;
    double pending_ = 0;
    bool stopped_ = true;
};

}  // namespace engine
