#pragma once
// The store plug-in (in-app purchases) and what it reports. The game wires it up but never
// sells anything; the events only log or show a notice. A platform installs its own plug-in;
// without one this do-nothing plug-in answers and reports nothing.
#include <string>
#include <vector>

class StoreListener {
public:
    virtual void onInitialized(bool) {}
    virtual void onSuccess(const std::string&) {}
    virtual void onFailure(const std::string&, const std::string&) {}
    virtual void onCanceled(const std::string&) {}
    virtual void onRestored(const std::string&) {}
    virtual void onProductRequestSuccess(const std::vector<std::string>&) {}
    virtual void onProductRequestFailure(const std::string&) {}
    virtual void onRestoreComplete(bool, const std::string&) {}

protected:
    ~StoreListener() = default;
};

class StorePlugin {
public:
    static StorePlugin* getInstance();
    // Not owned; null goes back to the do-nothing plug-in.
    static void setInstance(StorePlugin* plugin);
    virtual ~StorePlugin() = default;

    virtual void init() {}
    // Not owned.
    void setListener(StoreListener* listener) { listener_ = listener; }
    StoreListener* getListener() const { return listener_; }
    virtual void purchase(const std::string&) {}
    virtual void restore() {}

private:
    StoreListener* listener_ = nullptr;
};
