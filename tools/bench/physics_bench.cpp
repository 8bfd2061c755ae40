// Logic-only stepping of a heap of bodies in our physics world (with the node sync and the
// contact dispatch it does every step) against the bare physics library stepping the same
// bodies the same way: the same float step, no bounce (ours sets restitution 0 in its
// pre-solve, the bare shapes are made without elasticity) and the floor as a moving (kinematic)
// body with the same edges, as our non-dynamic bodies are. Reports both costs per step and
// their ratio, and how many bodies each heap holds above the floor at the end, which must agree.
#include <benchmark/benchmark.h>
#include <chipmunk/chipmunk.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/base/autorelease_pool.h"
#include "engine/base/ref_ptr.h"
#include "engine/input/event_dispatcher.h"
#include "engine/physics/contact_listener.h"
#include "engine/physics/physics_body.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/node.h"
#include "paired_timing.h"

namespace {

constexpr int kBodies = 50;
constexpr int kFramesPerScene = 600;
// Our world steps in float; so does the bare one here.
constexpr float kStep = 1.0f / 60;
const engine::Vec2 kBox[4] = {{-10, -10}, {10, -10}, {10, 10}, {-10, 10}};

engine::Vec2 startOf(int i) { return {60.0f + 23 * (i % 10), 300.0f + 30 * (i / 10)}; }

// Our world: every body on a node, contacts reported to one listener, as in a stage.
struct OurScene {
    OurScene() : root(engine::Node::create()), world(root.get(), &dispatcher) {
        world.setGravity({0, -600});
        auto* listener = engine::ContactListener::create();
        listener->onContactPreSolve = [](engine::PhysicsContact&, engine::PhysicsContactPreSolve& solve) {
            solve.setRestitution(0);
            return true;
        };
        dispatcher.addEventListenerWithFixedPriority(listener, 1);
        engine::PhysicsBody* floor = engine::PhysicsBody::createEdgeBox({600, 40});
        floor->setDynamic(false);
        add(floor, {320, 20});
        for (int i = 0; i < kBodies; ++i) {
            add(i % 2 ? engine::PhysicsBody::createCircle(9) : engine::PhysicsBody::createPolygon(kBox, 4),
                startOf(i));
        }
    }

    void add(engine::PhysicsBody* body, engine::Vec2 at) {
        body->setContactTestBitmask(1);
        engine::Node* node = engine::Node::create();
        node->setPosition(at);
        node->setPhysicsBody(body);
        root->addChild(node);
        world.addBody(body);
    }

    // The highest body, to compare the heaps.
    float top() const {
        float highest = 0;
        for (engine::Node* node : root->getChildren()) highest = std::max(highest, node->getPositionY());
        return highest;
    }

    engine::EventDispatcher dispatcher;
    engine::RefPtr<engine::Node> root;
    engine::PhysicsWorld world;
};

// The same bodies in a bare space of the library.
struct RawScene {
    RawScene() : space(cpSpaceNew()) {
        cpSpaceSetIterations(space, 10);
        cpSpaceSetGravity(space, cpv(0, -600));
        cpBody* floor = cpSpaceAddBody(space, cpBodyNewKinematic());
        bodies.push_back(floor);
        cpBodySetPosition(floor, cpv(320, 20));
        const cpVect corners[4] = {cpv(-300, -20), cpv(300, -20), cpv(300, 20), cpv(-300, 20)};
        for (int i = 0; i < 4; ++i) addShape(cpSegmentShapeNew(floor, corners[i], corners[(i + 1) % 4], 0.5));
        const cpVect box[4] = {cpv(-10, -10), cpv(10, -10), cpv(10, 10), cpv(-10, 10)};
        for (int i = 0; i < kBodies; ++i) {
            const bool ball = i % 2;
            const double mass = 0.1 * (ball ? cpAreaForCircle(0, 9) : 400);
            const double moment = ball ? cpMomentForCircle(mass, 0, 9, cpvzero) : cpMomentForBox(mass, 20, 20);
            cpBody* body = cpSpaceAddBody(space, cpBodyNew(mass, moment));
            bodies.push_back(body);
            cpBodySetPosition(body, cpv(startOf(i).x, startOf(i).y));
            addShape(ball ? cpCircleShapeNew(body, 9, cpvzero) : cpPolyShapeNew(body, 4, box, cpTransformIdentity, 0));
        }
    }
    ~RawScene() {
        cpSpaceFree(space);
        for (cpShape* shape : shapes) cpShapeFree(shape);
        for (cpBody* body : bodies) cpBodyFree(body);
    }
    RawScene(const RawScene&) = delete;
    RawScene& operator=(const RawScene&) = delete;

    void addShape(cpShape* shape) {
        cpShapeSetElasticity(shape, 0);
        cpShapeSetFriction(shape, 0.5);
        cpSpaceAddShape(space, shape);
        shapes.push_back(shape);
    }

    float top() const {
        double highest = 0;
        for (cpBody* body : bodies) highest = std::max(highest, cpBodyGetPosition(body).y);
        return float(highest);
    }

    cpSpace* space;
    std::vector<cpShape*> shapes;
    std::vector<cpBody*> bodies;
};

void PhysicsStepOursVersusRaw(benchmark::State& state) {
    auto ours = std::make_unique<OurScene>();
    auto raw = std::make_unique<RawScene>();
    PairedTiming timing;
    int frame = 0;
    for (auto _ : state) {
        if (frame == kFramesPerScene) {
            // A fresh heap, so the measurement covers falling and piling up, not only rest.
            state.PauseTiming();
            ours.reset();
            engine::AutoreleasePool::getInstance()->clear();
            ours = std::make_unique<OurScene>();
            raw = std::make_unique<RawScene>();
            frame = 0;
            state.ResumeTiming();
        }
        timing.run([&] { ours->world.step(kStep); }, [&] { cpSpaceStep(raw->space, kStep); });
        ++frame;
    }
    const double steps = static_cast<double>(state.iterations());
    const double ourTime = timing.firstSeconds;
    const double rawTime = timing.secondSeconds;
    state.counters["ours_us_per_step"] = 1e6 * ourTime / steps;
    state.counters["raw_us_per_step"] = 1e6 * rawTime / steps;
    state.counters["ours_over_raw"] = rawTime > 0 ? ourTime / rawTime : 0;
    state.counters["ours_top"] = ours->top();
    state.counters["raw_top"] = raw->top();
    ours.reset();
    engine::AutoreleasePool::getInstance()->clear();
}

}  // namespace

BENCHMARK(PhysicsStepOursVersusRaw)->Unit(benchmark::kMicrosecond);
