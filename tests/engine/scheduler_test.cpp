/*
 * Steps a scene with rendering switched off and checks on which frames node updates and timers
 * run. Tests build a Stage, whose constructor puts an empty scene on the harness, then attach
 * counters or timer lambdas and advance game time with harness.step. One step is 1/60 second, so
 * expected results are plain step counts. Nodes are reference counted, and a step also drains the
 * autorelease pool, so a new node needs a parent or a RefPtr before the next step.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/headless_harness.h"
#include "engine/base/ref_ptr.h"
#include "engine/scene/director.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"

using namespace engine;

namespace {
class Counter : public Node {
public:
    // The count from new is handed to the autorelease pool, so the caller owns nothing: keep the
    // node in a RefPtr or add it to a parent before stepping.
    static Counter* create() {
        auto* node = new Counter();
        node->autorelease();
        return node;
    }
    void update(float dt) override {
        ++updates;
        lastDt = dt;
    }
    int updates = 0;
    float lastDt = 0;
};

struct Stage {
    // Members are initialised in declaration order, so the harness is up before Scene::create
    // runs; keep it first.
    HeadlessHarness harness{{.render = false}};
    Scene* scene = Scene::create();
    Stage() { harness.runScene(scene); }
};
}  // namespace

TEST(Scheduler, UpdateRunsEachStepOnlyWhileRunning) {
    Stage stage;
    RefPtr<Counter> node = Counter::create();  // kept alive while outside the scene
    node->scheduleUpdate();
    stage.harness.step(3);
    EXPECT_EQ(node->updates, 0) << "not in the scene yet";

    stage.scene->addChild(node.get());
    stage.harness.step(3);
    EXPECT_EQ(node->updates, 3);
    EXPECT_FLOAT_EQ(node->lastDt, 1.0f / 60);

    node->pause();
    stage.harness.step(2);
    node->resume();
    stage.harness.step(1);
    // Three updates from before the pause plus one after resume; the two paused steps are not made
    // up later.
    EXPECT_EQ(node->updates, 4);

    stage.harness.director().stopAnimation();  // the app went to the background
    stage.harness.step(5);
    EXPECT_EQ(node->updates, 4);
    // 3 + 3 + 2 + 1 steps ran; the five taken while stopped add nothing.
    EXPECT_EQ(stage.harness.director().getTotalFrames(), 9u) << "game time stands still";
    stage.harness.director().startAnimation();
    node->unscheduleUpdate();
    stage.harness.step(1);
    EXPECT_EQ(node->updates, 4);
}

TEST(Scheduler, TimersFireOnTheExactStep) {
    Stage stage;
    std::vector<std::string> fired;
    // The frame total goes up only after a step's callbacks, so during step 30 it still reads 29;
    // adding 1 names the running step.
    auto frame = [&] { return std::to_string(stage.harness.director().getTotalFrames() + 1); };
    stage.scene->scheduleOnce([&](float) { fired.push_back("once@" + frame()); }, 1.0f, "once");
    // A repeat count of 2 means three firings in all: steps 30, 60 and 90. At step 60 "once" comes
    // first, having been scheduled first.
    stage.scene->schedule([&](float) { fired.push_back("tick@" + frame()); }, 0.5f, 2, 0, "tick");
    stage.harness.step(120);
    // Half a second is 30 steps; one second 60: exact, not one step late.
    EXPECT_EQ(fired, (std::vector<std::string>{"tick@30", "once@60", "tick@60", "tick@90"}));
    EXPECT_FALSE(stage.scene->isScheduled("once"));
    EXPECT_FALSE(stage.scene->isScheduled("tick"));
}

TEST(Scheduler, CallbackMayUnscheduleItselfAndScheduleOthers) {
    Stage stage;
    int every = 0, later = 0;
    // With interval 0 the timer is due on each step, so the count stays at 1 only because the
    // callback unschedules its own key while it is being run.
    stage.scene->schedule([&](float) {
        ++every;
        stage.scene->unschedule("every");
        stage.scene->scheduleOnce([&](float) { ++later; }, 0, "later");
    }, 0, "every");
    stage.harness.step(3);
    EXPECT_EQ(every, 1);
    EXPECT_EQ(later, 1) << "added during a step, it runs from the next one";
}

TEST(Scheduler, NodeMayRemoveItselfFromItsOwnUpdate) {
    Stage stage;
    // Only the scene holds it: removing itself frees it, after its update has returned.
    class Leaver : public Counter {
    public:
        void update(float dt) override {
            removeFromParent();
            Counter::update(dt);  // still alive here
        }
    };
    auto* leaver = new Leaver();
    leaver->autorelease();
    stage.scene->addChild(leaver);
    stage.harness.step(1);  // the pool lets go of it
    // The remaining reference is the scene's, so removeFromParent inside update gives up the last
    // owner. The raw pointer must not be used after the next step.
    ASSERT_EQ(leaver->getReferenceCount(), 1u);
    leaver->scheduleUpdate();
    stage.harness.step(1);
    EXPECT_EQ(stage.scene->getChildrenCount(), 0u);
    stage.harness.step(3);  // nothing of it runs any more
}
