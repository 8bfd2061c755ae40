#pragma once
// The scene-graph node: a place in the tree with a transform, an order among its siblings, a
// colour and opacity, and the actions and timed call-backs that run on it while it is running.
//
// Geometry: design units, y up. A node's transform maps its own space (origin at the bottom-left
// of its content) into its parent's: scale, then rotate (degrees, clockwise), then move the
// anchor point to the position. Rotation is kept as set and never wrapped into 0..360.
// Children are kept sorted by local z-order, ties by the order they arrived (added or
// re-ordered); that is both the child order and the draw order (later is drawn on top).
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/affine_transform.h"
#include "engine/base/geometry.h"
#include "engine/base/ref.h"

namespace engine {

class Action;
class PhysicsBody;
class PhysicsWorld;
class Renderer;

class Node : public Ref {
public:
    static constexpr int INVALID_TAG = -1;

    static Node* create();
    virtual bool init();
    ~Node() override;

    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }
    const std::string& getName() const { return name_; }
    void setName(const std::string& name) { name_ = name; }
    int getLocalZOrder() const { return localZOrder_; }
    // Moves the node among its siblings; it becomes the last of its new z-order.
    void setLocalZOrder(int z);

    virtual void setVisible(bool visible) { visible_ = visible; }
    bool isVisible() const { return visible_; }
    virtual void setOpacity(uint8_t opacity) { opacity_ = opacity; }
    uint8_t getOpacity() const { return opacity_; }
    // Opacity as drawn: multiplied through every ancestor that cascades (on by default), so
    // fading a panel fades what is on it.
    uint8_t getDisplayedOpacity() const;
    void setCascadeOpacityEnabled(bool enabled) { cascadeOpacity_ = enabled; }
    virtual void setColor(const Color3B& color) { color_ = color; }
    const Color3B& getColor() const { return color_; }

    void setAnchorPoint(const Vec2& anchor) {
        anchorPoint_ = anchor;
        transformChanged();
    }
    const Vec2& getAnchorPoint() const { return anchorPoint_; }
    Vec2 getAnchorPointInPoints() const;
    // Layers and scenes place their bottom-left corner at the position whatever the anchor.
    void setIgnoreAnchorPointForPosition(bool ignore) {
        ignoreAnchor_ = ignore;
        transformChanged();
    }
    bool isIgnoreAnchorPointForPosition() const { return ignoreAnchor_; }

