#pragma once
// Pages side by side, one view wide each, turned by dragging or by scrollToPage.
//
// A page view is a horizontal scroll view whose container holds the pages from left to right;
// each page is given the view's size. A drag longer than TURN_THRESHOLD of the page width, or a
// flick (released moving at FLICK_SPEED or more), turns to the neighbour on that side of the
// page it started on; after anything else the view slides to the nearest page. Either way the
// view scrolls over SCROLL_SECONDS and then reports, as a scroll view, AUTOSCROLL_ENDED; when it
// settled on another page than the one it rested on before, the page event TURNING (0) follows.
// setCurrentPageIndex shows a page at once and reports no turn. The current page index is the
// page the view rests on or is scrolling to. A page view has no scroll bar unless asked for.
#include <functional>
#include <vector>

#include "engine/ui/scroll_view.h"

namespace engine {

class PageView : public ScrollView {
public:
    enum class EventType { TURNING = 0 };
    using PageEventCallback = std::function<void(PageView* sender, EventType type)>;

    static constexpr float TURN_THRESHOLD = 0.25f;
    static constexpr float FLICK_SPEED = 800;  // design units per second
    static constexpr float SCROLL_SECONDS = 0.3f;

    static PageView* create();
    bool init() override;

    // Appends a page; the view holds it.
    void addPage(Widget* page);
    size_t getPageCount() const { return pages_.size(); }
    Widget* getPage(size_t index) const { return index < pages_.size() ? pages_[index] : nullptr; }

    int getCurrentPageIndex() const { return currentPage_; }
    // Shows the page at once. Indices outside the pages are brought to the nearest page.
    void setCurrentPageIndex(int index);
    // Scrolls to the page. Indices outside the pages are brought to the nearest page.
    void scrollToPage(int index);

    void addPageEventListener(PageEventCallback callback) { pageCallback_ = std::move(callback); }

    void setContentSize(const Size& size) override;

protected:
    PageView() = default;

    void handlePress() override;
    void handleRelease() override;
    void onAutoScrollEnded() override;

private:
    int clampIndex(int index) const;
    int nearestPage(float containerX) const;
    Vec2 pagePosition(int index) const;
    void placePages();

    std::vector<Widget*> pages_;
    int currentPage_ = 0;
    int settledPage_ = 0;
    float pressX_ = 0;
    PageEventCallback pageCallback_;
};

}  // namespace engine
