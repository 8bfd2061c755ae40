/*
 * Checks how a page view turns pages by dragging, flicking and scrolling from code, and in which
 * order it reports this. ThreePages writes scroll and page events into one log of strings, so a
 * test can compare their order across the two listeners. A test starts a movement, steps the
 * harness for scrollFrames frames so that the slide can finish, then compares the container's x,
 * the current page and the log. Page i is shown when x is -640 * i.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/app/headless_harness.h"
#include "engine/scene/scene.h"
#include "engine/ui/box.h"
#include "engine/ui/page_view.h"

using namespace engine;

namespace {

// Three pages of 640x280 in a view centred on (320, 640), logging its scroll and page events.
struct ThreePages {
    HeadlessHarness harness{{.render = false}};
    PageView* view = PageView::create();
    std::vector<VBox*> pages;
    std::vector<std::string> log;
    // The length of a page scroll in frames at 60 a second. Adding 0.5 rounds to the nearest
    // frame; a plain cast would turn a product such as 17.99 into 17 and stop a frame early.
    const int scrollFrames = static_cast<int>(PageView::SCROLL_SECONDS * 60 + 0.5f);

    ThreePages() {
        view->setContentSize(Size(640, 280));
        // With the anchor in the middle the view covers x 0 to 640 and y 500 to 780, so touches at
        // (320, 640) start at its centre.
        view->setAnchorPoint(Vec2(0.5f, 0.5f));
        view->setPosition(320, 640);
        for (int i = 0; i < 3; ++i) {
            pages.push_back(VBox::create(Size(640, 280)));
            view->addPage(pages.back());
        }
        // Attached after the pages are added, so nothing from building the view is logged. Other
        // scroll event types are left out of the log.
        view->addEventListener([this](ScrollView*, ScrollView::EventType type) {
            if (type == ScrollView::EventType::SCROLLING) log.push_back("scrolling");
            if (type == ScrollView::EventType::AUTOSCROLL_ENDED) log.push_back("scroll ended");
        });
        view->addPageEventListener([this](PageView* sender, PageView::EventType type) {
            EXPECT_EQ(sender, view);
            EXPECT_EQ(type, PageView::EventType::TURNING);
            // The index is read while the event is being reported, so the log also proves that it
            // was already up to date at that moment.
            log.push_back("turned to " + std::to_string(view->getCurrentPageIndex()));
        });
        auto* scene = Scene::create();
        scene->addChild(view);
        harness.runScene(scene);
    }

    float x() const { return view->getInnerContainerPosition().x; }

    // Two moves of dx / 2, then the lift, after holding still unless flicked.
    void dragBy(float dx, bool flick = false) {
        harness.touchBegan(Vec2(320, 640));
        harness.step();
        harness.touchMoved(Vec2(320 + dx / 2, 640));
        harness.step();
        harness.touchMoved(Vec2(320 + dx, 640));
        // Holding for one frame more than the glide samples leaves no recent motion at the lift,
        // so distance alone decides. A flick lifts one frame after its last move, with its speed
        // intact.
        harness.step(flick ? 1 : ScrollView::GLIDE_SAMPLE_FRAMES + 1);
        // No step follows the lift, so a caller's count of scrollFrames starts with the frame of
        // the release.
        harness.touchEnded(Vec2(320 + dx, 640));
    }
};

}  // namespace

TEST(UiPageView, PagesSitSideBySideAtTheViewsSize) {
    ThreePages t;
    EXPECT_EQ(t.view->getPageCount(), 3u);
    EXPECT_EQ(t.view->getInnerContainerSize(), Size(1920, 280));
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(t.pages[i]->getContentSize(), Size(640, 280));
        EXPECT_EQ(t.pages[i]->getPosition(), Vec2(640.0f * i, 0));
    }
    EXPECT_EQ(t.view->getCurrentPageIndex(), 0);
    EXPECT_FLOAT_EQ(t.x(), 0);
}

TEST(UiPageView, ALongDragOrAFlickTurnsThePageAndAShortSlowOneSlidesBack) {
    struct Case {
        const char* name;
        float dx;
        bool flick;
        int page;
        // Whether the content moved at all. At the first page a drag to the right has nowhere to
        // go, so no "scrolling" is logged, yet the lift still ends a scroll.
        bool moves;
        std::string lastEvents;
    };
    // The cases stay 40 units to either side of this distance, so they keep testing both outcomes
    // if the constant changes moderately.
    const float threshold = 640 * PageView::TURN_THRESHOLD;
    // The flick moves 60 units a frame: 3600 units a second.
    const Case cases[] = {
        {"long drag left", -(threshold + 40), false, 1, true, "scroll ended, turned to 1"},
        {"short drag left", -(threshold - 40), false, 0, true, "scrolling, scroll ended"},
        {"short flick left", -120, true, 1, true, "scroll ended, turned to 1"},
        {"drag right at the first page", threshold + 40, false, 0, false, "scroll ended"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ThreePages t;
        t.dragBy(c.dx, c.flick);
        t.harness.step(t.scrollFrames);
        EXPECT_EQ(t.view->getCurrentPageIndex(), c.page);
        EXPECT_FLOAT_EQ(t.x(), -640.0f * c.page);
        EXPECT_EQ(std::count(t.log.begin(), t.log.end(), "scrolling") > 0, c.moves);
        std::string last;
        // Joins the last two entries, or fewer if the log is shorter. The size is tested first
        // because subtracting 2 from a smaller unsigned value would wrap round.
        for (size_t i = t.log.size() >= 2 ? t.log.size() - 2 : 0; i < t.log.size(); ++i)
            last += (last.empty() ? "" : ", ") + t.log[i];
        EXPECT_EQ(last, c.lastEvents);
    }
}

TEST(UiPageView, ScrollToPageReportsTheTurnWhenItArrivesAndSetCurrentPageShowsAtOnce) {
    ThreePages t;
    t.view->scrollToPage(2);
    EXPECT_EQ(t.view->getCurrentPageIndex(), 2) << "the page being scrolled to";
    // One frame short of the end the turn must not have been reported yet; the single step after
    // this check completes the scroll.
    t.harness.step(t.scrollFrames - 1);
    EXPECT_EQ(t.log.back(), "scrolling");
    t.harness.step();
    EXPECT_FLOAT_EQ(t.x(), -1280);
    EXPECT_EQ(t.log.back(), "turned to 2");

    t.log.clear();
    t.view->scrollToPage(7);  // beyond the last page: stays on it
    t.harness.step(t.scrollFrames);
    EXPECT_EQ(t.view->getCurrentPageIndex(), 2);
    // The view was already on page 2, so the scroll ends without a turn.
    EXPECT_EQ(t.log, std::vector<std::string>{"scroll ended"});

    t.log.clear();
    t.view->setCurrentPageIndex(0);
    EXPECT_FLOAT_EQ(t.x(), 0);
    // Waits out a whole scroll's time, so that an event reported late would show up in the log
    // too.
    t.harness.step(t.scrollFrames);
    EXPECT_TRUE(t.log.empty()) << "showing a page at once is no scroll and no turn";
}

TEST(UiPageView, ATapThatCatchesAScrollMidwaySettlesOnTheNearestPage) {
    ThreePages t;
    t.view->scrollToPage(1);
    t.harness.step(t.scrollFrames / 3);
    // Page 1 rests at x -640, so beyond -320 it is the nearer page, which the settling below
    // depends on.
    ASSERT_LT(t.x(), -320) << "an eased scroll is past halfway after a third of its time";
    t.harness.tap(Vec2(320, 640));
    t.harness.step(t.scrollFrames);
    EXPECT_EQ(t.view->getCurrentPageIndex(), 1);
    EXPECT_FLOAT_EQ(t.x(), -640);
    // Being interrupted must neither lose the turn nor report it twice.
    EXPECT_EQ(std::count(t.log.begin(), t.log.end(), "turned to 1"), 1);
}
