// Bodies on nodes in a running scene with physics, stepped by the director's frame.
#include <gtest/gtest.h>

#include "engine/app/headless_harness.h"
#include "engine/input/event_dispatcher.h"
#include "engine/physics/contact_listener.h"
#include "engine/physics/physics_body.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"

using namespace engine;

namespace {

// The body is attached while the node is still outside a running scene, so it joins no world yet.
Node* nodeWithBody(PhysicsBody* body, Vec2 position) {
    Node* node = Node::create();
    node->setPosition(position);
    node->setPhysicsBody(body);
    return node;
}

TEST(PhysicsScene, BodiesJoinAndLeaveWithTheirNodes) {
    HeadlessHarness harness({.render = false});
    Scene* scene = Scene::createWithPhysics();
    PhysicsWorld* world = scene->getPhysicsWorld();
    ASSERT_NE(world, nullptr);
    EXPECT_EQ(Scene::create()->getPhysicsWorld(), nullptr);
    world->setGravity({0, -500});
    Node* ball = nodeWithBody(PhysicsBody::createCircle(10), {100, 500});
    scene->addChild(ball);
    EXPECT_TRUE(world->getBodies().empty()) << "not before the scene runs";

    harness.runScene(scene);
    ASSERT_EQ(world->getBodies().size(), 1u);
    harness.step(60);
    // Falling from rest covers 500 * 1 * 1 / 2 = 250 units; the margin of 5 allows for motion
    // computed in steps of a frame.
    EXPECT_NEAR(ball->getPositionY(), 500 - 250, 5) << "one second of falling";

    // A body set on a running node joins at once; replacing it takes the old one out.
    ball->setPhysicsBody(PhysicsBody::createCircle(5));
    // Still one body, not two: the old circle left as the new one joined.
    ASSERT_EQ(world->getBodies().size(), 1u);
    EXPECT_EQ(world->getBodies()[0].get(), ball->getPhysicsBody());

    ball->removeFromParent();
    EXPECT_TRUE(world->getBodies().empty());
}

TEST(PhysicsScene, PhysicsStepsAfterTheFramesUpdatesAndReportsToListeners) {
    HeadlessHarness harness({.render = false});
    Scene* scene = Scene::createWithPhysics();
    scene->getPhysicsWorld()->setGravity({0, -500});
    PhysicsBody* floorBody = PhysicsBody::createEdgeBox({400, 20}, {0.1f, 0, 0.5f});
    floorBody->setDynamic(false);
    Node* floor = nodeWithBody(floorBody, {200, 100});
    scene->addChild(floor);
    PhysicsBody* ballBody = PhysicsBody::createCircle(10, {0.1f, 0, 0.5f});
    // The floor's top edge is at 110 and the ball's lowest point at 130, so it falls 20 units and
    // lands in about 0.28 seconds, well within the 60 frames.
    scene->addChild(nodeWithBody(ballBody, {200, 140}));
    // Both bodies need the mask, or the listener would hear nothing.
    for (PhysicsBody* body : {floorBody, ballBody}) body->setContactTestBitmask(1);

    int begins = 0;
    auto* listener = ContactListener::create();
    listener->onContactBegin = [&begins](PhysicsContact&) {
        ++begins;
        return true;
    };
    harness.director().getEventDispatcher()->addEventListenerWithFixedPriority(listener, 1);
    // Game code moves the floor in its update; the same frame's step must see the move.
    float x = 200;
    floor->schedule([&](float) { floor->setPositionX(x += 1); }, 0, "slide");
    harness.runScene(scene);

    harness.step(60);
    // Had physics stepped before the updates, the body would be one unit behind x.
    EXPECT_FLOAT_EQ(floorBody->getPosition().x, x);
    // Without restitution the ball does not bounce, and the floor sliding beneath it keeps the
    // same contact.
    EXPECT_EQ(begins, 1);
    // The callback refers to the local begins, so the listener goes before that variable does.
    harness.director().getEventDispatcher()->removeEventListener(listener);
}

}  // namespace
