#include "engine/ui/page_view.h"

#include <algorithm>
#include <cmath>

namespace engine {

PageView* PageView::create() {
    auto* view = new PageView();
    view->init();
    view->autorelease();
    return view;
}

bool PageView::init() {
    if (!ScrollView::init()) return false;
    setDirection(Direction::HORIZONTAL);
    // Pages show where they are by themselves; a bar under them would only clutter.
    setScrollBarEnabled(false);
    return true;
}

void PageView::addPage(Widget* page) {
    if (!page) return;
    addChild(page);
    if (page->getParent() != getInnerContainer()) return;  // refused: it had a parent
    pages_.push_back(page);
    placePages();
}

void PageView::setContentSize(const Size& size) {
    ScrollView::setContentSize(size);
    placePages();
}

void PageView::placePages() {
    const Size& view = getContentSize();
    for (size_t i = 0; i < pages_.size(); ++i) {
        pages_[i]->setContentSize(view);
        pages_[i]->setIgnoreAnchorPointForPosition(true);
        pages_[i]->setPosition(view.width * static_cast<float>(i), 0);
    }
    setInnerContainerSize(Size(view.width * static_cast<float>(pages_.size()), view.height));
    setInnerContainerPosition(pagePosition(currentPage_));
}

int PageView::clampIndex(int index) const {
    if (pages_.empty()) return 0;
    return std::clamp(index, 0, static_cast<int>(pages_.size()) - 1);
}

Vec2 PageView::pagePosition(int index) const {
    return Vec2(-getContentSize().width * static_cast<float>(index), 0);
}

void PageView::setCurrentPageIndex(int index) {
    currentPage_ = settledPage_ = clampIndex(index);
    setInnerContainerPosition(pagePosition(currentPage_));
}

void PageView::scrollToPage(int index) {
    currentPage_ = clampIndex(index);
    startAutoScroll(pagePosition(currentPage_), SCROLL_SECONDS, true, Move::AUTO_SCROLL);
}

void PageView::handlePress() {
    ScrollView::handlePress();
    pressX_ = getInnerContainerPosition().x;
}

void PageView::handleRelease() {
    const float width = getContentSize().width;
    if (width <= 0) return;
    const float x = getInnerContainerPosition().x;
    const float dragged = x - pressX_;
    const float threshold = width * TURN_THRESHOLD;
    const float speed = recentDragSpeed();
    // A drag turns from the page the finger caught; a touch that did not drag far lets the
    // view settle on the page nearest to where it is (it may have caught a scroll midway).
    int target = nearestPage(x);
    if (dragged < -threshold || (dragged < 0 && speed <= -FLICK_SPEED))
        target = nearestPage(pressX_) + 1;  // leftwards: the next page
    if (dragged > threshold || (dragged > 0 && speed >= FLICK_SPEED))
        target = nearestPage(pressX_) - 1;
    scrollToPage(target);
}

int PageView::nearestPage(float containerX) const {
    return clampIndex(static_cast<int>(std::lround(-containerX / getContentSize().width)));
}

void PageView::onAutoScrollEnded() {
    if (currentPage_ == settledPage_) return;
    settledPage_ = currentPage_;
    if (pageCallback_) pageCallback_(this, EventType::TURNING);
}

}  // namespace engine
