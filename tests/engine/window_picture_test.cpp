// What a window shows of the frame, read back from the X server it is on.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <utility>

#include "engine/app/application.h"
#include "engine/app/render_view.h"
#include "engine/base/log.h"
#include "engine/render/renderer.h"
#include "engine/scene/director.h"
#include "engine/scene/layer.h"
#include "engine/scene/scene.h"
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

// A window showing one red screen that never changes, on a clock a step further on at every
// look, so that every window frame runs steps.
class StillApplication : public Application {
public:
    explicit StillApplication(const RunOptions& run) : Application("still window", run) {}
    double secondsNow() const override { return looks_++ / 60.0; }
    bool applicationDidFinishLaunching() override {
        Director::getInstance()->setRenderView(
            RenderView::createWithRect(getName(), Rect(0, 0, 640, 960), 1, getRunOptions()));
        if (!Director::getInstance()->getRenderView()) return false;
        Scene* scene = Scene::create();
        scene->addChild(LayerColor::create({255, 0, 0, 255}));
        Director::getInstance()->runWithScene(scene);
        return true;
    }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}

private:
    mutable int looks_ = 0;
};

uint32_t pixelOf(Display* display, Window window, int x, int y) {
    XImage* image = XGetImage(display, window, x, y, 1, 1, AllPlanes, ZPixmap);
    if (!image) return 0xdeadbeef;
    const uint32_t pixel = uint32_t(XGetPixel(image, 0, 0)) & 0xffffff;
    XDestroyImage(image);
    return pixel;
}

// A window of a 1080x1920 frame, sized so, once SDL has heard of the size from the server (the
// view draws at it from then on); null when it does not open or is not resized.
std::unique_ptr<RenderView> phoneFrameWindow(const std::string& name, int width, int height) {
    RunOptions run;
    run.screen = Size(1080, 1920);
    std::unique_ptr<RenderView> view = RenderView::createWithRect(name, Rect(0, 0, 640, 960), 1, run);
    if (!view) return nullptr;
    view->setPlacement({0, 0, width, height, false});
    bool resized = false;
    for (SDL_Event event; !resized && SDL_WaitEventTimeout(&event, 5000);)
        resized = event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED &&
                  event.window.data1 == width && event.window.data2 == height;
    return resized ? std::move(view) : nullptr;
}

}  // namespace

TEST(WindowPicture, AResizedWindowOfAStillScreenIsShownAgainAtItsNewSize) {
    VirtualDisplay server;
    ASSERT_FALSE(server.name().empty()) << "Xvfb did not start";
    setenv("DISPLAY", server.name().c_str(), 1);
    RunOptions run;
    run.screen = Size(1080, 1920);
    {
        StillApplication application(run);
        ASSERT_TRUE(application.launch());
        Director& director = *Director::getInstance();
        // The first frame is drawn, the ones after it are left out.
        while (director.getTotalFrames() < 3) application.runWindowFrame();
        Display* display = XOpenDisplay(server.name().c_str());
        ASSERT_NE(display, nullptr);
        const Window window = windowNamed(display, "still window");
        ASSERT_NE(window, 0u);
        EXPECT_EQ(pixelOf(display, window, 70, 450), 0xff0000u);

        director.getRenderView()->setPlacement({0, 0, 800, 900, false});
        // Nothing on screen changes, and every frame steps: only the resize makes the window
        // show the frame again, fitted between bars (1080x1920 at 900 high is 506 wide, from x 147).
        bool bars = false;
        for (int frame = 0; frame < 300 && !bars; ++frame) {
            SDL_WaitEventTimeout(nullptr, 20);
            const uint64_t stepped = director.getTotalFrames();
            application.runWindowFrame();
            ASSERT_GT(director.getTotalFrames(), stepped);
            bars = pixelOf(display, window, 70, 450) == 0 && pixelOf(display, window, 400, 450) == 0xff0000u;
        }
        EXPECT_TRUE(bars) << std::hex << pixelOf(display, window, 70, 450);
        XCloseDisplay(display);
        application.finish();
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    unsetenv("DISPLAY");
}

TEST(WindowPicture, TheFrameIsShownShrunkToTheWindowBetweenBlackBars) {
    VirtualDisplay server;
    ASSERT_FALSE(server.name().empty()) << "Xvfb did not start";
    setenv("DISPLAY", server.name().c_str(), 1);
    clearLogLines();
    // Wider than the frame's shape: bars left and right.
    std::unique_ptr<RenderView> view = phoneFrameWindow("window picture", 800, 900);
    ASSERT_NE(view, nullptr);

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

// A frame that changed in part is shown by handing over and copying only that part: the window
// then shows what showing the whole frame again would.
TEST(WindowPicture, AFrameChangedInPartIsShownAsTheWholeFrameWouldBe) {
    VirtualDisplay server;
    ASSERT_FALSE(server.name().empty()) << "Xvfb did not start";
    setenv("DISPLAY", server.name().c_str(), 1);
    std::unique_ptr<RenderView> view = phoneFrameWindow("partial picture", 600, 700);
    ASSERT_NE(view, nullptr);
    Renderer& renderer = *view->getRenderer();
    const Size visible = view->getVisibleSize();
    renderer.beginFrame();
    renderer.drawSolidRect(Rect(0, 0, visible.width, visible.height), AffineTransform::identity(), {255, 0, 0, 255});
    renderer.drawSolidRect(Rect(100, 100, 300, 500), AffineTransform::identity(), {0, 0, 255, 255});
    renderer.endFrame();
    view->present();

    Display* display = XOpenDisplay(server.name().c_str());
    ASSERT_NE(display, nullptr);
    const Window window = windowNamed(display, "partial picture");
    ASSERT_NE(window, 0u);
    const auto picture = [&] {
        XSync(display, False);
        // XDestroyImage is a macro.
        return std::unique_ptr<XImage, void (*)(XImage*)>(XGetImage(display, window, 0, 0, 600, 700, AllPlanes, ZPixmap),
                                                          [](XImage* image) { XDestroyImage(image); });
    };
    // A green square drawn over the blue and the red, in design units 250..350 x 550..650:
    // frame pixels 421..591 x 823..992 (y down).
    renderer.beginFrame(SDL_Rect{421, 823, 170, 169});
    renderer.drawSolidRect(Rect(0, 0, visible.width, visible.height), AffineTransform::identity(), {255, 0, 0, 255});
    renderer.drawSolidRect(Rect(100, 100, 300, 500), AffineTransform::identity(), {0, 0, 255, 255});
    renderer.drawSolidRect(Rect(250, 550, 100, 100), AffineTransform::identity(), {0, 255, 0, 255});
    renderer.endFrame();
    const SDL_Rect changed{421, 823, 170, 169};
    view->present(&changed);
    const auto partly = picture();
    view->present();
    const auto whole = picture();
    ASSERT_TRUE(partly && whole);
    int differing = 0, green = 0;
    for (int y = 0; y < 700; ++y)
        for (int x = 0; x < 600; ++x) {
            const unsigned long shown = XGetPixel(partly.get(), x, y) & 0xffffff;
            differing += shown != (XGetPixel(whole.get(), x, y) & 0xffffff);
            green += shown == 0x00ff00;
        }
    EXPECT_EQ(differing, 0);
    EXPECT_GT(green, 1000) << "the square is shown";
    XCloseDisplay(display);
    view.reset();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    unsetenv("DISPLAY");
}
