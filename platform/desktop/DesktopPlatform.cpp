/*
 * Carries the game's platform calls to the parts this object owns: links go through the engine's
 * device services, reminders to the schedule, scores to the leaderboard, ads to the ad drawer,
 * while dialogs are laid over the running scene. install() registers the object and its plug-in
 * members by address, and the destructor takes those registrations back. configure() may follow
 * install(), because it changes the registered members in place. The share calls hold state
 * between them: setGameShareInfo() stores what the next share sends, and a share that opened its
 * link sets a flag that stays until resetGameShared().
 */
#include "desktop/DesktopPlatform.h"

#include <sys/utsname.h>

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <utility>

#include "GameEngine/OnwardButtons.h"
#include "desktop/DialogOverlay.h"
#include "engine/app/application.h"
#include "engine/base/main_thread.h"
#include "engine/device/device.h"
#include "engine/ui/button.h"

// The parts are built from settings_, not from the parameter, which has been moved from by then.
// This relies on settings_ being declared before them in the class. The ads get their settings
// only in configure().
DesktopPlatform::DesktopPlatform(DesktopSettings settings)
    : settings_(std::move(settings)),
      device_(settings_.browserCommand, settings_.headless),
      notifications_(settings_.clock) {}

DesktopPlatform::~DesktopPlatform() {
    // An object that was never installed must not clear the registrations, which may belong to
    // another one. An installed one has to, because the plug-ins and the device are its own
    // members and end with it.
    if (!installed_) return;
    CommonFunction::setInstance(nullptr);
    StorePlugin::setInstance(nullptr);
    ReviewPlugin::setInstance(nullptr);
    FacebookPlugin::setInstance(nullptr);
    AdmobBannerPlugin::setInstance(nullptr);
    engine::Device::setServices(nullptr);
}

void DesktopPlatform::configure(DesktopSettings settings) {
    settings_ = std::move(settings);
    // Changed in place, since install() may already have handed out this object's address.
    device_.configure(settings_.browserCommand, settings_.headless);
    notifications_ = NotificationSchedule(settings_.clock);
    ads_.configure(settings_.ads);
}

void DesktopPlatform::install() {
    installed_ = true;
    CommonFunction::setInstance(this);
    StorePlugin::setInstance(&store_);
    ReviewPlugin::setInstance(&review_);
    FacebookPlugin::setInstance(&facebook_);
    AdmobBannerPlugin::setInstance(&ads_);
    engine::Device::setServices(&device_);
    // A phone leaves the game for whatever opens a link and comes back to it afterwards. A
    // desktop window may keep the focus all along (and a headless run has none), so the backend
    // makes that trip itself, in the next frame: the game hears that it went away and came
    // back, as it would on a phone; after the rate button that is what counts as rating.
    device_.setAfterOpening([] {
        // Posted rather than run here, so openURL() returns to its caller before the game hears of
        // the trip. The inner function captures nothing and looks the application up when it runs,
        // so it does not depend on this platform still existing.
        engine::MainThread::post([] {
            engine::Application* application = engine::Application::getInstance();
            if (application == nullptr) return;
            application->applicationDidEnterBackground();
            application->applicationWillEnterForeground();
        });
    });
}

std::string DesktopPlatform::getPackageName() { return settings_.packageName; }

std::string DesktopPlatform::getPackageVersion() { return settings_.packageVersion; }

std::string DesktopPlatform::getOSVersion() {
    utsname system{};
    // A failed uname gives an empty text here, while getModelName() falls back to plain "desktop".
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
    // Keeps the low 32 bits of the 64-bit clock: 2147483647 passes unchanged, and one second later
    // the result is -2147483648.
    return static_cast<int32_t>(static_cast<uint32_t>(settings_.clock()));
}

bool DesktopPlatform::isAppInstalled(const std::string& scheme) {
    // An exact, case-sensitive match, so the settings must spell a scheme just as the game asks
    // for it.
    return std::find(settings_.installedApps.begin(), settings_.installedApps.end(), scheme) !=
           settings_.installedApps.end();
}

bool DesktopPlatform::isTablet() { return settings_.tablet; }

void DesktopPlatform::scheduleNotification(const std::string& message, const std::string& key, int delay, int,
                                           bool repeat, int interval) {
    // The unnamed number before repeat has no use here and is dropped.
    notifications_.schedule(message, key, delay, repeat, interval);
}

