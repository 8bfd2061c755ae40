/*
 * Slides an inner container behind a clipped window by finger, by timed scroll or by jump. Touches
 * arrive directly or, from widgets inside, through interceptTouchEvent, and both paths lead to
 * handlePress, handleMove and handleRelease. A timed scroll lives in autoScroll_, which update
 * advances frame by frame. All of them move the container through moveInnerContainerTo, which also
 * fires the events. init has to run first, since it creates the container that positions and sizes
 * are read from.
 */
#include "engine/ui/scroll_view.h"

#include <algorithm>
#include <cmath>

#include "engine/input/touch.h"
#include "engine/render/renderer.h"
#include "engine/scene/director.h"

namespace engine {

namespace {

// Positions closer than this count as the same end; the container's coordinates are sums of
// finger moves, so exact equality would miss an end by rounding.
constexpr float END_TOLERANCE = 0.001f;

bool near(float a, float b) { return std::fabs(a - b) <= END_TOLERANCE; }

// Maps time from 0 to 1 onto progress, fast at first: half the time gives 1 - 0.5 * 0.5 * 0.5 =
// 0.875 of the way.
float easeOutCubic(float t) {
    const float rest = 1 - t;
    return 1 - rest * rest * rest;
}

}  // namespace

ScrollView* ScrollView::create() {
    auto* view = new ScrollView();
    view->init();
    view->autorelease();
    return view;
}

bool ScrollView::init() {
    if (!Layout::init()) return false;
    innerContainer_ = Layout::create();
    // The base version is named because this class's own addChild puts nodes into the container,
    // which would here add the container to itself.
    Layout::addChild(innerContainer_, 0, INVALID_TAG);
    setClippingEnabled(true);
    setTouchEnabled(true);
    return true;
}

void ScrollView::setDirection(Direction direction) {
    direction_ = direction;
    setInnerContainerSize(getInnerContainerSize());
}

void ScrollView::addChild(Node* child, int localZOrder, int tag) {
    innerContainer_->addChild(child, localZOrder, tag);
}

void ScrollView::setContentSize(const Size& size) {
    Layout::setContentSize(size);
    if (innerContainer_) setInnerContainerSize(getInnerContainerSize());
}

void ScrollView::setInnerContainerSize(const Size& size) {
    const Size& view = getContentSize();
    innerContainer_->setContentSize(
        Size(std::max(size.width, view.width), std::max(size.height, view.height)));
    // The target of a running scroll was worked out for the old size, so the scroll is dropped
    // without AUTOSCROLL_ENDED.
    stopAutoScroll();
    // Coordinates grow upwards, so the top is the lowest position: a view 200 high over content
    // 500 high starts at y = -300.
    const Vec2 start = direction_ == Direction::VERTICAL ? getMinPosition() : getMaxPosition();
    moveInnerContainerTo(start, Move::JUMP);
}

void ScrollView::setInnerContainerPosition(const Vec2& position) {
    stopAutoScroll();
    moveInnerContainerTo(clampToEnds(position), Move::JUMP);
}

// Neither coordinate is above 0 once setInnerContainerSize has made the container at least as
// large as the view; clampToEnds relies on that, as std::clamp requires low <= high.
Vec2 ScrollView::getMinPosition() const {
    const Size& view = getContentSize();
    const Size& inner = innerContainer_->getContentSize();
    return {view.width - inner.width, view.height - inner.height};
}

Vec2 ScrollView::getMaxPosition() const { return {0, 0}; }

Vec2 ScrollView::clampToEnds(const Vec2& position) const {
    const Vec2 low = getMinPosition();
    const Vec2 high = getMaxPosition();
    const Vec2 clamped(std::clamp(position.x, low.x, high.x),
                       std::clamp(position.y, low.y, high.y));
    // Only the scroll direction moves.
    return direction_ == Direction::VERTICAL ? Vec2(high.x, clamped.y) : Vec2(clamped.x, high.y);
}

void ScrollView::scrollToTop(float seconds, bool attenuated) {
    scrollToPercentVertical(0, seconds, attenuated);
}

void ScrollView::scrollToBottom(float seconds, bool attenuated) {
    scrollToPercentVertical(100, seconds, attenuated);
}

void ScrollView::scrollToPercentVertical(float percent, float seconds, bool attenuated) {
    const float low = getMinPosition().y;
    const float y = low + (getMaxPosition().y - low) * std::clamp(percent, 0.0f, 100.0f) / 100;
    startAutoScroll(clampToEnds(Vec2(0, y)), seconds, attenuated, Move::AUTO_SCROLL);
}

void ScrollView::jumpToBottom() { jumpToPercentVertical(100); }

void ScrollView::jumpToPercentVertical(float percent) {
    const float low = getMinPosition().y;
    const float y = low + (getMaxPosition().y - low) * std::clamp(percent, 0.0f, 100.0f) / 100;
    setInnerContainerPosition(Vec2(0, y));
}

// Replaces a scroll under way, which then reports no end of its own. A duration of zero finishes
// here, so update does not divide by it; a target already reached still fires AUTOSCROLL_ENDED.
void ScrollView::startAutoScroll(const Vec2& target, float seconds, bool attenuated, Move move) {
    const Vec2 start = innerContainer_->getPosition();
    autoScroll_ = {true, attenuated, move, start, target, seconds, 0};
    if (seconds <= 0 || start == target) {
        finishAutoScroll();
        return;
    }
    scheduleUpdate();
}

// Puts the container on the exact target instead of the last eased step. The scroll is marked as
// over before the events go out, so a callback may start another one and it stays active.
void ScrollView::finishAutoScroll() {
    autoScroll_.active = false;
    unscheduleUpdate();
    moveInnerContainerTo(autoScroll_.target, autoScroll_.move);
    fireEvent(EventType::AUTOSCROLL_ENDED);
    onAutoScrollEnded();
}

void ScrollView::onEnter() {
    Layout::onEnter();
    // A removal with cleanup drops the per-frame handler; a scroll under way resumes.
    if (autoScroll_.active) scheduleUpdate();
}

void ScrollView::update(float dt) {
    // stopAutoScroll clears just the flag; the per-frame handler is removed here on the next step.
    if (!autoScroll_.active) {
        unscheduleUpdate();
        return;
    }
    autoScroll_.elapsed += dt;
    // Step times are sums of 1/60 s in floats: a scroll of 0.3 s should end on its 18th step.
    if (autoScroll_.elapsed >= autoScroll_.seconds - 1e-4f) {
        finishAutoScroll();
        return;
    }
    const float t = autoScroll_.elapsed / autoScroll_.seconds;
    const float progress = autoScroll_.attenuated ? easeOutCubic(t) : t;
    moveInnerContainerTo(autoScroll_.start + (autoScroll_.target - autoScroll_.start) * progress,
                         autoScroll_.move);
}

void ScrollView::moveInnerContainerTo(const Vec2& position, Move move) {
    const Vec2 previous = innerContainer_->getPosition();
    if (position == previous) return;
    innerContainer_->setPosition(position);
    if (move != Move::JUMP) fireEvent(EventType::SCROLLING);
    fireEndEvents(previous, position, move);
    fireEvent(EventType::CONTAINER_MOVED);
}

// Fires a bounce event on each move that leaves the container past an end, and an arrival event
// when a move brings it from elsewhere to within the tolerance. With the top at -300, a pull to
// -310 fires BOUNCE_TOP, and the slide back onto -300 fires it again in place of SCROLL_TO_TOP.
// Content no larger than the view has both ends at one position, so one arrival reports both.
void ScrollView::fireEndEvents(const Vec2& previous, const Vec2& position, Move move) {
    const Vec2 low = getMinPosition();
    const Vec2 high = getMaxPosition();
    const bool vertical = direction_ == Direction::VERTICAL;
    const float before = vertical ? previous.y : previous.x;
    const float now = vertical ? position.y : position.x;
    // The end whose content shows at the container's lowest position, and the other one.
    struct End {
        float at;
        bool pastIsLower;
        EventType arrived;
        EventType bounced;
    };
    const End ends[2] = {
        vertical ? End{low.y, true, EventType::SCROLL_TO_TOP, EventType::BOUNCE_TOP}
                 : End{high.x, false, EventType::SCROLL_TO_LEFT, EventType::BOUNCE_LEFT},
        vertical ? End{high.y, false, EventType::SCROLL_TO_BOTTOM, EventType::BOUNCE_BOTTOM}
                 : End{low.x, true, EventType::SCROLL_TO_RIGHT, EventType::BOUNCE_RIGHT},
    };
    for (const End& end : ends) {
        const bool past = end.pastIsLower ? now < end.at - END_TOLERANCE
                                          : now > end.at + END_TOLERANCE;
        if (past) {
            fireEvent(end.bounced);
        } else if (near(now, end.at) && !near(before, end.at)) {
            fireEvent(move == Move::BOUNCE_BACK ? end.bounced : end.arrived);
        }
    }
}

void ScrollView::fireEvent(EventType type) {
    if (eventCallback_) eventCallback_(this, type);
}

bool ScrollView::onTouchBegan(Touch* touch, Event* event) {
    if (!Layout::onTouchBegan(touch, event)) return false;
    handlePress();
    return true;
}

void ScrollView::onTouchMoved(Touch* touch, Event* event) {
    Layout::onTouchMoved(touch, event);
    handleMove(touch);
}

void ScrollView::onTouchEnded(Touch* touch, Event* event) {
    Layout::onTouchEnded(touch, event);
    handleRelease();
}

void ScrollView::onTouchCancelled(Touch* touch, Event* event) {
    Layout::onTouchCancelled(touch, event);
    handleRelease();
}

// Hears about touches that began on a widget inside; the container passes them up unchanged. An
// enabled view handles them here and does not forward them, so an outer scroll view gets nothing
// from them.
void ScrollView::interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) {
    if (!isTouchEnabled()) {
        Layout::interceptTouchEvent(type, sender, touch);
        return;
    }
    switch (type) {
        case TouchEventType::BEGAN:
            draggingForChild_ = false;
            handlePress();
            break;
        case TouchEventType::MOVED: {
            if (!draggingForChild_) {
                const Vec2 travel = getWorldToNodeTransform().applyToVector(
                    touch->getLocation() - touch->getStartLocation());
                const float along = direction_ == Direction::VERTICAL ? travel.y : travel.x;
                if (std::fabs(along) <= CHILD_FOCUS_CANCEL_DISTANCE) break;
                draggingForChild_ = true;
                sender->cancelPress();
            }
            // Just the latest delta is applied, so the content does not jump by the distance
            // already travelled: after two moves of 5 the travel is 10, past the limit of 8, and
            // the container moves by 5.
            handleMove(touch);
            break;
        }
        case TouchEventType::ENDED:
        case TouchEventType::CANCELLED:
            draggingForChild_ = false;
            // Runs even if no drag began: the press may have stopped a bounce halfway, and the
            // release has to send it back.
            handleRelease();
            break;
    }
}

