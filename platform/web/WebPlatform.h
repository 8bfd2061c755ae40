#pragma once
// The platform bridge in a web browser. A browser tab is a desktop in most things (the local
// leaderboard, the notification schedule and the native dialogs drawn as in-game cards, all
// kept in the browser's storage), so this is the desktop backend with the browser's own
// answers where they differ: links and shares open in a new tab, the device is the browser,
// the tablet question is answered from the page's size, and the ad networks are off unless the
// configuration's "web" member turns them on ("ads": true).
#include "desktop/DesktopPlatform.h"
#include "web/BrowserDevice.h"

class WebPlatform : public DesktopPlatform {
public:
    // Application data lives below dataDirectory (the folder the browser storage keeps).
    explicit WebPlatform(std::string dataDirectory);

    // As the desktop backend's, with the browser's device services.
    void install();
    // Reads the "web" member of the configuration file; a tablet or not, from the page.
    void configure(bool tablet, const std::string& fontFile);

    // The browser's user agent: the nearest a page gets to the system's version.
    std::string getOSVersion() override;
    // A captured picture cannot travel with a link that opens in a tab: the share sends the
    // text and the link only.
    void setGameShareInfo(const char* title, const char* description, const char* link, const char* image) override;

private:
    BrowserDevice device_;
};
