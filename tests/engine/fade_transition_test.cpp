#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/headless_harness.h"
#include "engine/scene/director.h"
#include "engine/scene/fade_transition.h"
#include "engine/scene/scene.h"

using namespace engine;

namespace {
std::vector<std::string> calls;
// The frame being stepped, counting from 1.
uint64_t frame() { return Director::getInstance()->getTotalFrames() + 1; }

// A scene that writes each life-cycle call-back with its name and the frame it came in.
class Recorder : public Scene {
public:
    static Recorder* create(const std::string& name) {
        auto* scene = new Recorder(name);
        scene->init();
        scene->autorelease();
        return scene;
    }
    void onEnter() override { note("onEnter"), Scene::onEnter(); }
    void onEnterTransitionDidFinish() override {
        note("onEnterTransitionDidFinish"), Scene::onEnterTransitionDidFinish();
    }
    void onExitTransitionDidStart() override {
        note("onExitTransitionDidStart"), Scene::onExitTransitionDidStart();
    }
    void onExit() override { note("onExit"), Scene::onExit(); }

private:
    explicit Recorder(std::string name) : name_(std::move(name)) {}
    void note(const char* what) { calls.push_back(name_ + " " + what + " @" + std::to_string(frame())); }
    std::string name_;
};
}  // namespace

TEST(FadeTransition, CallbackOrderAndFramesForBothDurations) {
    struct Case {
        float duration;
        std::vector<std::string> expected;
    };
    // The fade starts at the end of frame 1 and runs from frame 2 on: at 1/60 s a step, 0.3 s is
    // 18 steps with the darkest point 9 steps in. A 0 s fade passes every point in frame 2.
    const Case cases[] = {
        {0.3f,
         {"old onExitTransitionDidStart @1", "old onExit @10", "new onEnter @10",
          "new onEnterTransitionDidFinish @19"}},
        {0.0f,
         {"old onExitTransitionDidStart @1", "old onExit @2", "new onEnter @2",
          "new onEnterTransitionDidFinish @2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.duration);
        HeadlessHarness harness({.render = false});
        harness.runScene(Recorder::create("old"));
        auto* incoming = Recorder::create("new");
        calls.clear();
        harness.director().replaceScene(FadeTransition::create(c.duration, incoming));
        harness.step(30);
        EXPECT_EQ(calls, c.expected);
        EXPECT_EQ(harness.director().getRunningScene(), incoming);
    }
}

TEST(FadeTransition, ChildAddedDuringTheFadeWaitsForItsEnd) {
    HeadlessHarness harness({.render = false});
    harness.runScene(Recorder::create("old"));
    auto* incoming = Recorder::create("new");
    harness.director().replaceScene(FadeTransition::create(0.3f, incoming));
    harness.step(12);  // past the darkest point: the new scene runs, the fade goes on
    calls.clear();
    incoming->addChild(Recorder::create("child"));
    EXPECT_EQ(calls, (std::vector<std::string>{"child onEnter @13"}));
    harness.step(10);
    EXPECT_EQ(calls, (std::vector<std::string>{"child onEnter @13", "new onEnterTransitionDidFinish @19",
                                               "child onEnterTransitionDidFinish @19"}));
    calls.clear();
    incoming->addChild(Recorder::create("late"));
    EXPECT_EQ(calls, (std::vector<std::string>{"late onEnter @23", "late onEnterTransitionDidFinish @23"}));
}
