#pragma once
// The platform bridge on a desktop: device facts from the settings and the machine, links
// opened in the browser, and the phone's native dialogs drawn as in-game cards. Operations a
// desktop has nothing for keep the bridge's defaults.
#include "GameEngine/CommonFunction.h"
#include "desktop/DesktopSettings.h"
#include "desktop/LinkOpener.h"

class DesktopPlatform : public CommonFunction {
public:
    explicit DesktopPlatform(DesktopSettings settings);

    // Makes this the game's platform and the engine's way of opening links. It must outlive
    // the run.
    void install();

    std::string getPackageName() override;
    std::string getPackageVersion() override;
    // The kernel's name and release, as uname reports them.
    std::string getOSVersion() override;
    std::string getModelName() override;
    int32_t getCurrentTime() override;
    bool isAppInstalled(const std::string& scheme) override;
    bool isTablet() override;

    void showDialogAds(const std::string& title, const std::string& message, const std::string& cancelLabel,
                       const std::string& installLabel, const std::string& link) override;

private:
    DesktopSettings settings_;
    LinkOpener opener_;
};
