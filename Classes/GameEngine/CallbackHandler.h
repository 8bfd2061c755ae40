#pragma once
// Whoever wants the reward video's three events: the stage being played. Each does nothing
// unless overridden.
class CallbackHandler {
public:
    virtual void adsVideoStarted() {}
    virtual void adsVideoReward() {}
    virtual void adsVideoClosed() {}

protected:
    ~CallbackHandler() = default;
};
