#pragma once
// A platform for tests: fixed device facts, a clock the test sets, a list of installed apps,
// and a record of what the game asked of it. Installed for the life of the object.
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "GameEngine/CommonFunction.h"

class TestPlatform : public CommonFunction {
public:
    struct Dialog {
        std::string title, message, cancelLabel, installLabel, link;
    };

    TestPlatform() { CommonFunction::setInstance(this); }
    ~TestPlatform() { CommonFunction::setInstance(nullptr); }
    TestPlatform(const TestPlatform&) = delete;
    TestPlatform& operator=(const TestPlatform&) = delete;

    std::string getPackageName() override { return "com.example.wig"; }
    std::string getPackageVersion() override { return "1.2"; }
    std::string getOSVersion() override { return "12"; }
    std::string getModelName() override { return "Pixel 7"; }
    int32_t getCurrentTime() override { return now; }
    bool isAppInstalled(const std::string& scheme) override {
        askedSchemes.push_back(scheme);
        if (onInstalledAppAsked) onInstalledAppAsked();
        return installed.count(scheme) > 0;
    }
    void showDialogAds(const std::string& title, const std::string& message, const std::string& cancelLabel,
                       const std::string& installLabel, const std::string& link) override {
        dialogs.push_back({title, message, cancelLabel, installLabel, link});
    }

    int32_t now = 1700000000;
    std::set<std::string> installed;
    std::vector<std::string> askedSchemes;
    std::function<void()> onInstalledAppAsked;
    std::vector<Dialog> dialogs;
};
