#pragma once
// What the device layer needs from the operating system it runs on. A platform backend
// implements it and installs it with Device::setServices; the engine itself knows no
// operating system's way of doing these things.
#include <string>

namespace engine {

class DeviceServices {
public:
    virtual ~DeviceServices() = default;

    // Hands a link, already checked by the device layer, to whatever opens links here; false
    // when it could not be handed over.
    virtual bool openURL(const std::string& url) = 0;
    // The folder where this system keeps its users' application data, ending in '/'; "" when
    // it has none.
    virtual std::string userDataDirectory() = 0;
};

}  // namespace engine
