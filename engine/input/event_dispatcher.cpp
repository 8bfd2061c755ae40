/*
 * Keeps the registered listeners and delivers queued touches, queued keys and single events to
 * them. Each dispatch borrows a buffer for its nesting depth, fills it with the listeners in
 * order, and walks that snapshot, so call-backs may add or remove listeners meanwhile. A touch is
 * remembered from its beginning to its end, and a listener hears of its later phases only if it
 * claimed the beginning. Changes to the listener list raise a version number, which tells the
 * cached fixed-priority orders when to be rebuilt.
 */
#include "engine/input/event_dispatcher.h"

#include <algorithm>
#include <functional>

#include "engine/base/log.h"
#include "engine/input/touch.h"
#include "engine/input/touch_listener.h"
#include "engine/scene/node.h"

namespace engine {

namespace {

// Visibility is checked on the node and up through its ancestors, the running state on the node
// alone. The node must not be null, as the last line reads it.
bool isShownAndRunning(const Node* node) {
    for (const Node* n = node; n; n = n->getParent())
        if (!n->isVisible()) return false;
    return node->isRunning();
}

}  // namespace

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
    if (!listener || !node || listener->registered_) {
        log("EventDispatcher: listener refused (null or already registered)");
        return;
    }
    listener->registered_ = true;
    listener->node_ = node;
    listener->fixedPriority_ = 0;
    listeners_.emplace_back(listener);
    listenersChanged();
}

void EventDispatcher::addEventListenerWithFixedPriority(EventListener* listener, int priority) {
    if (!listener || listener->registered_ || priority == 0) {
        log("EventDispatcher: fixed-priority listener refused (null, registered or priority 0)");
        return;
    }
    listener->registered_ = true;
    listener->node_ = nullptr;
    listener->fixedPriority_ = priority;
    listeners_.emplace_back(listener);
    listenersChanged();
}

// The marks are cleared before the erase, which may drop the last reference. A dispatch under way
// still holds the listener in its snapshot and skips it because registered_ is now false.
void EventDispatcher::removeEventListener(EventListener* listener) {
    auto at = std::find(listeners_.begin(), listeners_.end(), listener);
    if (at == listeners_.end()) return;
    (*at)->registered_ = false;
    (*at)->node_ = nullptr;
    listeners_.erase(at);
    listenersChanged();
}

void EventDispatcher::removeEventListenersForTarget(const Node* node) {
    if (std::erase_if(listeners_, [node](const RefPtr<EventListener>& l) {
            if (l->node_ != node) return false;
            l->registered_ = false;
            l->node_ = nullptr;
            return true;
        }) > 0)
        listenersChanged();
}

// Touches and keys still waiting are dropped too. A batch already being delivered sits in the
// dispatching vectors and is left alone, since a loop may be walking it.
void EventDispatcher::removeAllEventListeners() {
    for (auto& l : listeners_) {
        l->registered_ = false;
        l->node_ = nullptr;
    }
    listeners_.clear();
    listenersChanged();
    activeTouches_.clear();
    queued_.clear();
    queuedKeys_.clear();
}

void EventDispatcher::queueTouch(int id, TouchPhase phase, Vec2 location) {
    queued_.push_back({id, phase, location});
}

void EventDispatcher::dispatchQueuedTouches(Node* root) {
    // After the swap, touches queued by a call-back land in the other vector and wait for the next
    // call instead of growing the one being walked. Both vectors keep their memory.
    dispatching_.swap(queued_);
    if (filter_) filter_->filterFrameTouches(root, dispatching_);
    for (const QueuedTouch& t : dispatching_) {
        // Checked for each touch, so a call-back that disables the dispatcher stops the rest of
        // the batch. Ends and cancels are still noted then, without call-backs, or the touch and
        // its claims would linger.
        if (enabled_ && root) {
            dispatchTouch(t.id, t.phase, t.location, root);
        } else if (t.phase == TouchPhase::ENDED || t.phase == TouchPhase::CANCELLED) {
            forgetTouch(t.id);
        }
    }
    dispatching_.clear();
}

void EventDispatcher::queueKey(KeyCode key, bool pressed, bool repeat) { queuedKeys_.emplace_back(key, pressed, repeat); }