bool DesktopPlatform::isNotificationScheduled(const std::string& key) { return notifications_.isScheduled(key); }

std::string DesktopPlatform::getScheduledNotifications() { return notifications_.listing(); }

void DesktopPlatform::cancelNotification(const std::string& key) { notifications_.cancel(key); }

void DesktopPlatform::cancelAllNotifications() { notifications_.cancelAll(); }

void DesktopPlatform::setGameShareInfo(const char* title, const char* description, const char* link,
                                       const char* image) {
    // Building a std::string from a null pointer is undefined, so null becomes an empty text. The
    // texts are copied, and the caller's pointers need not last beyond this call.
    const auto text = [](const char* value) { return std::string(value != nullptr ? value : ""); };
    share_ = {text(title), text(description), text(link), text(image)};
}

void DesktopPlatform::showGameShareTwitter() {
    // Counts as shared once the link has opened; whether the player then posts anything is not
    // known here. A link that did not open leaves the flag as it was and shows no card.
    if (!engine::Device::openURL(webShareLink(share_))) return;
    shared_ = true;
    tellWherePictureIs();
}

void DesktopPlatform::showGameShareMail() {
    if (engine::Device::openURL(mailShareLink(share_))) shared_ = true;
}

bool DesktopPlatform::isGameShared() { return shared_; }

void DesktopPlatform::resetGameShared() { shared_ = false; }

void DesktopPlatform::tellWherePictureIs() {
    // Only a picture of the player's own (a screen capture), not one of the game's assets.
    std::error_code error;
    // An empty or relative path ends here without touching the disk. The error_code form makes an
    // unreadable path count as no file instead of throwing.
    if (!std::filesystem::path(share_.image).is_absolute() || !std::filesystem::is_regular_file(share_.image, error))
        return;
    DialogOverlay::show({"画像を保存しました", "シェアする画像はここにあります:\n" + share_.image, "", "OK"},
                        settings_.fontFile, nullptr);
}

void DesktopPlatform::showLeaderboard(const char* leaderboard) {
    // Null reads the board with the empty name, the same one sendLeaderboard() writes for null.
    const std::string id = leaderboard != nullptr ? leaderboard : "";
    DialogOverlay::show({"ランキング", LocalLeaderboard::describe(leaderboard_.read(id)), "", "とじる"},
                        settings_.fontFile, nullptr);
}

void DesktopPlatform::sendLeaderboard(const char* leaderboard, int score) {
    leaderboard_.record(leaderboard != nullptr ? leaderboard : "", score);
}

void DesktopPlatform::showDialogAds(const std::string& title, const std::string& message,
                                    const std::string& cancelLabel, const std::string& installLabel,
                                    const std::string& link) {
    // The link is captured by value because the card outlives this call and its strings. The
    // result is null when no scene is running or the card's labels could not be made.
    DialogOverlay* dialog = DialogOverlay::show({title, message, cancelLabel, installLabel}, settings_.fontFile,
                                                [link] { engine::Device::openURL(link); });
    // Whoever plays in the player's place declines the ad and plays on.
    if (dialog) OnwardButtons::offer(dialog->getCancelButton(), 0.5f);
}

void DesktopPlatform::initAdstir(const char*, int spot, float x, float y, float width, float height, float,
                                 float) {
    // Only the spot and its rectangle matter to the drawn banner; the media name and the screen
    // size are dropped.
    ads_.initAdstir(spot, x, y, width, height);
}

void DesktopPlatform::showAdstir(int spot) { ads_.showAdstir(spot); }

void DesktopPlatform::hideAdstir(int spot) { ads_.hideAdstir(spot); }

void DesktopPlatform::showNendInterstitial() { ads_.showInterstitial("nend"); }

void DesktopPlatform::showPlayhavenInterstitial(const char*, const char*, const char*) {
    ads_.showInterstitial("Playhaven");
}

void DesktopPlatform::showAdfurikunVideo() { ads_.showVideo("Adfurikun"); }

void DesktopPlatform::showGoodAd() { ads_.showInterstitial("GoodAd"); }

// Asks about interstitials without naming a network, unlike the calls that show them.
bool DesktopPlatform::isGoodAdShowing() { return ads_.isInterstitialShowing(); }
