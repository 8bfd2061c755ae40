#pragma once
// The base of the touchable UI widgets: a node that claims touches landing on its content
// rectangle, keeps a press state, and reports the phases of its touches and its clicks.
//
// Press state: DISABLED while the widget is disabled, else PRESSED while a touch that began on it
// is held over it, else NORMAL. Subclasses show the state by overriding the three
// onPressStateChangedTo... hooks, which run on every change.
//
// A click is a touch that began on the widget and ends over it. Moving off the widget releases
// the press (moving back presses it again); an ancestor scroll view that takes a touch over for
// dragging cancels the press for the rest of that touch.
//
// Hit test: the touch point is taken into the widget's own space, so rotation and scale of the
// widget and its ancestors count; a point outside any clipping ancestor does not hit, so
// content scrolled out of view cannot be pressed.
//
// Touches of a widget are offered to its widget ancestors (interceptTouchEvent) before the
// widget's own call-backs run, so a scroll view can drag the content a button sits on.
#include <functional>

#include "engine/base/ref_ptr.h"
#include "engine/input/touch_listener.h"
#include "engine/scene/node.h"
#include "engine/ui/layout_parameter.h"

namespace engine {

class Touch;

class Widget : public Node {
public:
    enum class TouchEventType { BEGAN, MOVED, ENDED, CANCELLED };
    enum class PressState { NORMAL, PRESSED, DISABLED };
    using TouchCallback = std::function<void(Widget* sender, TouchEventType type)>;
    using ClickCallback = std::function<void(Widget* sender)>;

    bool init() override;
    ~Widget() override;

    // Whether the widget claims touches at all (off by default; buttons and scroll views turn
    // it on). Turning it off during a press releases the press without a click.
    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return touchEnabled_; }
    // A disabled widget ignores touches and shows its disabled state.
    void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }
    // A swallowing widget hides the touches it claims from the listeners behind it (default on).
    void setSwallowTouches(bool swallow);
    bool isSwallowTouches() const { return swallowTouches_; }

    PressState getPressState() const { return pressState_; }

    void addTouchEventListener(TouchCallback callback) { touchCallback_ = std::move(callback); }
    void addClickEventListener(ClickCallback callback) { clickCallback_ = std::move(callback); }

    // Is the point (world space) on this widget's content rectangle?
    virtual bool hitTest(const Vec2& worldPoint) const;
    // Does every clipping ancestor show the point (world space)?
    bool isClippingParentContainsPoint(const Vec2& worldPoint) const;

    // Where a box layout puts this widget among its siblings.
    void setLayoutParameter(const LinearLayoutParameter& parameter);
    const LinearLayoutParameter& getLayoutParameter() const { return layoutParameter_; }

    // A size change re-lays out the box the widget is in.
    void setContentSize(const Size& size) override;

    void onEnter() override;
    void onExit() override;

    // A touch of a descendant widget, offered before the descendant acts on it. The default
    // passes it further up.
    virtual void interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch);
    // Ends the current press without a click; the press does not come back before the touch
    // ends. Used by an ancestor that takes the touch over.
    void cancelPress();

protected:
    Widget() = default;

    virtual bool onTouchBegan(Touch* touch, Event* event);
    virtual void onTouchMoved(Touch* touch, Event* event);
    virtual void onTouchEnded(Touch* touch, Event* event);
    virtual void onTouchCancelled(Touch* touch, Event* event);

    virtual void onPressStateChangedToNormal() {}
    virtual void onPressStateChangedToPressed() {}
    virtual void onPressStateChangedToDisabled() {}

    // The nearest ancestor that is a widget, or null.
    Widget* getWidgetParent() const;

private:
    void setHighlighted(bool highlighted);
    void updatePressState();
    void propagateTouchEvent(TouchEventType type, Touch* touch);
    void registerListener();
    void notifyTouch(TouchEventType type);

    RefPtr<TouchListener> listener_;
    TouchCallback touchCallback_;
    ClickCallback clickCallback_;
    LinearLayoutParameter layoutParameter_;
    bool touchEnabled_ = false;
    bool enabled_ = true;
    bool swallowTouches_ = true;
    bool highlighted_ = false;
    bool pressCancelled_ = false;
    PressState pressState_ = PressState::NORMAL;
};

}  // namespace engine
