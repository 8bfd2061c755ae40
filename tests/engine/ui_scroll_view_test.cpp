#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/app/headless_harness.h"
#include "engine/scene/layer.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/scroll_view.h"
#include "tests/support/captured_frame.h"
#include "tests/support/picture_file.h"
#include "tests/support/temp_directory.h"

using namespace engine;
using Type = ScrollView::EventType;
using TouchType = Widget::TouchEventType;

namespace {

constexpr uint32_t RED = 0xffff0000, BLUE = 0xff0000ff, GREEN = 0xff00ff00;

// A 400x400 view at (120, 400) on a blue 640x960 screen (ten units a pixel) onto a 400x1000
// container. A 200x100 button sits in the container at (200, 500), which is below the view while
// the top of the content shows (container y -600) and in its middle at 50% (container y -300).
struct ScrollOnScreen {
    TempDirectory dir;
    HeadlessHarness harness{{.screen = Size(64, 96)}};
    ScrollView* view = ScrollView::create();
    Button* button = nullptr;
    std::vector<Type> events;
    std::vector<TouchType> buttonPhases;
    int clicks = 0;

    ScrollOnScreen() {
        auto* scene = Scene::create();
        scene->addChild(LayerColor::create({0, 0, 255, 255}));
        view->setContentSize(Size(400, 400));
        view->setInnerContainerSize(Size(400, 1000));
        view->setPosition(120, 400);
        view->setScrollBarEnabled(false);
        view->addEventListener([this](ScrollView* sender, Type type) {
            EXPECT_EQ(sender, view);
            events.push_back(type);
        });
        button = Button::create(writePicture(dir.path(), "button.png", 200, 100, GREEN));
        button->setPosition(200, 500);
        button->addClickEventListener([this](Widget*) { ++clicks; });
        button->addTouchEventListener([this](Widget*, TouchType t) { buttonPhases.push_back(t); });
        view->addChild(button);
        scene->addChild(view, 1);
        harness.runScene(scene);
    }

    float y() const { return view->getInnerContainerPosition().y; }

    // Presses at from, moves through each point (one step apart), and lifts at the last one,
    // after holding still long enough that the content does not glide on, unless flicked.
    void drag(Vec2 from, const std::vector<Vec2>& through, bool flick = false) {
        harness.touchBegan(from);
        for (Vec2 p : through) {
            harness.step();
            harness.touchMoved(p);
        }
        harness.step(flick ? 1 : ScrollView::GLIDE_SAMPLE_FRAMES + 1);
        harness.touchEnded(through.empty() ? from : through.back());
        harness.step();
    }
};

}  // namespace

TEST(UiScrollView, StartsAtTheTopAndDragsBetweenTheEndsWithoutBounce) {
    ScrollOnScreen s;
    EXPECT_FLOAT_EQ(s.y(), -600);
    EXPECT_EQ(s.view->getInnerContainerSize(), Size(400, 1000));

    s.drag(Vec2(150, 500), {Vec2(150, 550), Vec2(150, 600)});  // content follows the finger up
    EXPECT_FLOAT_EQ(s.y(), -500);
    EXPECT_EQ(s.events, (std::vector<Type>{Type::SCROLLING, Type::CONTAINER_MOVED,
                                           Type::SCROLLING, Type::CONTAINER_MOVED}));

    s.events.clear();
    s.drag(Vec2(150, 700), {Vec2(150, 500), Vec2(150, 450)});  // 250 down: stops at the top
    EXPECT_FLOAT_EQ(s.y(), -600);
    EXPECT_EQ(s.events, (std::vector<Type>{Type::SCROLLING, Type::SCROLL_TO_TOP,
                                           Type::CONTAINER_MOVED}))
        << "the second move is past the end and moves nothing";

    s.events.clear();
    s.view->jumpToBottom();
    EXPECT_FLOAT_EQ(s.y(), 0);
    EXPECT_EQ(s.events, (std::vector<Type>{Type::SCROLL_TO_BOTTOM, Type::CONTAINER_MOVED}));
}

