/*
 * Steps physics worlds by hand, without a scene or director, and checks how bodies and nodes keep
 * each other in place. Before a step, changes made to nodes or their ancestors reach the bodies;
 * after it, the results of dynamic bodies are written back into their parents' space. Nodes are
 * built with a body, put under a parent and handed to the world, which is then stepped a frame at
 * a time. Contacts travel from the world through an event dispatcher to listeners, whose answers
 * and changes affect the simulation.
 */
#include "engine/physics/physics_world.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "engine/base/autorelease_pool.h"
#include "engine/input/event_dispatcher.h"
#include "engine/physics/contact_listener.h"
#include "engine/physics/physics_body.h"
#include "engine/physics/physics_joint_pin.h"
#include "engine/scene/node.h"

namespace {

using engine::Node;
using engine::PhysicsBody;
using engine::PhysicsWorld;
using engine::RefPtr;
using engine::Vec2;

// Sixty steps make one simulated second, which the expected distances below rely on.
constexpr float kStep = 1.0f / 60;

// A square of side 20 around the node's position, its corners listed counterclockwise.
const Vec2 kBox[4] = {{-10, -10}, {10, -10}, {10, 10}, {-10, 10}};

// A node at position under parent carrying body; the world takes the body.
Node* place(PhysicsWorld& world, Node* parent, PhysicsBody* body, Vec2 position, float rotation = 0) {
    Node* node = Node::create();
    node->setPosition(position);
    node->setRotation(rotation);
    node->setPhysicsBody(body);
    parent->addChild(node);
    // Done by hand because no scene is running here to take the body in.
    world.addBody(body);
    return node;
}

// Returns the body it was given, so a fixed one can be made inside a call to place.
PhysicsBody* fixedBody(PhysicsBody* body) {
    body->setDynamic(false);
    return body;
}

void stepFrames(PhysicsWorld& world, int frames) {
    for (int i = 0; i < frames; ++i) world.step(kStep);
}

class PhysicsWorldTest : public ::testing::Test {
protected:
    void TearDown() override { engine::AutoreleasePool::getInstance()->clear(); }

