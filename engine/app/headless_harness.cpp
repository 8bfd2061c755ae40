/*
 * Wraps the one shared Director for use without a window: construction resets it and gives it a
 * view, and destruction resets it again. Two harnesses alive together would therefore disturb each
 * other. Touches are only queued, and step() runs the frames that act on them.
 */
#include "engine/app/headless_harness.h"

#include "engine/input/event_dispatcher.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"

namespace engine {

HeadlessHarness::HeadlessHarness() : HeadlessHarness(Options{}) {}

HeadlessHarness::HeadlessHarness(const Options& options) {
    Director* d = Director::getInstance();
    d->reset();
    auto view = options.render ? RenderView::createHeadless("test", options.screen)
                               : RenderView::createLogicOnly("test", options.screen);
    // With the default 1080x1920 screen and fixed width, the scale is 1080 / 640 = 1.6875 and
    // about 640x1137.8 design units are visible.
    view->setDesignResolutionSize(640, 960, options.policy);
    d->setRenderView(std::move(view));
}

HeadlessHarness::~HeadlessHarness() { Director::getInstance()->reset(); }

Director& HeadlessHarness::director() const { return *Director::getInstance(); }

void HeadlessHarness::runScene(Scene* scene) {
    if (director().getRunningScene()) {
        director().replaceScene(scene);
        step();
    } else {
        director().runWithScene(scene);
    }
}

void HeadlessHarness::step(int frames) {
    for (int i = 0; i < frames; ++i) director().stepFrame();
}

void HeadlessHarness::touchBegan(Vec2 location, int id) {
    director().getEventDispatcher()->queueTouch(id, TouchPhase::BEGAN, location);
}

void HeadlessHarness::touchMoved(Vec2 location, int id) {
    director().getEventDispatcher()->queueTouch(id, TouchPhase::MOVED, location);
}

void HeadlessHarness::touchEnded(Vec2 location, int id) {
    director().getEventDispatcher()->queueTouch(id, TouchPhase::ENDED, location);
}

void HeadlessHarness::tap(Vec2 location, int id) {
    touchBegan(location, id);
    // Separate frames let the scene see the press before the release.
    step();
    touchEnded(location, id);
    step();
}

bool HeadlessHarness::capture(const std::string& path) {
    bool written = false;
    // The callback writes to a local variable, so the capture is finished before this method
    // returns.
    director().captureScreen([&written](bool ok, const std::string&) { written = ok; }, path);
    director().finishCaptures();
    return written;
}

}  // namespace engine
