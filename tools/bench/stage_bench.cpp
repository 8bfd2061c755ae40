// Logic-only play of stage 8 with its wig falling over the two bars to the bottom edge (input,
// actions, per-frame handlers, the physics step with its node sync and contact rules), against
// a bare physics space of the library holding the same bodies and stepped the same way. Reports
// frames per second of each and the cost ratio.
#include <benchmark/benchmark.h>
#include <chipmunk/chipmunk.h>

#include <algorithm>
#include <memory>
#include <numbers>
#include <vector>

#include "GameEngine/PEShapeCache.h"
#include "app/Game.h"
#include "engine/app/headless_harness.h"
#include "game_setup.h"
#include "paired_timing.h"
#include "stages/Stage008.h"

namespace {

// One play up to just before the result: a second of waiting, the wig's run over both bars and
// its fall to the bottom edge. The result itself is left out: it saves the play count with a
// durable commit, which measures the disk rather than the simulation.
constexpr int kFramesPerPlay = 315;
constexpr int kReleaseFrame = 60;
// Our world steps in float; so does the bare one here.
constexpr float kStep = 1.0f / 60;
constexpr double kSpinLimit = 0.1;

cpVect cp(engine::Vec2 v) { return cpv(v.x, v.y); }
double angleOf(double degreesClockwise) { return -degreesClockwise * std::numbers::pi / 180; }

// The bodies of stage 8 in a bare space: the wig from the body file, the ojisan's head and
// body as a moving (kinematic) body, and the two bars as outlines, all placed as the stage
// places them.
struct RawStage {
    RawStage() : space(cpSpaceNew()) {
        cpSpaceSetIterations(space, 10);
        cpSpaceSetGravity(space, cpv(0, -980));
        const float cx = Game::SCREEN_CENTER.x;
        const float top = Game::SCREEN_SIZE.y;
        PEShapeCache& bodies = *PEShapeCache::getInstance();
        const BodyDef& hairDef = *bodies.getBodyDef("hair");
        wig = addBody(cpBodyNew(1.0, hairDef.momentum), cpv(cx - 160, top - 175), angleOf(10));
        cpBodySetUserData(wig, this);
        cpBodySetVelocityUpdateFunc(wig, [](cpBody* body, cpVect gravity, cpFloat damping, cpFloat dt) {
            const bool released = static_cast<RawStage*>(cpBodyGetUserData(body))->released;
            cpBodyUpdateVelocity(body, released ? gravity : cpvzero, damping, dt);
        });
        addPolygons(wig, hairDef);
        cpBody* ojisan = addBody(cpBodyNewKinematic(), cpv(cx, top - 880), 0);
        addPolygons(ojisan, *bodies.getBodyDef("ojisan_00"));
        addBar(cpv(cx - 200, top - 200), 10);
        addBar(cpv(cx + 240, top - 330), -15);
    }
    ~RawStage() {
        for (cpShape* shape : shapes) cpSpaceRemoveShape(space, shape), cpShapeFree(shape);
        for (cpBody* body : bodyList) cpSpaceRemoveBody(space, body), cpBodyFree(body);
        cpSpaceFree(space);
    }
    RawStage(const RawStage&) = delete;
    RawStage& operator=(const RawStage&) = delete;

    cpBody* addBody(cpBody* body, cpVect at, double angle) {
        cpSpaceAddBody(space, body);
        cpBodySetPosition(body, at);
        cpBodySetAngle(body, angle);
        bodyList.push_back(body);
        return body;
    }
    void addShape(cpShape* shape, double friction) {
        cpShapeSetFriction(shape, friction);
        cpShapeSetElasticity(shape, 0);
        cpSpaceAddShape(space, shape);
        shapes.push_back(shape);
    }
    void addPolygons(cpBody* body, const BodyDef& def) {
        for (const auto& fixture : def.fixtures) {
            for (const auto& polygon : fixture->polygons) {
                std::vector<cpVect> points;
                for (int i = 0; i < polygon->numVertices; ++i) points.push_back(cp(polygon->vertices[i]));
                addShape(cpPolyShapeNew(body, static_cast<int>(points.size()), points.data(), cpTransformIdentity, 0),
                         fixture->friction);
            }
        }
    }
    void addBar(cpVect at, double rotation) {
        cpBody* bar = addBody(cpBodyNewKinematic(), at, angleOf(rotation));
        const cpVect corners[4] = {cpv(-150, -9), cpv(150, -9), cpv(150, 9), cpv(-150, 9)};
        for (int i = 0; i < 4; ++i) addShape(cpSegmentShapeNew(bar, corners[i], corners[(i + 1) % 4], 0.5), 0);
    }
    void step(int frame) {
        released = frame >= kReleaseFrame;
        cpSpaceStep(space, kStep);
        cpBodySetAngularVelocity(wig, std::clamp(cpBodyGetAngularVelocity(wig), -kSpinLimit, kSpinLimit));
    }

    cpSpace* space;
    cpBody* wig = nullptr;
    bool released = false;
    std::vector<cpBody*> bodyList;
    std::vector<cpShape*> shapes;
};

void StagePlayOursVersusRaw(benchmark::State& state) {
    prepareGame();
    engine::HeadlessHarness harness({.render = false});
    Game::getInstance()->init();
    Game::getInstance()->currentStage = 8;
    auto raw = std::make_unique<RawStage>();
    harness.runScene(Stage008::scene());
    PairedTiming timing;
    int frame = 0;
    for (auto _ : state) {
        if (frame == kFramesPerPlay) {
            // A fresh play, so every frame measured is part of a fall, not a stage at rest.
            state.PauseTiming();
            harness.runScene(Stage008::scene());
            raw = std::make_unique<RawStage>();
            frame = 0;
            state.ResumeTiming();
        }
        timing.run([&] { harness.step(); }, [&] { raw->step(frame); });
        ++frame;
    }
    const double frames = static_cast<double>(state.iterations());
    const double ourTime = timing.firstSeconds;
    const double rawTime = timing.secondSeconds;
    state.counters["ours_frames_per_s"] = ourTime > 0 ? frames / ourTime : 0;
    state.counters["raw_frames_per_s"] = rawTime > 0 ? frames / rawTime : 0;
    state.counters["ours_over_raw"] = rawTime > 0 ? ourTime / rawTime : 0;
    raw.reset();
    endGame();
}

}  // namespace

BENCHMARK(StagePlayOursVersusRaw)->Unit(benchmark::kMicrosecond);
