#pragma once
// Device services for tests: the links handed over are noted (and opened or not, as the test
// says); application data has no folder of its own.
#include <string>
#include <vector>

#include "engine/device/device_services.h"

struct NotedLinks : engine::DeviceServices {
    bool openURL(const std::string& url) override {
        links.push_back(url);
        return opens;
    }
    std::string userDataDirectory() override { return ""; }

    std::vector<std::string> links;
    bool opens = true;
};
