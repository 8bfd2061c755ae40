#pragma once
// What a Linux desktop does for the engine's device layer. Links open in the configured browser
// command, else xdg-open found on PATH, started detached and without a shell, the link passed
// as one argument; without a window nothing opens unless a browser command was configured (a
// headless run must not start the player's browser). Application data lives in the XDG data
// directory: $XDG_DATA_HOME, else ~/.local/share.
#include <functional>
#include <string>
#include <vector>

#include "engine/device/device_services.h"

class DesktopDevice : public engine::DeviceServices {
public:
    DesktopDevice() = default;
    DesktopDevice(std::vector<std::string> browserCommand, bool headless);

    void configure(std::vector<std::string> browserCommand, bool headless);

    bool openURL(const std::string& url) override;
    std::string userDataDirectory() override;
    // Runs after each link it opened.
    void setAfterOpening(std::function<void()> afterOpening) { afterOpening_ = std::move(afterOpening); }

private:
    std::vector<std::string> browserCommand_;
    bool headless_ = false;
    std::function<void()> afterOpening_;
};
