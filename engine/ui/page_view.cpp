#include "engine/ui/page_view.h"

#include <algorithm>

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

void PageView::handleRelease() {
    const float offset = getInnerContainerPosition().x - pagePosition(currentPage_).x;
    const float threshold = getContentSize().width * TURN_THRESHOLD;
    int target = currentPage_;
    if (offset < -threshold) ++target;  // dragged leftwards: the next page comes in
    if (offset > threshold) --target;
    scrollToPage(target);
}

void PageView::onAutoScrollEnded() {
    if (currentPage_ == settledPage_) return;
    settledPage_ = currentPage_;
    if (pageCallback_) pageCallback_(this, EventType::TURNING);
}

}  // namespace engine