void EventDispatcher::dispatchQueuedKeys(Node* root) {
    dispatchingKeys_.swap(queuedKeys_);
    if (enabled_)
        for (KeyboardEvent& key : dispatchingKeys_) dispatchEvent(key, root);
    dispatchingKeys_.clear();
}

// Takes the buffer of the current dispatch depth and gives it back emptied.
class EventDispatcher::OrderScope {
public:
    explicit OrderScope(EventDispatcher& dispatcher) : dispatcher_(dispatcher) {
        auto& buffers = dispatcher_.orderBuffers_;
        // The outermost dispatch uses buffer 0, one started from its call-back buffer 1. Buffers
        // are held by pointer, so growing the vector does not move the one an outer dispatch is
        // reading.
        if (buffers.size() <= dispatcher_.dispatchDepth_) buffers.push_back(std::make_unique<OrderBuffer>());
        buffer_ = buffers[dispatcher_.dispatchDepth_++].get();
    }
    ~OrderScope() {
        buffer_->ordered.clear();
        --dispatcher_.dispatchDepth_;
    }
    OrderScope(const OrderScope&) = delete;
    OrderScope& operator=(const OrderScope&) = delete;
    OrderBuffer& buffer() { return *buffer_; }

private:
    EventDispatcher& dispatcher_;
    OrderBuffer* buffer_;
};

// Numbers every node under root by when it is drawn (children below zero z first, then the
// node, then the rest), so a higher number is on top.
void EventDispatcher::numberInDrawOrder(const Node* node, std::vector<DrawnNode>& order) {
    // Relies on the children being sorted with negative z first. With children at z -1 and 0, the
    // first gets number 0, the node 1 and the second child 2.
    const auto& children = node->getChildren();
    size_t i = 0;
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i)
        numberInDrawOrder(children[i], order);
    order.push_back({node, order.size()});
    for (; i < children.size(); ++i) numberInDrawOrder(children[i], order);
}

const EventDispatcher::FixedOrder& EventDispatcher::fixedOrderOf(Event::Type type) const {
    FixedOrder& order = fixedOrders_[size_t(type)];
    // The built flag is needed because both version numbers start at 0, so an order never built
    // would look current. The raw pointers kept here hold good only while the version matches.
    if (order.built && order.builtAtVersion == listenersVersion_) return order;
    order.built = true;
    order.builtAtVersion = listenersVersion_;
    order.anyNodeListener = false;
    order.listeners.clear();
    for (const auto& l : listeners_) {
        if (l->type_ != type) continue;
        if (l->node_) {
            order.anyNodeListener = true;
        } else {
            order.listeners.push_back(l.get());
        }
    }
    // Negative priorities come before positive ones as lower numbers do, and a stable sort
    // keeps registration order among equals.
    std::stable_sort(order.listeners.begin(), order.listeners.end(),
                     [](const EventListener* a, const EventListener* b) { return a->fixedPriority_ < b->fixedPriority_; });
    return order;
}

void EventDispatcher::orderListeners(Event::Type type, Node* root, OrderBuffer& buffer) const {
    buffer.ordered.clear();
    const FixedOrder& fixed = fixedOrderOf(type);
    // With fixed listeners alone the tree need not be walked. Whether a listener is enabled is
    // tested here and not in the cache, because setEnabled does not change the version.
    if (!fixed.anyNodeListener) {
        for (EventListener* l : fixed.listeners)
            if (l->enabled_) buffer.ordered.emplace_back(l);
        return;
    }
    // With node listeners the order depends on the scene graph as drawn now: number the tree.
    auto byNode = [](const DrawnNode& l, const DrawnNode& r) {
        // std::less gives a total order for pointers to unrelated objects, which the plain
        // operator does not promise.
        return std::less<const Node*>()(l.node, r.node);
    };
    auto& drawOrder = buffer.drawOrder;
    drawOrder.clear();
    if (root) {
        numberInDrawOrder(root, drawOrder);
        std::sort(drawOrder.begin(), drawOrder.end(), byNode);  // for the look-ups below
    }
    auto& candidates = buffer.candidates;
    candidates.clear();
    for (size_t i = 0; i < listeners_.size(); ++i) {
        EventListener* l = listeners_[i].get();
        if (l->type_ != type || !l->enabled_) continue;
        if (!l->node_) {
            candidates.push_back({l, l->fixedPriority_ < 0 ? 0 : 2, l->fixedPriority_, i});
            continue;
        }
        auto at = std::lower_bound(drawOrder.begin(), drawOrder.end(), DrawnNode{l->node_, 0}, byNode);
        // lower_bound may land on a different node, so the match is checked. A listener whose node
        // is not under root is left out.
        if (at == drawOrder.end() || at->node != l->node_ || !isShownAndRunning(l->node_)) continue;
        // Negated so that the higher draw number sorts first: numbers 7 and 3 become -7 and -3.
        // The cast comes before the minus because size_t is unsigned and would wrap.
        candidates.push_back({l, 1, -static_cast<long long>(at->number), i});
    }
    // Registration breaks ties, so a plain sort is deterministic (and needs no scratch memory).
    std::sort(candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) {
        if (a.band != b.band) return a.band < b.band;
        if (a.key != b.key) return a.key < b.key;
        return a.registration < b.registration;
    });
    for (const Candidate& c : candidates) buffer.ordered.emplace_back(c.listener);
}

