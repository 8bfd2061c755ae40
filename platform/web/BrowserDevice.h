#pragma once
// What a browser does for the engine's device layer: a link opens in a new tab (the game's own
// tab stays), and application data lives in the folder the browser storage keeps.
#include <string>

#include "engine/device/device_services.h"

class BrowserDevice : public engine::DeviceServices {
public:
    explicit BrowserDevice(std::string dataDirectory) : dataDirectory_(std::move(dataDirectory)) {}

    // False when the browser blocked the new tab.
    bool openURL(const std::string& url) override;
    std::string userDataDirectory() override { return dataDirectory_; }

private:
    std::string dataDirectory_;
};
