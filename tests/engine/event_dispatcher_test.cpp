/*
 * Checks which listeners hear an event and in what order, for touches and for custom events. Touch
 * tests register recording listeners on two stacked layers, send a gesture through the harness and
 * compare the notes left behind. Order comes from fixed priorities and from the scene graph, and a
 * listener's claim, its enabled state and its node's place in the scene decide whether it hears
 * anything.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/headless_harness.h"
#include "engine/base/ref_ptr.h"
#include "engine/input/event_dispatcher.h"
#include "engine/input/touch.h"
#include "engine/input/touch_listener.h"
#include "engine/scene/director.h"
#include "engine/scene/layer.h"
#include "engine/scene/scene.h"

using namespace engine;

namespace {
// Two full-screen layers on top of each other, each with a listener that records what it saw.
struct TwoLayers {
    // Members are built in order of declaration, so the harness exists before the layers are
    // created and before the constructor runs the scene.
    HeadlessHarness harness{{.render = false}};
    Layer* below = Layer::create();
    Layer* above = Layer::create();
    std::vector<std::string> seen;

    TwoLayers() {
        auto* scene = Scene::create();
        // The higher order lies on top, so touches reach "above" before "below".
        scene->addChild(below, 1);
        scene->addChild(above, 2);
        harness.runScene(scene);
    }

    // Makes a listener without registering it; the test chooses its priority. claims is what
    // onTouchBegan returns, and without a claim neither moved nor ended follows. The callbacks
    // refer to this struct, so it must outlive every dispatch to them.
    TouchListener* listen(const std::string& name, bool claims, bool swallows) {
        auto* listener = TouchListener::create();
        listener->setSwallowTouches(swallows);
        listener->onTouchBegan = [this, name, claims](Touch*, Event*) {
            seen.push_back(name + " began");
            return claims;
        };
        listener->onTouchMoved = [this, name](Touch*, Event*) { seen.push_back(name + " moved"); };
        listener->onTouchEnded = [this, name](Touch* t, Event*) {
            seen.push_back(name + " ended at " + std::to_string(int(t->getLocation().x)));
        };
        return listener;
    }

    EventDispatcher& dispatcher() { return *harness.director().getEventDispatcher(); }

    void drag() {
        harness.touchBegan(Vec2(10, 10));
        harness.touchMoved(Vec2(20, 10));
        harness.touchEnded(Vec2(30, 10));
        harness.step();
    }
};
}  // namespace

// "below" is registered first yet hears nothing, so the order follows the scene graph rather than
// registration. "above" both claims and swallows, which keeps even the began from going further.
TEST(EventDispatcher, TopNodeFirstAndSwallowedTouchStopsThere) {
    TwoLayers t;
    t.dispatcher().addEventListenerWithSceneGraphPriority(t.listen("below", true, false), t.below);
    t.dispatcher().addEventListenerWithSceneGraphPriority(t.listen("above", true, true), t.above);
    t.drag();
    EXPECT_EQ(t.seen, (std::vector<std::string>{"above began", "above moved", "above ended at 30"}));
}

TEST(EventDispatcher, UnclaimedOrUnswallowedTouchGoesOn) {
    TwoLayers t;
    t.dispatcher().addEventListenerWithSceneGraphPriority(t.listen("below", true, true), t.below);
    // Swallowing takes effect only with a claim: this listener asks to swallow but returns false,
    // so the touch goes on to "below".
    t.dispatcher().addEventListenerWithSceneGraphPriority(t.listen("above", false, true), t.above);
    t.drag();
    EXPECT_EQ(t.seen, (std::vector<std::string>{"above began", "below began", "below moved",
                                                "below ended at 30"}));
}

// Nobody claims the touch, so every listener hears began and nothing more. Registration is
// shuffled on purpose: negative priorities come first in rising order, then the scene graph from
// the top down, then the positive ones.
TEST(EventDispatcher, FixedPrioritiesAroundTheSceneGraph) {
    TwoLayers t;
    t.dispatcher().addEventListenerWithFixedPriority(t.listen("+5", false, false), 5);
    t.dispatcher().addEventListenerWithFixedPriority(t.listen("+1", false, false), 1);
    t.dispatcher().addEventListenerWithSceneGraphPriority(t.listen("below", false, false), t.below);
    t.dispatcher().addEventListenerWithFixedPriority(t.listen("-1", false, false), -1);
    t.dispatcher().addEventListenerWithSceneGraphPriority(t.listen("above", false, false), t.above);
    t.dispatcher().addEventListenerWithFixedPriority(t.listen("-9", false, false), -9);
    t.drag();
    EXPECT_EQ(t.seen, (std::vector<std::string>{"-9 began", "-1 began", "above began",
                                                "below began", "+1 began", "+5 began"}));
}

TEST(EventDispatcher, HiddenDisabledOrRemovedListenersHearNothing) {
    TwoLayers t;
    auto* aboveListener = t.listen("above", true, true);
    // Removing the node drops the dispatcher's hold on the listener; this reference keeps it valid
    // for the last check.
    RefPtr<TouchListener> belowListener = t.listen("below", true, true);  // checked after removal
    t.dispatcher().addEventListenerWithSceneGraphPriority(aboveListener, t.above);
    t.dispatcher().addEventListenerWithSceneGraphPriority(belowListener.get(), t.below);
    t.above->setVisible(false);
    t.harness.tap(Vec2(1, 1));
    belowListener->setEnabled(false);
    t.harness.tap(Vec2(1, 1));
    t.above->setVisible(true);
    t.dispatcher().removeEventListener(aboveListener);
    t.harness.tap(Vec2(1, 1));
    // Both notes come from the first tap, when "above" was hidden. At the second, "below" is
    // disabled as well; at the third, "above" is visible again but its listener has been removed.
    EXPECT_EQ(t.seen, (std::vector<std::string>{"below began", "below ended at 1"}));

    // A node that leaves the scene takes its listeners with it.
    belowListener->setEnabled(true);
    t.below->removeFromParent();
    EXPECT_FALSE(belowListener->isRegistered());
}

namespace {
// Hears events other than touches and notes its name.
class NamedListener : public EventListener {
public:
    static RefPtr<NamedListener> make(std::string name, std::vector<std::string>& heard) {
        RefPtr<NamedListener> listener(new NamedListener(std::move(name), heard));
        // The new object starts with one reference and the RefPtr added a second. Dropping the
        // first leaves the RefPtr as sole owner; without this the listener would leak.
        listener->release();  // the RefPtr holds the only reference
        return listener;
    }
    void onEvent(Event&) override { heard_.push_back(name_); }

private:
    NamedListener(std::string name, std::vector<std::string>& heard)
        : EventListener(Event::Type::CUSTOM), name_(std::move(name)), heard_(heard) {}
    std::string name_;
    // Refers to the test's own list, which must outlive each dispatch that reaches this listener.
    std::vector<std::string>& heard_;
};
}  // namespace

TEST(EventDispatcher, OtherEventsFollowTheListenersAsTheyComeGoAndSwitch) {
    TwoLayers t;
    std::vector<std::string> heard;
    // Sends one custom event and returns a copy of the names heard, so clearing the list on the
    // next call does not touch an earlier result.
    auto hear = [&] {
        heard.clear();
        Event event(Event::Type::CUSTOM);
        t.dispatcher().dispatchEvent(event, t.harness.director().getRunningScene());
        return heard;
    };
    using Names = std::vector<std::string>;
    auto late = NamedListener::make("late", heard), later = NamedListener::make("later", heard);
    auto early = NamedListener::make("early", heard), first = NamedListener::make("first", heard);
    // "late" and "later" share priority 5, so the order in which they were registered decides
    // between them.
    t.dispatcher().addEventListenerWithFixedPriority(late.get(), 5);
    t.dispatcher().addEventListenerWithFixedPriority(early.get(), -3);
    t.dispatcher().addEventListenerWithFixedPriority(later.get(), 5);
    // A touch listener in front of all the others must not disturb custom events, even though it
    // claims and swallows.
    t.dispatcher().addEventListenerWithFixedPriority(t.listen("touch", true, true), -9);
    EXPECT_EQ(hear(), (Names{"early", "late", "later"}));

    // Registered after an event has already been sent, so the order must be worked out afresh, not
    // kept from the last dispatch.
    t.dispatcher().addEventListenerWithFixedPriority(first.get(), -7);
    EXPECT_EQ(hear(), (Names{"first", "early", "late", "later"}));
    late->setEnabled(false);
    EXPECT_EQ(hear(), (Names{"first", "early", "later"}));
    t.dispatcher().removeEventListener(early.get());
    // Enabling again restores the old place: "late" still comes before "later", as if it had never
    // been off.
    late->setEnabled(true);
    EXPECT_EQ(hear(), (Names{"first", "late", "later"}));

    // A listener on a node goes between the negative and positive priorities, while its node is
    // in the scene.
    auto onLayer = NamedListener::make("layer", heard);
    t.dispatcher().addEventListenerWithSceneGraphPriority(onLayer.get(), t.above);
    EXPECT_EQ(hear(), (Names{"first", "layer", "late", "later"}));
    t.above->removeFromParent();
    EXPECT_EQ(hear(), (Names{"first", "late", "later"}));
}
