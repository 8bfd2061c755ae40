#pragma once
// Hands events to listeners in a fixed order:
//   1. fixed-priority listeners with a negative priority, lowest first;
//   2. scene-graph listeners, the node drawn on top first (only nodes that are running and
//      visible along with all their ancestors);
//   3. fixed-priority listeners with a positive priority, lowest first.
// Ties keep the order of registration. Touches and keys arrive queued from the platform and
// are dispatched at the start of a frame; while the dispatcher is disabled (during a
// transition) queued touches and keys are dropped.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/base/ref_ptr.h"
#include "engine/input/event_listener.h"
#include "engine/input/keyboard.h"
#include "engine/input/touch.h"

namespace engine {

class Node;
class TouchListener;

enum class TouchPhase { BEGAN, MOVED, ENDED, CANCELLED };

// One touch event as the platform delivers it, in scene coordinates.
struct QueuedTouch {
    int id;
    TouchPhase phase;
    Vec2 location;
};

// Sees each frame's touches just before they are dispatched and may change them: recording
// and playback of input stand here.
class TouchFilter {
public:
    virtual ~TouchFilter() = default;
    // root is the running scene (may be null); touches are the frame's, in arrival order.
    virtual void filterFrameTouches(Node* root, std::vector<QueuedTouch>& touches) = 0;
};

class EventDispatcher {
public:
    // The listener is retained until removed or until its node is cleaned up.
    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    // Priority 0 is the scene graph's own; a fixed listener needs a non-zero one (logged).
    void addEventListenerWithFixedPriority(EventListener* listener, int priority);
    void removeEventListener(EventListener* listener);
    void removeEventListenersForTarget(const Node* node);
    void removeAllEventListeners();

    // Not owned; null removes it. One filter at a time.
    void setTouchFilter(TouchFilter* filter) { filter_ = filter; }
    TouchFilter* getTouchFilter() const { return filter_; }

    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }

    // Touch input from the platform, in scene coordinates, kept until the next frame.
    void queueTouch(int id, TouchPhase phase, Vec2 location);
    // Delivers the queued touches against the scene graph under root (the running scene).
    void dispatchQueuedTouches(Node* root);
    // A key pressed or released on the platform, kept until the next frame.
    void queueKey(KeyCode key, bool pressed, bool repeat);
    // Delivers the queued keys to the keyboard listeners, against the scene graph under root.
    void dispatchQueuedKeys(Node* root);
    // Delivers one non-touch event to the listeners of its type.
    void dispatchEvent(Event& event, Node* root);

private:
    void dispatchTouch(int id, TouchPhase phase, Vec2 location, Node* root);
    struct Candidate {
        EventListener* listener;
        int band;       // 0 negative fixed, 1 scene graph, 2 positive fixed
        long long key;  // within the band, lower first
        size_t registration;
    };
    // A node of the running scene and its place in the draw order (higher is on top).
    struct DrawnNode {
        const Node* node;
        size_t number;
    };
    // One per nesting depth of dispatches (a call-back may dispatch again), kept between
    // dispatches so that touches and physics contacts every step allocate nothing once warmed
    // up.
    struct OrderBuffer {
        std::vector<DrawnNode> drawOrder;  // sorted by node for look-up
        std::vector<Candidate> candidates;
        std::vector<RefPtr<EventListener>> ordered;
    };
    class OrderScope;
    // The fixed-priority listeners of one event type in dispatch order (enabled or not), and
    // whether the type has scene-graph listeners too; built again only after the listeners
    // changed. Physics contacts come many times a step and usually have only fixed listeners.
    struct FixedOrder {
        uint64_t builtAtVersion = 0;
        bool built = false;
        bool anyNodeListener = false;
        std::vector<EventListener*> listeners;
    };
    static constexpr size_t kEventTypes = size_t(Event::Type::CUSTOM) + 1;

    static void numberInDrawOrder(const Node* node, std::vector<DrawnNode>& order);

    // Fills buffer.ordered with the listeners of a type that may receive events now, in
    // dispatch order, each retained while the dispatch runs.
    void orderListeners(Event::Type type, Node* root, OrderBuffer& buffer) const;
    const FixedOrder& fixedOrderOf(Event::Type type) const;
    void listenersChanged() { ++listenersVersion_; }
    Touch* findTouch(int id) const;
    void forgetTouch(int id);

    std::vector<RefPtr<EventListener>> listeners_;
    uint64_t listenersVersion_ = 0;
    mutable std::array<FixedOrder, kEventTypes> fixedOrders_;
    std::vector<QueuedTouch> queued_;
    std::vector<QueuedTouch> dispatching_;
    std::vector<KeyboardEvent> queuedKeys_;
    std::vector<KeyboardEvent> dispatchingKeys_;
    std::vector<RefPtr<Touch>> activeTouches_;
    std::vector<std::unique_ptr<OrderBuffer>> orderBuffers_;
    size_t dispatchDepth_ = 0;
    TouchFilter* filter_ = nullptr;
    bool enabled_ = true;
};

}  // namespace engine
