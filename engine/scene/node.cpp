/*
 * Keeps the scene tree: parents hold a reference on their children, and a plain pointer leads back
 * up. Entering and leaving pass from a node down to its children and switch its actions, timed
 * call-backs and physics body on and off. Setters mark the local transform stale and stamp a
 * process-wide clock; the matrix is rebuilt on the next request. Drawing walks the same tree,
 * multiplying transforms and opacity on the way down.
 */
#include "engine/scene/node.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/action/action.h"
#include "engine/action/action_manager.h"
#include "engine/base/log.h"
#include "engine/input/event_dispatcher.h"
#include "engine/physics/physics_body.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "engine/scene/scheduler.h"

namespace engine {

namespace {
uint64_t nextOrderOfArrival() {
    static uint64_t counter = 0;
    return ++counter;
}

// The world of the scene at the root of node's tree, if that scene has one.
PhysicsWorld* physicsWorldAbove(const Node* node) {
    while (node->getParent()) node = node->getParent();
    const auto* scene = dynamic_cast<const Scene*>(node);
    return scene ? scene->getPhysicsWorld() : nullptr;
}
}  // namespace

Node* Node::create() {
    auto* node = new Node();
    node->init();
    node->autorelease();
    return node;
}

bool Node::init() { return true; }

Node::~Node() {
    setPhysicsBody(nullptr);
    // A child may outlive this node if something else retains it, so its parent pointer is cleared
    // before the release.
    for (Node* child : children_) {
        child->parent_ = nullptr;
        child->parentChanged();
        child->release();
    }
    Director* director = Director::getInstance();
    director->getActionManager()->removeAllActionsFromTarget(this);
    director->getScheduler()->unscheduleAllForTarget(this);
    director->getEventDispatcher()->removeEventListenersForTarget(this);
}

// Without a parent the value is just stored, for addChild(child) to use later. With one, the node
// is taken out before its z changes, so the list is still sorted when insertChild() searches it.
// With A and B at 0 and C at 1, setting A to 0 again gives B, A, C. The parent's reference carries
// over.
void Node::setLocalZOrder(int z) {
    if (!parent_) {
        localZOrder_ = z;
        orderOfArrival_ = nextOrderOfArrival();
        return;
    }
    Node* parent = parent_;
    auto& siblings = parent->children_;
    siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    localZOrder_ = z;
    parent->insertChild(this);
}

// Stops at the first ancestor that does not cascade, as visit() passes 255 below such a node. Each
// step truncates: 128 under a parent at 128 gives 16384 / 255 = 64.
uint8_t Node::getDisplayedOpacity() const {
    unsigned opacity = opacity_;
    for (const Node* p = parent_; p && p->cascadeOpacity_; p = p->parent_)
        opacity = opacity * p->opacity_ / 255;
    return static_cast<uint8_t>(opacity);
}

Vec2 Node::getAnchorPointInPoints() const {
    return {anchorPoint_.x * contentSize_.width, anchorPoint_.y * contentSize_.height};
}

Rect Node::getBoundingBox() const {
    return getNodeToParentTransform().applyToRect(
        Rect(0, 0, contentSize_.width, contentSize_.height));
}

AffineTransform Node::getNodeToParentTransform() const {
    if (transformDirty_) {
        nodeToParent_ = computeNodeToParentTransform();
        transformDirty_ = false;
    }
    return nodeToParent_;
}

AffineTransform Node::computeNodeToParentTransform() const {
    // Clockwise degrees in a y-up space: a positive angle turns +x towards -y.
    const float radians = rotation_ * std::numbers::pi_v<float> / 180.0f;
    // At zero (either sign) the cosine is exactly 1 and the sine the angle itself: a node that
    // moves without turning is recomputed without either.
    const bool turned = radians != 0;
    const float cosine = turned ? std::cos(radians) : 1.0f;
    const float sine = turned ? std::sin(radians) : radians;
    AffineTransform t;
    // A point maps to x' = a*x + c*y + tx and y' = b*x + d*y + ty. At 90 degrees and scale 1, a
    // and d are about 0, b is -1 and c is 1, so (1, 0) turns to (0, -1).
    t.a = cosine * scaleX_;
    t.b = -sine * scaleX_;
    t.c = sine * scaleY_;
    t.d = cosine * scaleY_;
    const Vec2 anchor = ignoreAnchor_ ? Vec2() : getAnchorPointInPoints();
    // Chosen so that the anchor lands on the position. A 100 x 50 node with anchor (0.5, 0.5),
    // scale 2 and no rotation, placed at (300, 200), has its anchor at (50, 25) and gets tx = 300
    // - 100 = 200 and ty = 200 - 50 = 150.
    t.tx = position_.x - (t.a * anchor.x + t.c * anchor.y);
    t.ty = position_.y - (t.b * anchor.x + t.d * anchor.y);
    return t;
}

AffineTransform Node::getNodeToWorldTransform() const {
    AffineTransform t = getNodeToParentTransform();
    // The parent goes on the left, so the node's own transform is applied first and the root's
    // last.
    for (const Node* p = parent_; p; p = p->parent_) t = p->getNodeToParentTransform() * t;
    return t;
}

bool Node::isWorldTransformUnchangedSince(uint64_t moment) const {
    // lastAncestorChange_ is shared by the whole process, so a later value may come from an
    // unrelated tree; the walk below then checks this node's own chain.
    if (lastAncestorChange_ <= moment && transformStamp_ <= moment) return true;
    for (const Node* n = this; n; n = n->parent_)
        if (n->transformStamp_ > moment) return false;
    return true;
}

AffineTransform Node::getWorldToNodeTransform() const {
    return getNodeToWorldTransform().inverse();
}

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const {
    return getWorldToNodeTransform().apply(worldPoint);
}

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const {
    return getNodeToWorldTransform().apply(nodePoint);
}

Vec2 Node::convertToWorldSpaceAR(const Vec2& nodePoint) const {
    return convertToWorldSpace(nodePoint + getAnchorPointInPoints());
}

void Node::addChild(Node* child) { addChild(child, child ? child->localZOrder_ : 0); }

void Node::addChild(Node* child, int localZOrder) {
    addChild(child, localZOrder, child ? child->tag_ : INVALID_TAG);
}

void Node::addChild(Node* child, int localZOrder, int tag) {
    if (!child || child == this || child->parent_) {
        log("Node: addChild refused a %s child", child ? "parented" : "null");
        return;
    }
    // The child is linked and placed before it enters, because its onEnter() climbs the parent
    // pointers to find the physics world. The reference taken here is given back by detachChild()
    // or the destructor.
    child->retain();
    child->tag_ = tag;
    child->localZOrder_ = localZOrder;
    child->parent_ = this;
    child->parentChanged();
    insertChild(child);
    if (running_) {
        child->onEnter();
        // While a fade is still bringing this node in, the child waits for the same call.
        if (transitionFinished_) child->onEnterTransitionDidFinish();
    }
}

// Keeps children_ sorted without a full sort, which visit() depends on: with z values -1, 0, 0, 2,
// a new 0 goes to index 3.
void Node::insertChild(Node* child) {
    child->orderOfArrival_ = nextOrderOfArrival();
    // Arrival only grows, so the child goes after every sibling of the same or lower z.
    auto at = std::upper_bound(children_.begin(), children_.end(), child->localZOrder_,
                               [](int z, const Node* n) { return z < n->localZOrder_; });
    children_.insert(at, child);
}

// Looks at direct children only; with duplicate tags the first in child order is returned.
Node* Node::getChildByTag(int tag) const {
    for (Node* child : children_)
        if (child->tag_ == tag) return child;
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    for (Node* child : children_)
        if (child->name_ == name) return child;
    return nullptr;
}

void Node::removeChild(Node* child, bool cleanup) {
    if (!child || child->parent_ != this) return;
    detachChild(child, cleanup);
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* child = getChildByTag(tag)) removeChild(child, cleanup);
}

