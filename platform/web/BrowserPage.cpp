#include "web/BrowserPage.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>

// A text the page knows, written into the buffer (cut short to fit).
EM_JS(void, pageText, (int which, char* buffer, int size), {
    var text = which == 0 ? (navigator.language || "en") : (navigator.userAgent || "");
    stringToUTF8(text, buffer, size);
});

namespace {

std::string text(int which) {
    char buffer[1024] = {};
    pageText(which, buffer, sizeof buffer);
    return buffer;
}

// Portrait frames the game lays out well, as height over width.
constexpr double kWidestRatio = 4.0 / 3.0;
constexpr double kTallestRatio = 21.0 / 9.0;
// The design resolution's 960 / 640: a page wider than this is played as a tablet.
constexpr double kDesignRatio = 1.5;
// The desktop's default frame is 1080x1920; more pixels would cost every frame and add nothing.
constexpr double kLongestSide = 1920;

}  // namespace

namespace BrowserPage {

std::string language() { return text(0); }

std::string userAgent() { return text(1); }

Window window() {
    Window page;
    page.width = EM_ASM_DOUBLE({ return window.innerWidth; });
    page.height = EM_ASM_DOUBLE({ return window.innerHeight; });
    page.pixelRatio = emscripten_get_device_pixel_ratio();
    return page;
}

Frame frameFor(const Window& page) {
    const double width = std::max(1.0, page.width * page.pixelRatio);
    const double height = std::max(1.0, page.height * page.pixelRatio);
    const double ratio = std::clamp(height / width, kWidestRatio, kTallestRatio);
    // The largest frame of that ratio inside the page.
    double frameWidth = std::min(width, height / ratio);
    double frameHeight = frameWidth * ratio;
    if (frameHeight > kLongestSide) {
        frameHeight = kLongestSide;
        frameWidth = frameHeight / ratio;
    }
    Frame frame;
    frame.size = engine::Size(float(std::lround(frameWidth)), float(std::lround(frameHeight)));
    frame.tablet = height / width < kDesignRatio;
    return frame;
}

}  // namespace BrowserPage