TEST(UiScrollView, AFlickGlidesOnSlowingDownAndStopsAtAnEnd) {
    ScrollOnScreen s;
    const int glideFrames = static_cast<int>(ScrollView::GLIDE_SECONDS * 60 + 0.5f);
    // 20 units a frame upwards: 1200 units a second.
    s.harness.touchBegan(Vec2(150, 500));
    s.harness.step();
    s.harness.touchMoved(Vec2(150, 520));
    s.harness.step();
    s.harness.touchMoved(Vec2(150, 540));
    s.harness.step();
    const float lifted = s.y();
    EXPECT_FLOAT_EQ(lifted, -560);
    s.harness.touchEnded(Vec2(150, 540));  // the glide starts in the frame of the release
    std::vector<float> steps;
    for (int i = 0; i < glideFrames; ++i) {
        const float before = s.y();
        s.harness.step();
        steps.push_back(s.y() - before);
    }
    EXPECT_GT(s.y(), lifted + 20) << "it went on after the finger left";
    EXPECT_GT(steps.front(), steps[glideFrames / 2]) << "slowing down";
    EXPECT_GT(steps[glideFrames / 2], 0);
    EXPECT_EQ(s.events.back(), Type::AUTOSCROLL_ENDED);
    const float rest = s.y();
    s.harness.step(10);
    EXPECT_FLOAT_EQ(s.y(), rest);

    // Flicked hard towards the top, it stops there.
    s.events.clear();
    s.drag(Vec2(150, 700), {Vec2(150, 600), Vec2(150, 500)}, true);
    s.harness.step(glideFrames);
    EXPECT_FLOAT_EQ(s.y(), -600);
    EXPECT_NE(std::find(s.events.begin(), s.events.end(), Type::SCROLL_TO_TOP), s.events.end());
}

TEST(UiScrollView, BounceLetsTheContentBePulledPastAnEndAndSlidesItBack) {
    struct Case {
        const char* name;
        bool fromBottom;
        float pull;
        float rest;
        Type bounce;
    };
    const Case cases[] = {
        {"top", false, -50, -600, Type::BOUNCE_TOP},
        {"bottom", true, 50, 0, Type::BOUNCE_BOTTOM},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScrollOnScreen s;
        s.view->setBounceEnabled(true);
        if (c.fromBottom) s.view->jumpToBottom();
        s.events.clear();
        // Two moves of 50 past the end: the content follows at half speed.
        s.harness.touchBegan(Vec2(150, 600));
        s.harness.step();
        s.harness.touchMoved(Vec2(150, 600 + c.pull));
        s.harness.step();
        s.harness.touchMoved(Vec2(150, 600 + 2 * c.pull));
        s.harness.step();
        EXPECT_FLOAT_EQ(s.y(), c.rest + c.pull);
        EXPECT_EQ(s.events, (std::vector<Type>{Type::SCROLLING, c.bounce, Type::CONTAINER_MOVED,
                                               Type::SCROLLING, c.bounce,
                                               Type::CONTAINER_MOVED}));

        s.events.clear();
        s.harness.touchEnded(Vec2(150, 600 + 2 * c.pull));
        // The slide back starts in the frame of the release.
        const int frames = static_cast<int>(ScrollView::BOUNCE_SECONDS * 60 + 0.5f);
        s.harness.step(frames - 1);
        EXPECT_NE(s.y(), c.rest) << "still sliding one step before the end";
        s.harness.step();
        EXPECT_FLOAT_EQ(s.y(), c.rest);
        const std::vector<Type> last(s.events.end() - 4, s.events.end());
        EXPECT_EQ(last, (std::vector<Type>{Type::SCROLLING, c.bounce, Type::CONTAINER_MOVED,
                                           Type::AUTOSCROLL_ENDED}));
    }
}

