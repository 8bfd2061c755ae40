#pragma once
// The review-prompt plug-in and what it reports; wired up, never shown by the game. A platform
// installs its own; without one this do-nothing plug-in answers and reports nothing.
class ReviewListener {
public:
    virtual void onDisplayAlert() {}
    virtual void onDeclineToRate() {}
    virtual void onRate() {}
    virtual void onRemindLater() {}

protected:
    ~ReviewListener() = default;
};

class ReviewPlugin {
public:
    static ReviewPlugin* getInstance();
    // Not owned; null goes back to the do-nothing plug-in.
    static void setInstance(ReviewPlugin* plugin);
    virtual ~ReviewPlugin() = default;

    virtual void init() {}
    // Not owned.
    void setListener(ReviewListener* listener) { listener_ = listener; }
    ReviewListener* getListener() const { return listener_; }
    virtual void show(bool) {}

private:
    ReviewListener* listener_ = nullptr;
};