    virtual void setPosition(const Vec2& position) {
        position_ = position;
        transformChanged();
    }
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    const Vec2& getPosition() const { return position_; }
    void setPositionX(float x) { setPosition(Vec2(x, position_.y)); }
    void setPositionY(float y) { setPosition(Vec2(position_.x, y)); }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }
    virtual void setRotation(float degrees) {
        rotation_ = degrees;
        transformChanged();
    }
    float getRotation() const { return rotation_; }
    void setScale(float scale) { setScale(scale, scale); }
    virtual void setScaleX(float scale) {
        scaleX_ = scale;
        transformChanged();
    }
    virtual void setScaleY(float scale) {
        scaleY_ = scale;
        transformChanged();
    }
    void setScale(float scaleX, float scaleY) {
        setScaleX(scaleX);
        setScaleY(scaleY);
    }
    // The uniform scale; meaningful when x and y agree.
    float getScale() const { return scaleX_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    virtual void setContentSize(const Size& size) {
        contentSize_ = size;
        transformChanged();
    }
    const Size& getContentSize() const { return contentSize_; }
    // The content rectangle in the parent's space (axis-aligned around a rotated node).
    Rect getBoundingBox() const;

    AffineTransform getNodeToParentTransform() const;
    AffineTransform getNodeToWorldTransform() const;
    // Whether neither this node nor any ancestor has changed its transform or its parent since
    // the moment given (a transformClock() reading): a value worked out from their transforms
    // then is still exact.
    bool isWorldTransformUnchangedSince(uint64_t moment) const;
    // Counts every change of a node's transform or parent in the process.
    static uint64_t transformClock() { return transformClock_; }
    AffineTransform getWorldToNodeTransform() const;
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    // The same, measured from the anchor point instead of the bottom-left corner.
    Vec2 convertToWorldSpaceAR(const Vec2& nodePoint) const;

    // The parent retains the child. A child that already has a parent is refused (logged).
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int localZOrder);
    virtual void addChild(Node* child, int localZOrder, int tag);
    Node* getChildByTag(int tag) const;
    Node* getChildByName(const std::string& name) const;
    const std::vector<Node*>& getChildren() const { return children_; }
    size_t getChildrenCount() const { return children_.size(); }
    Node* getParent() const { return parent_; }
    // Cleanup stops the child's actions and call-backs (recursively); without it they resume
    // when the child is added and entered again.
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeFromParent() { removeFromParentAndCleanup(true); }
    void removeFromParentAndCleanup(bool cleanup);
    virtual void removeAllChildrenWithCleanup(bool cleanup);
    void removeAllChildren() { removeAllChildrenWithCleanup(true); }

    // Life in the running scene, propagated to the children. Overrides call the base.
    bool isRunning() const { return running_; }
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    virtual void onExit();
    // Stops actions, call-backs and touch listeners of this node and its descendants.
    virtual void cleanup();

    // The node retains its body. While the node runs in a scene with a physics world, the
    // body is in that world and follows the node (see physics_body.h). A body already on
    // another node is refused (logged).
    void setPhysicsBody(PhysicsBody* body);
    PhysicsBody* getPhysicsBody() const { return physicsBody_; }

    Action* runAction(Action* action);
    void stopAllActions();
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    size_t getNumberOfRunningActions() const;

    // update(dt) every step while the node runs.
    void scheduleUpdate() { scheduleUpdateWithPriority(0); }
    void scheduleUpdateWithPriority(int priority);
    void unscheduleUpdate();
    virtual void update(float dt);
    using Callback = std::function<void(float dt)>;
    void schedule(Callback callback, float interval, const std::string& key);
    void schedule(Callback callback, float interval, uint32_t repeat, float delay,
                  const std::string& key);
    void scheduleOnce(Callback callback, float delay, const std::string& key);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    void unscheduleAllCallbacks();
    // Holds this node's actions and call-backs (not its children's) until resume().
    void pause();
    void resume();

    // Draws this node and its children in z-order: negative z below this node's own drawing.
    virtual void visit(Renderer& renderer, const AffineTransform& parentToWorld,
                       uint8_t parentOpacity);
    // Counts this node and every descendant.
    size_t countNodes() const;

protected:
    Node() = default;
    // The node's own drawing, in its space (transform maps it to the world).
    virtual void draw(Renderer& renderer, const AffineTransform& nodeToWorld, uint8_t opacity);

private:
    void transformChanged() {
        transformDirty_ = true;
        transformStamp_ = ++transformClock_;
        if (!children_.empty()) lastAncestorChange_ = transformStamp_;
    }
    void parentChanged() {
        transformChanged();
        lastAncestorChange_ = transformStamp_;
    }
    AffineTransform computeNodeToParentTransform() const;
    void insertChild(Node* child);
    void detachChild(Node* child, bool cleanup);

    int tag_ = INVALID_TAG;
    std::string name_;
    int localZOrder_ = 0;
    uint64_t orderOfArrival_ = 0;
    bool visible_ = true;
    uint8_t opacity_ = 255;
    bool cascadeOpacity_ = true;
    Color3B color_;
    Vec2 anchorPoint_;
    bool ignoreAnchor_ = false;
    Vec2 position_;
    float rotation_ = 0;
    float scaleX_ = 1;
    float scaleY_ = 1;
    Size contentSize_;
    // The node-to-parent transform as last computed; the physics sync and every draw ask for
    // it, while most nodes keep still.
    mutable AffineTransform nodeToParent_;
    mutable bool transformDirty_ = true;
    static inline uint64_t transformClock_ = 0;
    // The clock at the last change that can move a node other than the one changed: a node
    // with children changing its transform, or any node changing its parent. Most frames move
    // only leaves (the bodies' own nodes), so a chain of ancestors is usually known unchanged
    // without walking it.
    static inline uint64_t lastAncestorChange_ = 0;
    // The clock at this node's last change of transform or parent; a new node counts as
    // changed, so it is never taken for one that was there before.
    uint64_t transformStamp_ = ++transformClock_;
    std::vector<Node*> children_;
    Node* parent_ = nullptr;
    bool running_ = false;
    // Between onEnterTransitionDidFinish and the next exit: a child added now is told at once.
    bool transitionFinished_ = false;
    PhysicsBody* physicsBody_ = nullptr;
};

}  // namespace engine