void ScrollView::handlePress() {
    stopAutoScroll();
    dragMoves_.fill(DragMove{});
}

void ScrollView::handleMove(Touch* touch) {
    const Vec2 delta = getWorldToNodeTransform().applyToVector(touch->getDelta());
    const Vec2 low = getMinPosition();
    const Vec2 high = getMaxPosition();
    Vec2 position = innerContainer_->getPosition();
    if (direction_ == Direction::VERTICAL) {
        position.y = dragTo(position.y, delta.y, low.y, high.y);
        recordDragMove(delta.y);
    } else {
        position.x = dragTo(position.x, delta.x, low.x, high.x);
        recordDragMove(delta.x);
    }
    moveInnerContainerTo(position, Move::DRAG);
}

void ScrollView::recordDragMove(float delta) {
    dragMoves_[nextDragMove_] = {Director::getInstance()->getTotalFrames(), delta};
    nextDragMove_ = (nextDragMove_ + 1) % dragMoves_.size();
}

float ScrollView::recentDragSpeed() const {
    const uint64_t now = Director::getInstance()->getTotalFrames();
    float travel = 0;
    uint64_t since = now;
    for (const DragMove& move : dragMoves_) {
        // Cleared slots have a delta of 0 and are skipped, as are moves that are too old. Moves of
        // 10 at frames 97, 98 and 99 with now = 100 make 30 units over 3 frames, 600 per second. A
        // finger held still long enough leaves nothing to count, and the speed is 0.
        if (move.delta == 0 || move.frame + GLIDE_SAMPLE_FRAMES <= now) continue;
        travel += move.delta;
        since = std::min(since, move.frame);
    }
    // Over the frames from the oldest counted move up to the release (at least one).
    const uint64_t frames = std::max<uint64_t>(now - since, 1);
    return travel * 60 / static_cast<float>(frames);
}