    // Held by its own reference, so emptying the pool, even in the middle of a test as
    // simulateBusyScene does, leaves it alive.
    RefPtr<Node> root = Node::create();
    engine::EventDispatcher dispatcher;
};

// A heap of boxes and balls on a floor, a pinned bar, and a platform that moves.
std::vector<float> simulateBusyScene() {
    RefPtr<Node> root = Node::create();
    PhysicsWorld world(root.get(), nullptr);
    world.setGravity({0, -600});
    place(world, root.get(), fixedBody(PhysicsBody::createEdgeBox({600, 40})), {320, 20});
    Node* platform = place(world, root.get(), fixedBody(PhysicsBody::createPolygon(kBox, 4)), {100, 200});
    std::vector<Node*> nodes;
    for (int i = 0; i < 50; ++i) {
        // Five rows of ten: i = 23 lands in column 3 of row 2, at (60 + 69, 300 + 60) = (129,
        // 360).
        const Vec2 at(60.0f + 23 * (i % 10), 300.0f + 30 * (i / 10));
        PhysicsBody* body = i % 2 ? PhysicsBody::createCircle(9) : PhysicsBody::createPolygon(kBox, 4);
        // A different turn for each body makes the heap tumble, which gives small differences in
        // solving many chances to grow.
        nodes.push_back(place(world, root.get(), body, at, 7.0f * i));
    }
    Node* pivot = place(world, root.get(), fixedBody(PhysicsBody::createCircle(1)), {400, 500});
    Node* bar = place(world, root.get(), PhysicsBody::createPolygon(kBox, 4), {430, 500});
    // The pin is a world point, the pivot's own place, 30 units left of the bar's centre.
    auto* joint = engine::PhysicsJointPin::construct(pivot->getPhysicsBody(), bar->getPhysicsBody(), {400, 500});
    joint->setCollisionEnable(false);
    world.addJoint(joint);
    nodes.push_back(bar);

    std::vector<float> trace;
    for (int frame = 0; frame < 600; ++frame) {
        // The platform is moved through its node, between x = 20 and x = 180, so following nodes
        // is covered by the comparison too.
        platform->setPositionX(100 + 80 * std::sin(frame * 0.05f));
        world.step(kStep);
    }
    // Three numbers per node in order of creation, so index 1 is the height of the first box,
    // which started at 300.
    for (Node* node : nodes) {
        trace.push_back(node->getPositionX());
        trace.push_back(node->getPositionY());
        trace.push_back(node->getRotation());
    }
    // The results are plain numbers by now, so the pool can be emptied, and the next run starts
    // without this one's nodes in it.
    engine::AutoreleasePool::getInstance()->clear();
    return trace;
}

TEST_F(PhysicsWorldTest, IdenticalWorldsGiveBitIdenticalResults) {
    const std::vector<float> first = simulateBusyScene();
    const std::vector<float> second = simulateBusyScene();
    ASSERT_EQ(first.size(), second.size());
    for (size_t i = 0; i < first.size(); ++i) {
        // Compared as bits: equal within rounding is not good enough for replays.
        EXPECT_EQ(std::bit_cast<uint32_t>(first[i]), std::bit_cast<uint32_t>(second[i])) << "value " << i;
    }
    // Something actually moved and settled on the floor.
    EXPECT_LT(first[1], 300);
}

TEST_F(PhysicsWorldTest, AMovingPlatformCarriesWhatRestsOnIt) {
    PhysicsWorld world(root.get(), nullptr);
    world.setGravity({0, -1000});
    const Vec2 plank[4] = {{-100, -10}, {100, -10}, {100, 10}, {-100, 10}};
    // Density 1, no restitution and friction 1: it is friction alone that can drag the crate
    // along.
    const engine::PhysicsMaterial grippy{1, 0, 1};
    Node* platform =
        place(world, root.get(), fixedBody(PhysicsBody::createPolygon(plank, 4, grippy)), {0, 0});
    // Plank and crate each reach 10 units from their centres, so 20.5 leaves a gap of half a unit
    // to settle.
    Node* crate = place(world, root.get(), PhysicsBody::createPolygon(kBox, 4, grippy), {0, 20.5f});
    stepFrames(world, 30);
    const Vec2 restingAt = crate->getPosition();

    for (int frame = 1; frame <= 100; ++frame) {
        // Three units a frame is 180 units a second. The fixed body must move with that speed, not
        // just jump to its new place, or friction would have nothing to pass on to the crate.
        platform->setPositionX(3.0f * frame);
        world.step(kStep);
    }
    EXPECT_NEAR(platform->getPhysicsBody()->getPosition().x, 300, 1e-3);
    // Friction 1 under gravity 1000 brings the crate up to speed in about 0.18 seconds, at the
    // cost of some 16 units of slipping, so 250 out of 300 leaves ample room.
    EXPECT_GT(crate->getPositionX() - restingAt.x, 250) << "the crate was left behind";
    EXPECT_NEAR(crate->getPositionY(), restingAt.y, 1);
}

TEST_F(PhysicsWorldTest, BodiesFollowRotatedAndScaledParents) {
    PhysicsWorld world(root.get(), nullptr);
    world.setGravity({0, 0});
    Node* arm = Node::create();
    arm->setPosition(200, 300);
    root->addChild(arm);
    Node* hand = place(world, arm, fixedBody(PhysicsBody::createCircle(5)), {100, 0});
    for (int frame = 0; frame < 90; ++frame) {
        // One degree a frame: only the arm changes, and the hand's body has to notice.
        arm->setRotation(arm->getRotation() + 1);
        world.step(kStep);
    }
    // Turned 90 degrees clockwise about (200, 300), the hand hangs below it.
    EXPECT_NEAR(hand->getPhysicsBody()->getPosition().x, 200, 1e-3);
    EXPECT_NEAR(hand->getPhysicsBody()->getPosition().y, 200, 1e-3);
    // Nodes turn clockwise in degrees and bodies counterclockwise in radians, so 90 becomes minus
    // half of pi.
    EXPECT_NEAR(hand->getPhysicsBody()->getAngle(), -std::numbers::pi / 2, 1e-5);

    // A dynamic body's result goes back into its parent's (turned, doubled) space.
    Node* frame = Node::create();
    frame->setPosition(100, 100);
    frame->setRotation(90);
    frame->setScale(2);
    root->addChild(frame);
    PhysicsBody* drifting = PhysicsBody::createCircle(5);
    Node* drifter = place(world, frame, drifting, {10, 0});
    world.step(kStep);
    EXPECT_NEAR(drifting->getPosition().x, 100, 1e-3);
    // (10, 0) doubled is 20 units, and the parent's quarter turn points them down: 100 - 20 = 80.
    EXPECT_NEAR(drifting->getPosition().y, 80, 1e-3);
    // Velocity is in world units and ignores the parent's turn and scale: one second adds 30 to
    // the world x.
    drifting->setVelocity({30, 0});
    stepFrames(world, 60);
    // Inside its parent the node has gone from (10, 0) to (10, 15); the parent's transform brings
    // that back to (130, 80).
    const Vec2 shown = frame->getNodeToWorldTransform().apply(drifter->getPosition());
    EXPECT_NEAR(shown.x, 130, 1e-2);
    EXPECT_NEAR(shown.y, 80, 1e-2);
    EXPECT_NEAR(drifter->getRotation(), 0, 1e-3) << "nothing turned it";
}

// Where a node's position point is in the world, by the scene graph alone.
Vec2 worldPositionOf(const Node* node) {
    // A node's position is given in its parent's space, so it is the parent's transform that
    // applies. The node must have a parent.
    return node->getParent()->getNodeToWorldTransform().apply(node->getPosition());
}

// Passes when the body's position agrees with the scene graph, worked out without the physics
// code.
void expectBodyAtNode(const Node* node, const char* after) {
    const Vec2 at = worldPositionOf(node);
    EXPECT_NEAR(node->getPhysicsBody()->getPosition().x, at.x, 1e-3) << after;
    EXPECT_NEAR(node->getPhysicsBody()->getPosition().y, at.y, 1e-3) << after;
}

TEST_F(PhysicsWorldTest, BodiesFollowAChangeOfAnyAncestorOrOfTheirParent) {
    PhysicsWorld world(root.get(), nullptr);
    world.setGravity({0, 0});
    Node* outer = Node::create();
    root->addChild(outer);
    Node* inner = Node::create();
    inner->setPosition(10, 0);
    outer->addChild(inner);
    Node* pin = place(world, inner, fixedBody(PhysicsBody::createCircle(5)), {100, 0});
    Node* elsewhere = Node::create();
    elsewhere->setPosition(-50, 70);
    elsewhere->setRotation(30);
    root->addChild(elsewhere);
    // Brings the body to its node's place first, so that the changes below start from agreement.
    world.step(kStep);
    expectBodyAtNode(pin, "the first step");

    struct Change {
        const char* name;
        std::function<void()> apply;
    };
    // The changes pile up, each on top of the ones before it. The pin starts at (110, 0); moving
    // the grandparent puts it at (110, 50), turning it at (0, -60) and scaling it at (0, -170).
    const Change changes[] = {
        {"the grandparent moved", [&] { outer->setPosition(0, 50); }},
        {"the grandparent turned", [&] { outer->setRotation(90); }},
        {"the grandparent scaled", [&] { outer->setScale(2); }},
        {"the root moved", [&] { root->setPosition(7, 7); }},
        {"the parent's anchor moved", [&] {
             // The size has to be set as well: the anchor is a fraction of it, and half of nothing
             // would shift nothing.
             inner->setContentSize({40, 40});
             inner->setAnchorPoint({0.5f, 0.5f});
         }},
        {"a new parent", [&] {
             // Keeps the pin alive while it is between its two parents, whatever the pool holds.
             RefPtr<Node> keep(pin);
             inner->removeChild(pin, false);
             elsewhere->addChild(pin);
         }},
    };
    for (const Change& change : changes) {
        const Vec2 before = pin->getPhysicsBody()->getPosition();
        change.apply();
        world.step(kStep);
        // Without this, a change that moved nothing would pass the next check untested.
        EXPECT_NE(pin->getPhysicsBody()->getPosition(), before) << change.name;
        expectBodyAtNode(pin, change.name);
    }
}

TEST_F(PhysicsWorldTest, AParentMovedDuringTheStepTakesTheResultIntoItsNewPlace) {
    PhysicsWorld world(root.get(), &dispatcher);
    world.setGravity({0, -600});
    // The ground's top edge is at 20 and the ball's lowest point at 50, so the landing comes after
    // about 0.32 seconds, inside the 60 frames allowed.
    Node* ground = place(world, root.get(), fixedBody(PhysicsBody::createEdgeBox({600, 40})), {0, 0});
    Node* carrier = Node::create();
    root->addChild(carrier);
    PhysicsBody* ballBody = PhysicsBody::createCircle(10);
    for (PhysicsBody* body : {ground->getPhysicsBody(), ballBody}) body->setContactTestBitmask(1);
    Node* ball = place(world, carrier, ballBody, {0, 60});
    auto* listener = engine::ContactListener::create();
    int begun = 0;
    listener->onContactBegin = [&](engine::PhysicsContact&) {
        ++begun;
        carrier->setPosition(200, 0);  // game code moves the ball's layer as it lands
        return true;
    };
    dispatcher.addEventListenerWithFixedPriority(listener, 1);
    // Stops right after the landing step, so the checks see what that very step wrote.
    for (int frame = 0; frame < 60 && begun == 0; ++frame) world.step(kStep);
    ASSERT_EQ(begun, 1);
    // The body stays where the simulation put it; the node is written into the moved layer.
    EXPECT_LT(std::abs(ballBody->getPosition().x), 1e-3);
    expectBodyAtNode(ball, "the landing step");
    // The body is still at x = 0 and the layer now at 200, so the node has to be at 0 - 200.
    EXPECT_NEAR(ball->getPositionX(), -200, 1e-3);
}

TEST_F(PhysicsWorldTest, APinnedBarTurnsWithItsBlockAndStaysPinned) {
    PhysicsWorld world(root.get(), nullptr);
    world.setGravity({0, -500});
    // Built the way a rotating block is: pin at the block's place, then turn the block.
    Node* block = Node::create();
    block->setPosition(300, 400);
    Node* pivot = Node::create();
    pivot->setPhysicsBody(fixedBody(PhysicsBody::createCircle(1)));
    block->addChild(pivot);
    // 100 units long around its centre; placed 50 to the right of the pivot, the bar is pinned at
    // its left end.
    const Vec2 barShape[4] = {{-50, -5}, {50, -5}, {50, 5}, {-50, 5}};
    Node* bar = Node::create();
    bar->setPosition(50, 0);
    PhysicsBody* barBody = PhysicsBody::createPolygon(barShape, 4);
    // Without gravity, the first check sees the block's turn alone and no swing.
    barBody->setGravityEnable(false);
    bar->setPhysicsBody(barBody);
    block->addChild(bar);
    auto* joint = engine::PhysicsJointPin::construct(pivot->getPhysicsBody(), barBody, {300, 400});
    joint->setCollisionEnable(false);
    // The joint is added before its bodies, and before the block turns. It has to wait for them
    // and still hold the bar's end once they join in their turned places.
    world.addJoint(joint);
    block->setRotation(30);
    root->addChild(block);
    world.addBody(pivot->getPhysicsBody());
    world.addBody(barBody);

    stepFrames(world, 60);
    const double turned = 30 * std::numbers::pi / 180;
    // A clockwise turn of 30 degrees takes the bar's centre from (350, 400) to about (343.3, 375).
    EXPECT_NEAR(barBody->getPosition().x, 300 + 50 * std::cos(turned), 1e-2);
    EXPECT_NEAR(barBody->getPosition().y, 400 - 50 * std::sin(turned), 1e-2);
    EXPECT_NEAR(barBody->getAngle(), -turned, 1e-4);

    barBody->setGravityEnable(true);
    stepFrames(world, 60);
    const Vec2 offset = barBody->getPosition() - Vec2(300, 400);
    // Swinging changes the direction from the pin but not the distance, which stays at half the
    // bar's length.
    EXPECT_NEAR(std::hypot(offset.x, offset.y), 50, 0.5) << "the bar left its pin";
    // Clockwise angles are negative, so swinging down from the right of the pin makes the angle
    // smaller.
    EXPECT_LT(barBody->getAngle(), -turned - 0.2) << "the bar did not swing down";

    world.removeJoint(joint);
    EXPECT_TRUE(world.getJoints().empty());
    stepFrames(world, 30);
    const Vec2 loose = barBody->getPosition() - Vec2(300, 400);
    // While pinned the distance could not pass 50 by more than solving error, so over 60 proves
    // the joint is gone.
    EXPECT_GT(std::hypot(loose.x, loose.y), 60) << "unpinned, the bar falls away";
}

TEST_F(PhysicsWorldTest, AngularVelocityIsClampedToItsLimitAfterEachStep) {
    PhysicsWorld world(root.get(), nullptr);
    world.setGravity({0, 0});
    struct Case {
        float set;
        float expected;
    };
    // Over the limit in either direction the speed is cut to it with its sign kept; 1.5 lies below
    // the limit of 2 and must pass unchanged.
    for (const Case c : {Case{10, 2}, Case{-10, -2}, Case{1.5f, 1.5f}}) {
        PhysicsBody* body = PhysicsBody::createCircle(5);
        place(world, root.get(), body, {0, 0});
        body->setAngularVelocityLimit(2);
        body->setAngularVelocity(c.set);
        world.step(kStep);
        EXPECT_FLOAT_EQ(body->getAngularVelocity(), c.expected) << c.set;
        // The next body is placed at the same point and would collide with this one.
        world.removeBody(body);
    }
}

TEST_F(PhysicsWorldTest, FloatingAndStoppedBodies) {
    PhysicsWorld world(root.get(), nullptr);
    world.setGravity({0, -500});
    PhysicsBody* floating = PhysicsBody::createCircle(5);
    floating->setGravityEnable(false);
    Node* floater = place(world, root.get(), floating, {0, 100});
    floating->setVelocity({30, 0});
    Node* faller = place(world, root.get(), PhysicsBody::createCircle(5), {200, 100});

    stepFrames(world, 30);
    // 30 units a second for half a second.
    EXPECT_NEAR(floater->getPositionX(), 15, 1e-3);
    EXPECT_FLOAT_EQ(floater->getPositionY(), 100) << "without gravity it keeps its height";
    // Half a second of falling covers about 62 units. If the ball had not got moving, stopping it
    // would prove nothing, hence ASSERT.
    ASSERT_LT(faller->getPositionY(), 90);

    faller->getPhysicsBody()->setDynamic(false);
    const Vec2 stoppedAt = faller->getPosition();
    stepFrames(world, 30);
    // Exact equality: writing the result back must not shift the node even by rounding.
    EXPECT_EQ(faller->getPosition(), stoppedAt) << "a body made non-dynamic stays where it is";
    // The ball was falling at about 250 units a second, and that speed must be dropped with the
    // change.
    EXPECT_EQ(faller->getPhysicsBody()->getVelocity(), Vec2(0, 0));
}

// A ball dropped on a floor, recording what its listener hears.
struct DropOnFloor {
    // The dispatcher has to outlive this object, because the world keeps its address for reporting
    // contacts.
    DropOnFloor(Node* root, engine::EventDispatcher& dispatcher, float restitution)
        : world(root, &dispatcher) {
        world.setGravity({0, -500});
        const engine::PhysicsMaterial bouncy{1, restitution, 0.5f};
        PhysicsBody* floorBody = fixedBody(PhysicsBody::createEdgeBox({400, 20}, bouncy));
        PhysicsBody* ballBody = PhysicsBody::createCircle(10, bouncy);
        for (PhysicsBody* body : {floorBody, ballBody}) {
            body->setCategoryBitmask(1);
            body->setCollisionBitmask(1);
            body->setContactTestBitmask(1);
        }
        floor = place(world, root, floorBody, {0, 0});
        // The floor's top edge is at 10, so the ball comes to rest near 20 after a drop of 40
        // units.
        ball = place(world, root, ballBody, {0, 60});
    }

