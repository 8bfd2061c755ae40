#pragma once
// The store, review-prompt and Facebook plug-ins of a desktop, which has none of the three
// services: each answers a request with the event a plug-in reports when the service cannot
// help, so the game's reactions to them can be seen. Nothing is ever sold or granted.
#include "GameEngine/FacebookPlugin.h"
#include "GameEngine/ReviewPlugin.h"
#include "GameEngine/StorePlugin.h"

class DesktopStore : public StorePlugin {
public:
    // Ready at once: there is nothing to connect to.
    void init() override;
    // Fails: this desktop sells nothing.
    void purchase(const std::string& product) override;
    // Completes without anything restored.
    void restore() override;
};

class DesktopReview : public ReviewPlugin {
public:
    // Announces the prompt, and the player is reminded later: a desktop has no store to rate in.
    void show(bool force) override;
};

// Never logged in; the game sets no listener, so there is nothing to report.
class DesktopFacebook : public FacebookPlugin {};