float ScrollView::dragTo(float position, float delta, float low, float high) const {
    const float next = position + delta;
    if (!bounceEnabled_) return std::clamp(next, low, high);
    // Past an end the content follows the finger at half speed, up to half the view.
    const Size& view = getContentSize();
    const float reach = (direction_ == Direction::VERTICAL ? view.height : view.width) / 2;
    float pulled = next;
    // The part of a step beyond the end is halved: from -295 with low = -300, a delta of -20 gives
    // -300 - 15 / 2 = -307.5. Movement back inwards fails the delta test and keeps full speed.
    if (next < low && delta < 0)
        pulled = position < low ? position + delta / 2 : low + (next - low) / 2;
    if (next > high && delta > 0)
        pulled = position > high ? position + delta / 2 : high + (next - high) / 2;
    return std::clamp(pulled, low - reach, high + reach);
}

void ScrollView::handleRelease() {
    const Vec2 position = innerContainer_->getPosition();
    const Vec2 inside = clampToEnds(position);
    if (inside != position) {
        startAutoScroll(inside, BOUNCE_SECONDS, true, Move::BOUNCE_BACK);
        return;
    }
    const float speed = recentDragSpeed();
    if (std::fabs(speed) < MIN_GLIDE_SPEED) return;
    // An ease-out cubic starts at three times its average speed: the glide leaves at the
    // finger's speed.
    const float distance = speed * GLIDE_SECONDS / 3;
    const Vec2 glide = direction_ == Direction::VERTICAL ? Vec2(0, distance) : Vec2(distance, 0);
    // Clamping shortens the way but not the time: 600 units per second ask for 600 * 0.6 / 3 = 120
    // units, less near an end. At the end itself nothing starts.
    const Vec2 target = clampToEnds(position + glide);
    if (target != position) startAutoScroll(target, GLIDE_SECONDS, true, Move::AUTO_SCROLL);
}

