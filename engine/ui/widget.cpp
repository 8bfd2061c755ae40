/*
 * Turns touches on a node into highlighting, touch callbacks and clicks. The listener made by init
 * calls the onTouch methods; these update highlighted_, let widget ancestors see the touch through
 * interceptTouchEvent, and notify the callback. Whether a release is a click depends on
 * highlighted_ at that moment, and pressCancelled_ keeps a lost press from lighting up again. The
 * listener is registered from setTouchEnabled or onEnter, while touch is enabled. Size and layout
 * parameter changes make a parent layout place its children again.
 */
#include "engine/ui/widget.h"

#include "engine/input/event_dispatcher.h"
#include "engine/input/touch.h"
#include "engine/input/touch_listener.h"
#include "engine/scene/director.h"
#include "engine/ui/layout.h"

namespace engine {

bool Widget::init() {
    if (!Node::init()) return false;
    listener_ = TouchListener::create();
    listener_->setSwallowTouches(swallowTouches_);
    listener_->onTouchBegan = [this](Touch* touch, Event* event) {
        return onTouchBegan(touch, event);
    };
    listener_->onTouchMoved = [this](Touch* touch, Event* event) { onTouchMoved(touch, event); };
    listener_->onTouchEnded = [this](Touch* touch, Event* event) { onTouchEnded(touch, event); };
    listener_->onTouchCancelled = [this](Touch* touch, Event* event) {
        onTouchCancelled(touch, event);
    };
    return true;
}

// The listener's callbacks hold a bare this, so a registered listener has to leave the dispatcher
// before the widget is gone.
Widget::~Widget() {
    if (listener_ && listener_->isRegistered())
        Director::getInstance()->getEventDispatcher()->removeEventListener(listener_.get());
}

void Widget::setTouchEnabled(bool enabled) {
    if (enabled == touchEnabled_) return;
    touchEnabled_ = enabled;
    if (enabled) {
        registerListener();
        return;
    }
    if (listener_ && listener_->isRegistered())
        Director::getInstance()->getEventDispatcher()->removeEventListener(listener_.get());
    // The touch in progress must not click: release its press here.
    cancelPress();
}

void Widget::registerListener() {
    // Reached from both setTouchEnabled and onEnter, so a listener that is already registered must
    // not be added twice.
    if (!touchEnabled_ || !listener_ || listener_->isRegistered()) return;
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        listener_.get(), this);
}

void Widget::setEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    if (!enabled) {
        // A press held while the widget is disabled can no longer click.
        pressCancelled_ = true;
        // Set directly, so that updatePressState below makes the one change to DISABLED. Enabling
        // again during the same touch does not revive the press, as pressCancelled_ stays set
        // until the next accepted onTouchBegan.
        highlighted_ = false;
    }
    updatePressState();
}

void Widget::setSwallowTouches(bool swallow) {
    swallowTouches_ = swallow;
    if (listener_) listener_->setSwallowTouches(swallow);
}

bool Widget::hitTest(const Vec2& worldPoint) const {
    const Size& size = getContentSize();
    return Rect(0, 0, size.width, size.height).containsPoint(convertToNodeSpace(worldPoint));
}

// Without this check a button scrolled out of its view could still be pressed where it is no
// longer drawn.
bool Widget::isClippingParentContainsPoint(const Vec2& worldPoint) const {
    for (const Node* p = getParent(); p; p = p->getParent()) {
        const auto* layout = dynamic_cast<const Layout*>(p);
        if (layout && layout->isClippingEnabled() && !layout->hitTest(worldPoint)) return false;
    }
    return true;
}

void Widget::setLayoutParameter(const LinearLayoutParameter& parameter) {
    layoutParameter_ = parameter;
    if (auto* layout = dynamic_cast<Layout*>(getParent())) layout->doLayout();
}

void Widget::setContentSize(const Size& size) {
    // Also ends the recursion when a layout sizes this widget inside doLayout: the second call
    // finds the size already stored.
    if (size == getContentSize()) return;
    Node::setContentSize(size);
    if (auto* layout = dynamic_cast<Layout*>(getParent())) layout->doLayout();
}

