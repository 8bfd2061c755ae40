/*
 * Keeps offered buttons in order, finds the newest one that can be seen, and taps a button by
 * queueing touch events. The RefPtr keeps a removed button alive until add has checked its parent.
 */
#include "GameEngine/OfferedButtons.h"

#include <algorithm>

#include "engine/input/event_dispatcher.h"
#include "engine/scene/director.h"
#include "engine/ui/widget.h"

void OfferedButtons::add(engine::Widget* button) {
    // A button taken off its screen is forgotten: nothing could show it again.
    std::erase_if(buttons_, [](const engine::RefPtr<engine::Widget>& held) { return !held->getParent(); });
    // A null button still causes the clean-up above.
    if (button) buttons_.push_back(button);
}

engine::Widget* OfferedButtons::onScreen() {
    for (auto it = buttons_.rbegin(); it != buttons_.rend(); ++it)
        if (isOnScreen(it->get())) return it->get();
    return nullptr;
}

bool isOnScreen(const engine::Widget* button) {
    if (!button->isRunning()) return false;
    // A visible button under a hidden panel must not count, so the walk goes up to the root.
    for (const engine::Node* node = button; node; node = node->getParent())
        if (!node->isVisible()) return false;
    return true;
}

void tapAtCentre(engine::Widget* button, int touchId) {
    const engine::Size& size = button->getContentSize();
    // In local coordinates a 200 by 80 button has its centre at (100, 40).
    const engine::Vec2 centre = button->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
    engine::EventDispatcher* touches = engine::Director::getInstance()->getEventDispatcher();
    touches->queueTouch(touchId, engine::TouchPhase::BEGAN, centre);
    touches->queueTouch(touchId, engine::TouchPhase::ENDED, centre);
}
