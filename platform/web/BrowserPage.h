#pragma once
// What the page the game runs in knows about the browser and the screen: the language, the
// user agent, the page's size, and the frame the game draws into, chosen from that size.
#include <string>

#include "engine/base/geometry.h"

namespace BrowserPage {

// The browser's preferred language ("ja", "en-US", ...).
std::string language();
std::string userAgent();

// The page's size in CSS pixels and the device pixels per CSS pixel.
struct Window {
    double width = 0;
    double height = 0;
    double pixelRatio = 1;
};
Window window();

// The frame the game draws, from the page's size: a portrait frame between 3:4 and 9:21
// (a wider or taller page shows it letterboxed), in device pixels but no larger than the
// desktop's default frame; a tablet when the page is wider than the 2:3 design resolution,
// which is what the fixed-height policy is for.
struct Frame {
    engine::Size size;
    bool tablet = false;
};
Frame frameFor(const Window& window);

}  // namespace BrowserPage
