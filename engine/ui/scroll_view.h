#pragma once
// A clipped window onto a larger inner container that the player drags along one direction.
//
// Nodes added to the scroll view go into its inner container, whose size is at least the view's.
// Vertically the container's bottom-left corner runs from (0, view height - inner height), the
// top of the content in view, to (0, 0), its bottom in view; horizontally from (0, 0), the left
// end, to (view width - inner width, 0), the right end. A new container size shows the top
// (vertical) or left end (horizontal).
//
// Dragging moves the container with the finger. Without bounce it stops at the ends; with
// bounce it can be pulled past an end at half the finger's speed (at most half the view) and
// slides back over BOUNCE_SECONDS when released. Released while moving (at least
// MIN_GLIDE_SPEED over the last GLIDE_SAMPLE_FRAMES frames), the content glides on, slowing
// down over GLIDE_SECONDS from the finger's speed, and stops at an end if it reaches one. The
// speed is measured in frames, not clock time, so a replayed drag glides the same way.
//
// A touch that begins on a widget inside (a button) stays that widget's until it has moved
// CHILD_FOCUS_CANCEL_DISTANCE along the scroll direction; then the widget's press is cancelled
// (no click) and the view drags.
//
// Events, by number (a callback receives each as it happens):
//   0 SCROLL_TO_TOP      a drag or scroll arrived at the top end (or a jump landed there)
//   1 SCROLL_TO_BOTTOM   the same at the bottom end
//   2 SCROLL_TO_LEFT     the same at the left end
//   3 SCROLL_TO_RIGHT    the same at the right end
//   4 SCROLLING          the container moved by a drag, a scroll or a bounce
//   5 BOUNCE_TOP         pulled past the top end, or slid back onto it after that
//   6 BOUNCE_BOTTOM      the same at the bottom end
//   7 BOUNCE_LEFT        the same at the left end
//   8 BOUNCE_RIGHT       the same at the right end
//   9 CONTAINER_MOVED    the container's position changed, for whatever reason
//   10 AUTOSCROLL_ENDED  a timed scroll (scrollTo..., a bounce back, a glide) reached its target
// One move fires SCROLLING first, then the end events, then CONTAINER_MOVED. Jumps fire only the
// end events and CONTAINER_MOVED.
#include <array>
#include <cstdint>
#include <functional>

#include "engine/ui/layout.h"

namespace engine {

class ScrollView : public Layout {
public:
    enum class Direction { VERTICAL, HORIZONTAL };
    enum class EventType {
        SCROLL_TO_TOP = 0,
        SCROLL_TO_BOTTOM = 1,
        SCROLL_TO_LEFT = 2,
        SCROLL_TO_RIGHT = 3,
        SCROLLING = 4,
        BOUNCE_TOP = 5,
        BOUNCE_BOTTOM = 6,
        BOUNCE_LEFT = 7,
        BOUNCE_RIGHT = 8,
        CONTAINER_MOVED = 9,
        AUTOSCROLL_ENDED = 10,
    };
    using EventCallback = std::function<void(ScrollView* sender, EventType type)>;

    static constexpr float CHILD_FOCUS_CANCEL_DISTANCE = 8;
    static constexpr float BOUNCE_SECONDS = 0.3f;
    static constexpr float GLIDE_SECONDS = 0.6f;
    static constexpr int GLIDE_SAMPLE_FRAMES = 5;
    static constexpr float MIN_GLIDE_SPEED = 100;  // design units per second

    static ScrollView* create();
    bool init() override;

    void setDirection(Direction direction);
    Direction getDirection() const { return direction_; }
    void setBounceEnabled(bool enabled) { bounceEnabled_ = enabled; }

    Layout* getInnerContainer() const { return innerContainer_; }
    void setInnerContainerSize(const Size& size);
    const Size& getInnerContainerSize() const { return innerContainer_->getContentSize(); }
    // Moves the container at once, kept between the ends.
    void setInnerContainerPosition(const Vec2& position);
    const Vec2& getInnerContainerPosition() const { return innerContainer_->getPosition(); }

    // Timed scrolls; attenuated ones slow down towards the end. Percent 0 is the top, 100 the
    // bottom.
    void scrollToTop(float seconds, bool attenuated);
    void scrollToBottom(float seconds, bool attenuated);
    void scrollToPercentVertical(float percent, float seconds, bool attenuated);
    void jumpToBottom();
    void jumpToPercentVertical(float percent);

    // A thin bar along the right edge (vertical) or the bottom edge (horizontal) showing where
    // the view is in the content.
    void setScrollBarEnabled(bool enabled) { scrollBarEnabled_ = enabled; }
    void setScrollBarWidth(float width) { scrollBarWidth_ = width; }

    void addEventListener(EventCallback callback) { eventCallback_ = std::move(callback); }

    // Into the inner container.
    using Layout::addChild;
    void addChild(Node* child, int localZOrder, int tag) override;
    void setContentSize(const Size& size) override;

    void interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) override;
    void update(float dt) override;
    void onEnter() override;
    void visit(Renderer& renderer, const AffineTransform& parentToWorld,
               uint8_t parentOpacity) override;

protected:
    ScrollView() = default;

    // How the container got where it is; decides which events a move fires.
    enum class Move { DRAG, AUTO_SCROLL, BOUNCE_BACK, JUMP };

    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchMoved(Touch* touch, Event* event) override;
    void onTouchEnded(Touch* touch, Event* event) override;
    void onTouchCancelled(Touch* touch, Event* event) override;

    virtual void handlePress();
    void handleMove(Touch* touch);
    virtual void handleRelease();
    // Runs when a timed scroll has reached its target, after AUTOSCROLL_ENDED.
    virtual void onAutoScrollEnded() {}

    // A timed move of the container to a position between the ends; no time or no distance
    // arrives at once.
    void startAutoScroll(const Vec2& target, float seconds, bool attenuated, Move move);
    void stopAutoScroll() { autoScroll_.active = false; }
    void moveInnerContainerTo(const Vec2& position, Move move);
    // The container positions of the two ends: lowest and highest x and y.
    Vec2 getMinPosition() const;
    Vec2 getMaxPosition() const;
    Vec2 clampToEnds(const Vec2& position) const;
    // The finger's speed along the scroll direction over the last GLIDE_SAMPLE_FRAMES frames,
    // in design units per second (positive: towards higher container coordinates).
    float recentDragSpeed() const;

private:
    struct DragMove {
        uint64_t frame = 0;
        float delta = 0;
    };
    struct AutoScroll {
        bool active = false;
        bool attenuated = false;
        Move move = Move::AUTO_SCROLL;
        Vec2 start;
        Vec2 target;
        float seconds = 0;
        float elapsed = 0;
    };

    void finishAutoScroll();
    void fireEvent(EventType type);
    void fireEndEvents(const Vec2& previous, const Vec2& position, Move move);
    float dragTo(float position, float delta, float low, float high) const;
    // Remembers a finger move along the scroll direction for the glide after the release.
    void recordDragMove(float delta);
    void drawScrollBar(Renderer& renderer, const AffineTransform& toWorld, uint8_t opacity);

    Layout* innerContainer_ = nullptr;
    Direction direction_ = Direction::VERTICAL;
    bool bounceEnabled_ = false;
    bool scrollBarEnabled_ = true;
    float scrollBarWidth_ = 4;
    bool draggingForChild_ = false;
    AutoScroll autoScroll_;
    // The latest finger moves, oldest overwritten first.
    std::array<DragMove, 8> dragMoves_{};
    size_t nextDragMove_ = 0;
    EventCallback eventCallback_;
};

}  // namespace engine