Touch* EventDispatcher::findTouch(int id) const {
    for (const auto& t : activeTouches_)
        if (t->getId() == id) return t.get();
    return nullptr;
}

// Claims are removed from all touch listeners, disabled ones included, so a later touch with the
// same id starts unclaimed. The cast relies on listeners of type TOUCH being TouchListeners.
void EventDispatcher::forgetTouch(int id) {
    std::erase_if(activeTouches_, [id](const RefPtr<Touch>& t) { return t->getId() == id; });
    for (auto& l : listeners_)
        if (l->type_ == Event::Type::TOUCH)
            std::erase(static_cast<TouchListener*>(l.get())->claimedTouchIds_, id);
}

void EventDispatcher::dispatchTouch(int id, TouchPhase phase, Vec2 location, Node* root) {
    // This reference keeps the touch alive through the call-backs, even if one of them empties
    // activeTouches_.
    RefPtr<Touch> touch = findTouch(id);
    if (phase == TouchPhase::BEGAN) {
        if (touch) forgetTouch(id);  // a lost end: start over
        touch = new Touch(id, location);
        touch->release();  // the RefPtr holds the only reference
        activeTouches_.push_back(touch);
    } else if (!touch) {
        return;  // moves of a touch that began while input was off
    } else {
        touch->moveTo(location);
    }

    TouchEvent event;
    OrderScope scope(*this);
    // The order is fixed before the first call-back, so a listener added by one waits for the next
    // touch event.
    orderListeners(Event::Type::TOUCH, root, scope.buffer());
    for (const auto& base : scope.buffer().ordered) {
        auto* listener = static_cast<TouchListener*>(base.get());
        if (!listener->registered_) continue;  // removed by an earlier call-back
        auto& claimed = listener->claimedTouchIds_;
        bool claims = std::find(claimed.begin(), claimed.end(), id) != claimed.end();
        if (phase == TouchPhase::BEGAN) {
            claims = listener->onTouchBegan && listener->onTouchBegan(touch.get(), &event);
            if (claims) claimed.push_back(id);
        } else if (claims) {
            const auto& handler = phase == TouchPhase::MOVED   ? listener->onTouchMoved
                                  : phase == TouchPhase::ENDED ? listener->onTouchEnded
                                                               : listener->onTouchCancelled;
            // The claim is gone before the end or cancel handler runs.
            if (phase != TouchPhase::MOVED) std::erase(claimed, id);
            if (handler) handler(touch.get(), &event);
        }
        // A swallowing listener that claims the beginning ends the walk, so those behind it never
        // get to claim the touch. Without swallowing, several listeners can claim the same one.
        if ((claims && listener->swallowTouches_) || event.isStopped()) break;
    }
    // Done after the loop because a break may have left claims with listeners further down.
    if (phase == TouchPhase::ENDED || phase == TouchPhase::CANCELLED) forgetTouch(id);
}

void EventDispatcher::dispatchEvent(Event& event, Node* root) {
    OrderScope scope(*this);
    orderListeners(event.getType(), root, scope.buffer());
    for (const auto& listener : scope.buffer().ordered) {
        if (!listener->registered_) continue;
        listener->onEvent(event);
        if (event.isStopped()) break;
    }
}

}  // namespace engine
