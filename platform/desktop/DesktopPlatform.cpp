#include "desktop/DesktopPlatform.h"

#include <sys/utsname.h>

#include <algorithm>
#include <ctime>
#include <utility>

#include "GameEngine/OnwardButtons.h"
#include "desktop/DialogOverlay.h"
#include "engine/device/device.h"
#include "engine/ui/button.h"

DesktopPlatform::DesktopPlatform(DesktopSettings settings)
    : settings_(std::move(settings)), opener_(settings_.browserCommand, settings_.headless) {}

void DesktopPlatform::install() {
    CommonFunction::setInstance(this);
    engine::Device::setServices(&opener_);
}

std::string DesktopPlatform::getPackageName() { return settings_.packageName; }

std::string DesktopPlatform::getPackageVersion() { return settings_.packageVersion; }

std::string DesktopPlatform::getOSVersion() {
    utsname system{};
    if (uname(&system) != 0) return "";
    return std::string(system.sysname) + " " + system.release;
}

std::string DesktopPlatform::getModelName() {
    if (!settings_.modelName.empty()) return settings_.modelName;
    utsname system{};
    if (uname(&system) != 0) return "desktop";
    return std::string("desktop ") + system.machine;
}

int32_t DesktopPlatform::getCurrentTime() {
    return static_cast<int32_t>(static_cast<uint32_t>(std::time(nullptr)));
}

bool DesktopPlatform::isAppInstalled(const std::string& scheme) {
    return std::find(settings_.installedApps.begin(), settings_.installedApps.end(), scheme) !=
           settings_.installedApps.end();
}

bool DesktopPlatform::isTablet() { return settings_.tablet; }

void DesktopPlatform::showDialogAds(const std::string& title, const std::string& message,
                                    const std::string& cancelLabel, const std::string& installLabel,
                                    const std::string& link) {
    DialogOverlay* dialog = DialogOverlay::show({title, message, cancelLabel, installLabel}, settings_.fontFile,
                                                [link] { engine::Device::openURL(link); });
    // Whoever plays in the player's place declines the ad and plays on.
    if (dialog) OnwardButtons::offer(dialog->getCancelButton(), 0.5f);
}
