#pragma once
// What the desktop backend is told about the machine and the player's choices: the device
// facts a phone would know by itself, the program that opens links, and which other apps
// count as installed. app/ fills it from the command line and the "desktop" member of the
// configuration file.
#include <cstdint>
#include <ctime>
#include <functional>
#include <string>
#include <vector>

#include "desktop/DesktopAds.h"

struct DesktopSettings {
    std::string packageName = "com.tarvolin.catchthewig";
    std::string packageVersion = "1.0";
    // Empty: "desktop" and the machine's architecture.
    std::string modelName;
    bool tablet = false;
    // Without a window nothing is opened unless a browser command was configured.
    bool headless = false;
    // A program and its arguments (no shell); the link is added as the last argument. Empty:
    // the desktop's own opener, xdg-open.
    std::vector<std::string> browserCommand;
    // The URL schemes of the apps to report as installed.
    std::vector<std::string> installedApps;
    // The font of the dialogs and overlays the backend draws.
    std::string fontFile;
    // "ads": false turns every ad off; "interstitialSeconds", "videoSeconds" and "bannerCreative"
    // shape the ones shown. The font is the one above.
    DesktopAdsSettings ads;
    // Seconds since the epoch: the device's clock, fixed by tests.
    std::function<int64_t()> clock = [] { return static_cast<int64_t>(std::time(nullptr)); };

    // Reads the backend's member ("desktop", or another backend's name) of a JSON
    // configuration file over the defaults above. A missing file or member keeps the defaults;
    // a member of the wrong type is logged and skipped.
    void readFile(const std::string& path, const std::string& member = "desktop");
};