void Widget::onEnter() {
    // A cleanup (removal from the tree) drops the listener; a widget added again gets it back.
    registerListener();
    Node::onEnter();
}

void Widget::onExit() {
    // A touch held while the widget leaves the screen never ends here.
    setHighlighted(false);
    Node::onExit();
}

Widget* Widget::getWidgetParent() const {
    for (Node* p = getParent(); p; p = p->getParent())
        if (auto* widget = dynamic_cast<Widget*>(p)) return widget;
    return nullptr;
}

void Widget::interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) {
    if (Widget* parent = getWidgetParent()) parent->interceptTouchEvent(type, sender, touch);
}

void Widget::propagateTouchEvent(TouchEventType type, Touch* touch) {
    if (Widget* parent = getWidgetParent()) parent->interceptTouchEvent(type, this, touch);
}

// The flag keeps onTouchMoved from highlighting the widget again while the finger is still on it.
void Widget::cancelPress() {
    pressCancelled_ = true;
    setHighlighted(false);
}

bool Widget::onTouchBegan(Touch* touch, Event*) {
    const Vec2 location = touch->getLocation();
    if (!isVisible() || !enabled_ || !hitTest(location) || !isClippingParentContainsPoint(location))
        return false;
    RefPtr<Widget> keepAlive(this);  // a call-back may remove this widget from the tree
    pressCancelled_ = false;
    setHighlighted(true);
    propagateTouchEvent(TouchEventType::BEGAN, touch);
    notifyTouch(TouchEventType::BEGAN);
    return true;
}

void Widget::onTouchMoved(Touch* touch, Event*) {
    RefPtr<Widget> keepAlive(this);
    // Leaving the rectangle drops the highlight and coming back restores it, unless the press was
    // cancelled. This runs before the ancestors are told, so a cancelPress from them has the last
    // word.
    setHighlighted(!pressCancelled_ && hitTest(touch->getLocation()));
    propagateTouchEvent(TouchEventType::MOVED, touch);
    notifyTouch(TouchEventType::MOVED);
}

void Widget::onTouchEnded(Touch* touch, Event*) {
    RefPtr<Widget> keepAlive(this);
    propagateTouchEvent(TouchEventType::ENDED, touch);
    // Read after the ancestors had their say: a scroll view may have cancelled the press.
    const bool clicked = highlighted_;
    setHighlighted(false);
    // A finger lifted outside the widget counts as cancelled as well.
    if (!clicked) {
        notifyTouch(TouchEventType::CANCELLED);
        return;
    }
    notifyTouch(TouchEventType::ENDED);
    if (clickCallback_) clickCallback_(this);
}

void Widget::onTouchCancelled(Touch* touch, Event*) {
    RefPtr<Widget> keepAlive(this);
    setHighlighted(false);
    propagateTouchEvent(TouchEventType::CANCELLED, touch);
    notifyTouch(TouchEventType::CANCELLED);
}

void Widget::notifyTouch(TouchEventType type) {
    if (touchCallback_) touchCallback_(this, type);
}

void Widget::setHighlighted(bool highlighted) {
    if (highlighted == highlighted_) return;
    highlighted_ = highlighted;
    updatePressState();
}

// Disabled outranks highlighted. The new state is stored before its hook runs, and a call that
// finds the state unchanged runs no hook, so repeated updates do not restart a widget's reaction.
void Widget::updatePressState() {
    const PressState state = !enabled_      ? PressState::DISABLED
                             : highlighted_ ? PressState::PRESSED
                                            : PressState::NORMAL;
    if (state == pressState_) return;
    pressState_ = state;
    switch (state) {
        case PressState::NORMAL: onPressStateChangedToNormal(); break;
        case PressState::PRESSED: onPressStateChangedToPressed(); break;
        case PressState::DISABLED: onPressStateChangedToDisabled(); break;
    }
}

}  // namespace engine
