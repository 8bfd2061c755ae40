/*
 * Runs the desktop backend inside a browser tab, changing settings and arguments on their way into
 * it, and registers the browser's device services once the desktop install has finished.
 */
#include "web/WebPlatform.h"

#include "GameEngine/Configuration.h"
#include "engine/device/device.h"
#include "web/BrowserPage.h"

WebPlatform::WebPlatform(std::string dataDirectory) : device_(std::move(dataDirectory)) {}

void WebPlatform::install() {
    DesktopPlatform::install();
    engine::Device::setServices(&device_);
}

void WebPlatform::configure(bool tablet, const std::string& fontFile) {
    DesktopSettings settings;
    settings.modelName = "browser";
    settings.ads.enabled = false;
    // The file is read after the ads default so that it can turn them on, and before the tablet
    // answer and the font, which therefore win.
    settings.readFile(Configuration::path(), "web");
    settings.tablet = tablet;
    settings.fontFile = fontFile;
    settings.ads.fontFile = fontFile;
    DesktopPlatform::configure(std::move(settings));
}

std::string WebPlatform::getOSVersion() { return BrowserPage::userAgent(); }

void WebPlatform::setGameShareInfo(const char* title, const char* description, const char* link, const char*) {
    DesktopPlatform::setGameShareInfo(title, description, link, nullptr);
}
