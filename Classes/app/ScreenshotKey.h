#pragma once
// The desktop's screenshot key: F12 writes the next frame as a PNG into Screenshots/ of the
// data directory, named by the local time, and tells the player on screen where it went.
#include <ctime>
#include <string>

namespace engine {
class KeyboardEvent;
}

inline constexpr char SCREENSHOT_SAVED_TEXT[] = "スクリーンショットを保存しました";
inline constexpr char SCREENSHOT_FAILED_TEXT[] = "スクリーンショットを保存できませんでした";
inline constexpr char SCREENSHOT_FOLDER[] = "Screenshots";

class ScreenshotKey {
public:
    // Listens on the director's dispatcher until it is reset.
    static void install();

    // The file for a screenshot taken at the given time, relative to the writable directory:
    // "Screenshots/catch-the-wig-YYYYMMDD-HHMMSS.png", with "-2", "-3", ... before the
    // extension when one of that second is already there.
    static std::string fileNameFor(std::time_t when);

private:
    static void keyPressed(engine::KeyboardEvent& event);
    static void take();
};