    // The highest the ball climbs during the second second, long after its first landing.
    float reboundHeight() {
        // The first landing comes after about 0.4 seconds, so this second gets it out of the way.
        stepFrames(world, 60);
        // Low enough for the first position to replace it, even when the ball has fallen far below
        // the floor.
        float highest = -1e9f;
        for (int i = 0; i < 60; ++i) {
            world.step(kStep);
            highest = std::max(highest, ball->getPositionY());
        }
        return highest;
    }

    PhysicsWorld world;
    Node* floor;
    Node* ball;
    std::vector<std::string> heard;
};

// The callbacks keep a reference to heard, so it must outlive every step that reports to this
// listener.
engine::ContactListener* recordingListener(std::vector<std::string>& heard) {
    auto* listener = engine::ContactListener::create();
    listener->onContactBegin = [&heard](engine::PhysicsContact&) {
        heard.push_back("begin");
        return true;
    };
    listener->onContactPreSolve = [&heard](engine::PhysicsContact&, engine::PhysicsContactPreSolve&) {
        heard.push_back("pre");
        return true;
    };
    listener->onContactPostSolve = [&heard](engine::PhysicsContact&, const engine::PhysicsContactPostSolve&) {
        heard.push_back("post");
    };
    listener->onContactSeparate = [&heard](engine::PhysicsContact&) { heard.push_back("separate"); };
    return listener;
}

TEST_F(PhysicsWorldTest, ContactCallBacksComeInOrderWithTheirNodes) {
    DropOnFloor drop(root.get(), dispatcher, 0);
    auto* listener = recordingListener(drop.heard);
    Node* nodes[2] = {};
    // Replaces the recording callback, so it has to note "begin" itself.
    listener->onContactBegin = [&](engine::PhysicsContact& contact) {
        drop.heard.push_back("begin");
        nodes[0] = contact.getNodeA();
        nodes[1] = contact.getNodeB();
        return true;
    };
    dispatcher.addEventListenerWithFixedPriority(listener, 1);

    stepFrames(drop.world, 90);
    // The next step takes up the node's new place, finds the two bodies apart and ends the
    // contact.
    drop.ball->setPositionY(300);  // lifted off the floor by game code
    stepFrames(drop.world, 2);

    // The shortest valid record is begin, pre, post, separate.
    ASSERT_GE(drop.heard.size(), 4u);
    EXPECT_EQ(drop.heard.front(), "begin");
    EXPECT_EQ(drop.heard.back(), "separate");
    // Between the first and last entries, each solving of the contact must give a "pre" directly
    // followed by its "post".
    for (size_t i = 1; i + 1 < drop.heard.size(); i += 2) {
        EXPECT_EQ(drop.heard[i], "pre") << i;
        EXPECT_EQ(drop.heard[i + 1], "post") << i + 1;
    }
    // Which of the two bodies counts as A is left open.
    EXPECT_TRUE((nodes[0] == drop.floor && nodes[1] == drop.ball) ||
                (nodes[0] == drop.ball && nodes[1] == drop.floor));
}

TEST_F(PhysicsWorldTest, PreSolveDecidesHowTheContactIsSolved) {
    struct Case {
        const char* name;
        bool (*preSolve)(engine::PhysicsContactPreSolve&);
        float minRebound;
        float maxRebound;
    };
    // Full restitution should bring the ball back to about 60, and none leaves it near its resting
    // height of 20. A refused contact lets it through the floor: after one second it is near 60 -
    // 250 = -190.
    const Case cases[] = {
        {"left alone", [](engine::PhysicsContactPreSolve&) { return true; }, 45, 70},
        {"restitution 0", [](engine::PhysicsContactPreSolve& solve) {
             solve.setRestitution(0);
             return true;
         }, 15, 25},
        {"refused", [](engine::PhysicsContactPreSolve&) { return false; }, -1e9f, -100},
    };
    for (const Case& c : cases) {
        // A dispatcher per case keeps the previous case's listener from hearing this one. It is
        // declared before drop so that it outlives the world using it.
        engine::EventDispatcher caseDispatcher;
        DropOnFloor drop(root.get(), caseDispatcher, 1);
        auto* listener = recordingListener(drop.heard);
        listener->onContactPreSolve = [&](engine::PhysicsContact&, engine::PhysicsContactPreSolve& solve) {
            drop.heard.push_back("pre");
            // The case's answer is passed on: false leaves this contact unsolved.
            return c.preSolve(solve);
        };
        caseDispatcher.addEventListenerWithFixedPriority(listener, 1);
        const float rebound = drop.reboundHeight();
        EXPECT_GE(rebound, c.minRebound) << c.name;
        EXPECT_LE(rebound, c.maxRebound) << c.name;
    }
}

TEST_F(PhysicsWorldTest, ChangesMadeDuringTheStepWaitForItsEnd) {
    DropOnFloor drop(root.get(), dispatcher, 0);
    auto* listener = engine::ContactListener::create();
    // The simulation refuses structural changes while it steps; these must be held, not crash.
    listener->onContactBegin = [&](engine::PhysicsContact&) {
        drop.ball->getPhysicsBody()->setDynamic(false);
        drop.world.removeBody(drop.floor->getPhysicsBody());
        drop.heard.push_back("begin");
        return true;
    };
    listener->onContactSeparate = [&](engine::PhysicsContact&) { drop.heard.push_back("separate"); };
    dispatcher.addEventListenerWithFixedPriority(listener, 1);

    stepFrames(drop.world, 60);
    // Taking the floor out after the step ends the contact, so the separation is heard once, and
    // no second begin follows.
    EXPECT_EQ(drop.heard, (std::vector<std::string>{"begin", "separate"}));
    EXPECT_FALSE(drop.ball->getPhysicsBody()->isDynamic());
    EXPECT_EQ(drop.world.getBodies().size(), 1u);
    // A removed body no longer points at the world it left.
    EXPECT_EQ(drop.floor->getPhysicsBody()->getWorld(), nullptr);
}

TEST_F(PhysicsWorldTest, ContactsAreReportedOnlyWhereTheMasksMeet) {
    DropOnFloor drop(root.get(), dispatcher, 0);
    // The floor's masks keep their bit 1, which still matches the ball's category, so one side
    // that does not match is enough to silence the reports.
    drop.ball->getPhysicsBody()->setContactTestBitmask(2);
    dispatcher.addEventListenerWithFixedPriority(recordingListener(drop.heard), 1);
    stepFrames(drop.world, 90);
    EXPECT_TRUE(drop.heard.empty());
    EXPECT_NEAR(drop.ball->getPositionY(), 20.5f, 1) << "unreported contacts still collide";

    // Again only the ball's side changes: 2 shares no bit with the floor's category 1.
    drop.ball->getPhysicsBody()->setCollisionBitmask(2);
    drop.ball->setPositionY(60);
    stepFrames(drop.world, 60);
    // One second of free fall from 60 ends near -190, far below where the floor would have held
    // it.
    EXPECT_LT(drop.ball->getPositionY(), -50) << "without a shared collision bit it falls through";
}

}  // namespace

// The physics library aborts the process on these; a material read from a damaged file must not.
TEST_F(PhysicsWorldTest, ANegativeOrUnknownRestitutionOrFrictionActsAsNone) {
    PhysicsWorld world(root.get(), nullptr);
    world.setGravity({0, -100});
    const engine::PhysicsMaterial damaged{.density = 0.1f, .restitution = -1.0f, .friction = NAN};
    PhysicsBody* body = PhysicsBody::createPolygon(kBox, 4, damaged);
    Node* box = place(world, root.get(), body, {100, 100});
    // The setters are a second way in for bad values, so they are tried after the material.
    body->getShapes().front()->setFriction(-2.0f);
    body->getShapes().front()->setRestitution(NAN);
    for (int i = 0; i < 10; ++i) world.step(kStep);
    // With nothing in its way the box falls about 1.4 units in ten frames, which shows that the
    // steps really ran.
    EXPECT_LT(box->getPosition().y, 100.0f);
}