void Node::removeFromParentAndCleanup(bool cleanup) {
    if (parent_) parent_->removeChild(this, cleanup);
}

// Exit and cleanup come while the child is still linked, then the unlinking, and the release last,
// since it may destroy the child.
void Node::detachChild(Node* child, bool cleanup) {
    if (child->running_) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    if (cleanup) child->cleanup();
    // The exit call-backs may have removed it already.
    auto at = std::find(children_.begin(), children_.end(), child);
    // The parent's reference has then been given back already, so a second release must not
    // follow.
    if (at == children_.end()) return;
    children_.erase(at);
    child->parent_ = nullptr;
    child->parentChanged();
    child->release();
}

// Works from the back and looks at the list anew on each pass, so changes made by the exit
// call-backs are taken into account.
void Node::removeAllChildrenWithCleanup(bool cleanup) {
    while (!children_.empty()) detachChild(children_.back(), cleanup);
}

void Node::onEnter() {
    running_ = true;
    // runAction() and the schedule calls register work as paused while the node is not running;
    // this sets it going.
    resume();
    if (physicsBody_) {
        if (PhysicsWorld* world = physicsWorldAbove(this)) world->addBody(physicsBody_);
    }
    // Index loop: an enter call-back may add children.
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->onEnter();
}

void Node::onEnterTransitionDidFinish() {
    transitionFinished_ = true;
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->onEnterTransitionDidFinish();
}

void Node::onExitTransitionDidStart() {
    transitionFinished_ = false;
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->onExitTransitionDidStart();
}

void Node::onExit() {
    pause();
    running_ = false;
    transitionFinished_ = false;
    // The body's own world is asked, so this does not depend on the node still being linked to a
    // scene.
    if (physicsBody_ && physicsBody_->getWorld()) physicsBody_->getWorld()->removeBody(physicsBody_);
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->onExit();
}

