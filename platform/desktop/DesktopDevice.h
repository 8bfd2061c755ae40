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
    // The environment as it was when the device was made (at the start of the game), which the
    // programs it starts get: not what libraries and modules set in the game's own since (the
    // web pages' module turns the accessibility bus off for the game, not for the desktop's
    // browser).
    std::vector<std::string> startEnvironment_ = environmentNow();
    static std::vector<std::string> environmentNow();
    std::function<void()> afterOpening_;
};
