#pragma once
// Opens links on a Linux desktop: the configured browser command, else xdg-open found on
// PATH, started detached and without a shell, the link passed as one argument. Without a
// window it opens nothing unless a browser command was configured (a headless run must not
// start the player's browser).
#include <functional>
#include <string>
#include <vector>

#include "engine/device/device_services.h"

class LinkOpener : public engine::DeviceServices {
public:
    LinkOpener(std::vector<std::string> browserCommand, bool headless);

    bool openURL(const std::string& url) override;
    // Runs after each link it opened.
    void setAfterOpening(std::function<void()> afterOpening) { afterOpening_ = std::move(afterOpening); }

private:
    std::vector<std::string> browserCommand_;
    bool headless_;
    std::function<void()> afterOpening_;
};