// Setting the current body again returns first, as the next test would refuse it as taken. A
// refused body leaves the old one in place; null just removes the old one.
void Node::setPhysicsBody(PhysicsBody* body) {
    if (body == physicsBody_) return;
    if (body && body->getNode()) {
        log("Node: the physics body is already on another node");
        return;
    }
    if (PhysicsBody* old = physicsBody_) {
        if (old->getWorld()) old->getWorld()->removeBody(old);
        old->setNode(nullptr);
        physicsBody_ = nullptr;
        old->release();
    }
    if (!body) return;
    body->retain();
    body->setNode(this);
    physicsBody_ = body;
    if (running_) {
        if (PhysicsWorld* world = physicsWorldAbove(this)) world->addBody(body);
    }
}

void Node::cleanup() {
    stopAllActions();
    unscheduleAllCallbacks();
    Director::getInstance()->getEventDispatcher()->removeEventListenersForTarget(this);
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->cleanup();
}

Action* Node::runAction(Action* action) {
    if (!action) return nullptr;
    Director::getInstance()->getActionManager()->addAction(action, this, !running_);
    return action;
}

void Node::stopAllActions() {
    Director::getInstance()->getActionManager()->removeAllActionsFromTarget(this);
}

void Node::stopActionByTag(int tag) {
    Director::getInstance()->getActionManager()->removeActionByTag(tag, this);
}

Action* Node::getActionByTag(int tag) const {
    return Director::getInstance()->getActionManager()->getActionByTag(tag, this);
}

size_t Node::getNumberOfRunningActions() const {
    return Director::getInstance()->getActionManager()->getNumberOfRunningActionsInTarget(this);
}

void Node::scheduleUpdateWithPriority(int priority) {
    // The call-back captures a bare pointer to this node, so it must be unscheduled before the
    // node dies; the destructor sees to that.
    Director::getInstance()->getScheduler()->scheduleUpdate(this, priority, !running_,
                                                            [this](float dt) { update(dt); });
}

void Node::unscheduleUpdate() { Director::getInstance()->getScheduler()->unscheduleUpdate(this); }

void Node::update(float) {}

void Node::schedule(Callback callback, float interval, const std::string& key) {
    schedule(std::move(callback), interval, Scheduler::REPEAT_FOREVER, 0, key);
}

void Node::schedule(Callback callback, float interval, uint32_t repeat, float delay,
                    const std::string& key) {
    Director::getInstance()->getScheduler()->schedule(std::move(callback), this, interval, repeat,
                                                      delay, !running_, key);
}

void Node::scheduleOnce(Callback callback, float delay, const std::string& key) {
    // Repeat 0 adds no firing after the first, so the delay alone sets the time.
    schedule(std::move(callback), 0, 0, delay, key);
}

void Node::unschedule(const std::string& key) {
    Director::getInstance()->getScheduler()->unschedule(key, this);
}

bool Node::isScheduled(const std::string& key) const {
    return Director::getInstance()->getScheduler()->isScheduled(key, this);
}

void Node::unscheduleAllCallbacks() {
    Director::getInstance()->getScheduler()->unscheduleAllForTarget(this);
}

void Node::pause() {
    Director* director = Director::getInstance();
    director->getScheduler()->pauseTarget(this);
    director->getActionManager()->pauseTarget(this);
}

void Node::resume() {
    Director* director = Director::getInstance();
    director->getScheduler()->resumeTarget(this);
    director->getActionManager()->resumeTarget(this);
}

void Node::visit(Renderer& renderer, const AffineTransform& parentToWorld, uint8_t parentOpacity) {
    // Hides the whole subtree, since the children are drawn from here.
    if (!visible_) return;
    const AffineTransform toWorld = parentToWorld * getNodeToParentTransform();
    const uint8_t opacity = static_cast<uint8_t>(unsigned(opacity_) * parentOpacity / 255);
    const uint8_t childOpacity = cascadeOpacity_ ? opacity : 255;
    size_t i = 0;
    // The list is sorted, so negative z values come first: with -1, 0, 2 this loop draws one
    // child, then the node draws itself, then the other two follow. The index carries over, so no
    // child is drawn twice.
    for (; i < children_.size() && children_[i]->localZOrder_ < 0; ++i)
        children_[i]->visit(renderer, toWorld, childOpacity);
    draw(renderer, toWorld, opacity);
    for (; i < children_.size(); ++i) children_[i]->visit(renderer, toWorld, childOpacity);
}

void Node::draw(Renderer&, const AffineTransform&, uint8_t) {}

// Hidden nodes count too; a leaf gives 1.
size_t Node::countNodes() const {
    size_t count = 1;
    for (const Node* child : children_) count += child->countNodes();
    return count;
}

}  // namespace engine
