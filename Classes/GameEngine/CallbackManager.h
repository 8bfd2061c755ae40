#pragma once
// Routes the platform's reward-video events to the one handler that is current: the stage
// scene initialised last. The platform may raise the events on any thread; they reach the
// handler on the main thread, in the frame after they were raised, and only if that handler is
// still current then.
class CallbackHandler;

class CallbackManager {
public:
    // Null when the manager cannot be allocated; the next call tries again.
    static CallbackManager* getInstance();
    ~CallbackManager();

    // Makes handler current and hooks the three events below up to the platform again.
    void setHandler(CallbackHandler* handler);
    // A handler that goes away withdraws itself; withdrawing one that is not current does
    // nothing.
    void removeHandler(CallbackHandler* handler);

    // The platform's events, from any thread.
    static void adsVideoStarted();
    static void adsVideoReward();
    static void adsVideoClosed();

    // Not owned.
    CallbackHandler* currentHandler = nullptr;

private:
    CallbackManager() = default;
    static void deliver(void (CallbackHandler::*event)());

    static CallbackManager* _instance;
};