TEST(UiScrollView, TimedScrollsArriveOnTimeAndReportTheEnd) {
    ScrollOnScreen s;
    s.view->scrollToBottom(0.5f, true);
    s.harness.step(15);
    // Halfway in time an attenuated scroll has covered 7/8 of the way (ease-out cubic).
    EXPECT_NEAR(s.y(), -600 + 600 * 0.875f, 0.5f);
    s.harness.step(14);
    EXPECT_NE(s.y(), 0);
    s.harness.step();
    EXPECT_FLOAT_EQ(s.y(), 0);
    const std::vector<Type> last(s.events.end() - 4, s.events.end());
    EXPECT_EQ(last, (std::vector<Type>{Type::SCROLLING, Type::SCROLL_TO_BOTTOM,
                                       Type::CONTAINER_MOVED, Type::AUTOSCROLL_ENDED}));

    s.events.clear();
    s.view->scrollToPercentVertical(50, 0, false);
    EXPECT_FLOAT_EQ(s.y(), -300) << "no time: at once";
    EXPECT_EQ(s.events, (std::vector<Type>{Type::SCROLLING, Type::CONTAINER_MOVED,
                                           Type::AUTOSCROLL_ENDED}));

    s.events.clear();
    s.view->scrollToTop(0.2f, false);
    s.harness.step(12);
    EXPECT_FLOAT_EQ(s.y(), -600);
    EXPECT_EQ(s.events.back(), Type::AUTOSCROLL_ENDED);
    EXPECT_EQ(s.events[s.events.size() - 3], Type::SCROLL_TO_TOP);
}

TEST(UiScrollView, ButtonInsideClicksUnlessTheTouchBecomesADrag) {
    struct Case {
        const char* name;
        std::vector<Vec2> moves;
        bool clicks;
        float containerY;
    };
    const Case cases[] = {
        {"tap", {}, true, -300},
        {"small wobble", {Vec2(322, 605), Vec2(320, 595)}, true, -300},
        {"sideways drag", {Vec2(340, 600), Vec2(380, 600)}, true, -300},
        // The first move stays within the threshold; the second crosses it and scrolls by
        // its own delta.
        {"drag along the view", {Vec2(320, 605), Vec2(320, 640)}, false, -265},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScrollOnScreen s;
        s.view->jumpToPercentVertical(50);
        s.drag(Vec2(320, 600), c.moves);
        EXPECT_EQ(s.clicks, c.clicks ? 1 : 0);
        EXPECT_EQ(s.buttonPhases.back(), c.clicks ? TouchType::ENDED : TouchType::CANCELLED);
        EXPECT_FLOAT_EQ(s.y(), c.containerY);
        EXPECT_FLOAT_EQ(s.button->getImageScale(), 1);
    }
}

TEST(UiScrollView, ContentOutsideTheViewIsNeitherDrawnNorPressable) {
    ScrollOnScreen s;
    Sprite* content = Sprite::create(writePicture(s.dir.path(), "content.png", 400, 1000, RED));
    content->setAnchorPoint(Vec2());
    s.view->addChild(content, -1);  // under the button

    s.harness.tap(Vec2(320, 300));  // the button is there, but below the view
    EXPECT_EQ(s.clicks, 0);

    s.view->jumpToPercentVertical(50);  // content from y 100 to 1100, the view 400 to 800
    CapturedFrame frame(s.harness, s.dir.path() + "frame.png");
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame.at(15, 40), RED) << "inside the view";
    EXPECT_EQ(frame.at(32, 40), GREEN) << "the button, now inside";
    EXPECT_EQ(frame.at(15, 10), BLUE) << "content above the view";
    EXPECT_EQ(frame.at(15, 70), BLUE) << "content below the view";
    s.harness.tap(Vec2(320, 600));
    EXPECT_EQ(s.clicks, 1);
}