void ScrollView::visit(Renderer& renderer, const AffineTransform& parentToWorld,
                       uint8_t parentOpacity) {
    Layout::visit(renderer, parentToWorld, parentOpacity);
    if (!scrollBarEnabled_ || scrollBarWidth_ <= 0 || !isVisible()) return;
    const uint8_t opacity = static_cast<uint8_t>(unsigned(getOpacity()) * parentOpacity / 255);
    // By now the layout has put the previous clip back, so the bar lies over the content and is
    // not cut by this view's own clip.
    drawScrollBar(renderer, parentToWorld * getNodeToParentTransform(), opacity);
}

void ScrollView::drawScrollBar(Renderer& renderer, const AffineTransform& toWorld,
                               uint8_t opacity) {
    const Size& view = getContentSize();
    const Size& inner = innerContainer_->getContentSize();
    if (inner.width <= 0 || inner.height <= 0) return;
    // Clamped so the bar stays inside the view while the content is pulled past an end.
    const Vec2 position = clampToEnds(innerContainer_->getPosition());
    const uint8_t alpha = static_cast<uint8_t>(unsigned(opacity) * 128 / 255);
    const Color4B color{80, 80, 80, alpha};
    if (direction_ == Direction::VERTICAL) {
        // A view of 200 over content of 500 gives a bar 80 long; at the top, position -300 puts
        // its bottom at 120, so it reaches up to 200.
        const float length = view.height * view.height / inner.height;
        // The bar's bottom sits as far up the view as the view's bottom is up the content.
        const float bottom = -position.y * view.height / inner.height;
        renderer.drawSolidRect(Rect(view.width - scrollBarWidth_, bottom, scrollBarWidth_, length),
                               toWorld, color);
        return;
    }
    const float length = view.width * view.width / inner.width;
    const float left = -position.x * view.width / inner.width;
    renderer.drawSolidRect(Rect(left, 0, length, scrollBarWidth_), toWorld, color);
}

}  // namespace engine
