#include "web/BrowserDevice.h"

#include <emscripten/emscripten.h>

#include "engine/base/log.h"

// The new tab gets no handle back to the game's page.
EM_JS(int, openInNewTab, (const char* url), {
    var opened = window.open(UTF8ToString(url), "_blank");
    if (!opened) return 0;
    opened.opener = null;
    return 1;
});

bool BrowserDevice::openURL(const std::string& url) {
    if (openInNewTab(url.c_str())) return true;
    engine::log("BrowserDevice: the browser blocked the new tab for %s", url.c_str());
    return false;
}
