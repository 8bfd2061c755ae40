/*
 * Turns a press of F12 into a captured frame on disk. install registers keyPressed with the
 * dispatcher, keyPressed passes a first press to take, and take makes the folder, asks the
 * director for the capture under a name from fileNameFor and shows the outcome.
 */
#include "app/ScreenshotKey.h"

#include <filesystem>
#include <system_error>

#include "GameEngine/PlayerNotice.h"
#include "engine/base/log.h"
#include "engine/input/event_dispatcher.h"
#include "engine/input/keyboard.h"
#include "engine/scene/director.h"
#include "engine/storage/file_utils.h"

namespace {

// Beside the sound keys, after any screen's own keyboard listener.
constexpr int LISTENER_PRIORITY = 100;

}  // namespace

void ScreenshotKey::install() {
    auto* listener = engine::KeyboardListener::create();
    listener->onKeyPressed = keyPressed;
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(listener,
                                                                                             LISTENER_PRIORITY);
}

void ScreenshotKey::keyPressed(engine::KeyboardEvent& event) {
    // A held key sends repeats, which would otherwise take a picture each.
    if (event.getKey() == engine::KeyCode::F12 && !event.isRepeat()) take();
}

std::string ScreenshotKey::fileNameFor(std::time_t when) {
    std::tm local{};
    localtime_r(&when, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    const std::string stem = std::string(SCREENSHOT_FOLDER) + "/catch-the-wig-" + stamp;
    const std::string root = engine::FileUtils::getInstance()->getWritablePath();
    std::string name = stem + ".png";
    // The count starts at 2, so a second picture within one second ends in "-2.png" and a third in
    // "-3.png".
    for (int n = 2; std::filesystem::exists(root + name); ++n) name = stem + "-" + std::to_string(n) + ".png";
    return name;
}

void ScreenshotKey::take() {
    const std::string root = engine::FileUtils::getInstance()->getWritablePath();
    std::error_code error;
    // A folder that is already there sets no error, so only a real failure ends here.
    std::filesystem::create_directories(root + SCREENSHOT_FOLDER, error);
    if (error) {
        engine::log("ScreenshotKey: cannot create %s%s: %s", root.c_str(), SCREENSHOT_FOLDER, error.message().c_str());
        PlayerNotice::show(SCREENSHOT_FAILED_TEXT);
        return;
    }
    // The notice waits for the callback because only then is it known whether the file was
    // written.
    engine::Director::getInstance()->captureScreen(
        [](bool written, const std::string& path) {
            if (written) engine::log("ScreenshotKey: saved %s", path.c_str());
            else engine::log("ScreenshotKey: cannot write %s", path.c_str());
            PlayerNotice::show(written ? SCREENSHOT_SAVED_TEXT : SCREENSHOT_FAILED_TEXT);
        },
        fileNameFor(std::time(nullptr)));
}
