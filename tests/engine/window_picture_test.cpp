// What a window shows of the frame, read back from the X server it is on.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/app/render_view.h"
#include "engine/base/log.h"
#include "engine/render/renderer.h"
#include "tests/support/virtual_display.h"

// Last: its macros (None, Bool, Status) would rename what the headers above declare.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

using namespace engine;

namespace {

// The top-level window of that name on the display, or 0.
Window windowNamed(Display* display, const std::string& name) {
    Window root = 0, parent = 0, *children = nullptr, found = 0;
    unsigned count = 0;
    if (!XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count)) return 0;
    for (unsigned i = 0; i < count && !found; ++i) {
        char* title = nullptr;
        if (XFetchName(display, children[i], &title) && title && name == title) found = children[i];
        if (title) XFree(title);
    }
    if (children) XFree(children);
    return found;
}

}  // namespace

TEST(WindowPicture, TheFrameIsShownShrunkToTheWindowBetweenBlackBars) {
    VirtualDisplay server;
    ASSERT_FALSE(server.name().empty()) << "Xvfb did not start";
    setenv("DISPLAY", server.name().c_str(), 1);
    clearLogLines();
    RunOptions run;
    run.screen = Size(1080, 1920);
    std::unique_ptr<RenderView> view = RenderView::createWithRect("window picture", Rect(0, 0, 640, 960), 1, run);
    ASSERT_NE(view, nullptr);
    // Wider than the frame's shape: bars left and right.
    view->setPlacement({0, 0, 800, 900, false});
    // The view draws at the new size once SDL has heard of it from the server.
    bool resized = false;
    for (SDL_Event event; !resized && SDL_WaitEventTimeout(&event, 5000);)
        resized = event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED &&
                  event.window.data1 == 800 && event.window.data2 == 900;
    ASSERT_TRUE(resized);

    // Left half red, right half blue, a white band across the middle.
    Renderer& renderer = *view->getRenderer();
    const Size visible = view->getVisibleSize();
    renderer.beginFrame();
    renderer.drawSolidRect(Rect(0, 0, visible.width / 2, visible.height), AffineTransform::identity(), {255, 0, 0, 255});
    renderer.drawSolidRect(Rect(visible.width / 2, 0, visible.width / 2, visible.height), AffineTransform::identity(),
                           {0, 0, 255, 255});
    renderer.drawSolidRect(Rect(0, visible.height * 0.45f, visible.width, visible.height * 0.1f),
                           AffineTransform::identity(), {255, 255, 255, 255});
    renderer.endFrame();
    view->present();

    Display* display = XOpenDisplay(server.name().c_str());
    ASSERT_NE(display, nullptr);
    const Window window = windowNamed(display, "window picture");
    ASSERT_NE(window, 0u);
    XWindowAttributes attributes;
    XGetWindowAttributes(display, window, &attributes);
    ASSERT_EQ(attributes.width, 800);
    ASSERT_EQ(attributes.height, 900);
    XImage* image = XGetImage(display, window, 0, 0, 800, 900, AllPlanes, ZPixmap);
    ASSERT_NE(image, nullptr);
    // 1080x1920 fitted to 900 high is 506 wide, from x 147 to 653.
    const auto at = [&](double x, double y) { return uint32_t(XGetPixel(image, int(x), int(y))) & 0xffffff; };
    EXPECT_EQ(at(70, 450), 0x000000u) << "bar";
    EXPECT_EQ(at(730, 450), 0x000000u) << "bar";
    EXPECT_EQ(at(147 + 506 * 0.25, 200), 0xff0000u) << "left half, top";
    EXPECT_EQ(at(147 + 506 * 0.75, 700), 0x0000ffu) << "right half, bottom";
    EXPECT_EQ(at(400, 450), 0xffffffu) << "the band, at the middle";
    // Where red meets blue the shrunk frame is blended, not torn or shifted.
    const uint32_t seam = at(400, 200);
    EXPECT_TRUE(seam == 0xff0000u || seam == 0x0000ffu || ((seam >> 16) > 0 && (seam & 0xff) > 0)) << std::hex << seam;
    XDestroyImage(image);
    XCloseDisplay(display);
    view.reset();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    unsetenv("DISPLAY");
}
