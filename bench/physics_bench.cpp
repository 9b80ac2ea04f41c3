// The physics world's cost over a bare simulation of the same bodies. The framework side is the
// physics world's step of a scene (synchronisation, write-back, contacts); the bare side is
// a world of the physics library built directly, configured as the library's documentation
// advises (static objects asleep, only awake objects' bounds refreshed), with the same boxes in
// the same settled poses, the same ground and triggers, solver iterations and sleep thresholds.
// A third benchmark adds three four-wheeled vehicles to the framework scene, which have no bare
// counterpart. Arguments: boxes, whether they are kept awake.
#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"

namespace sw {
namespace {

// Times physics steps over a grid of resting boxes. Both sides take their poses from the same
// layout functions, so box i starts in the same place in each. Each scene is settled for
// kSettleFrames steps before its timed loop, which either wakes the boxes before every step or
// leaves them alone. The framework and bare benchmarks then count sleepers, active objects and
// manifolds, so a reader can check that the two sides simulated a comparable state.
constexpr float kDt = 0.02f;
constexpr int kVehicles = 3;
constexpr int kTriggers = 20;
constexpr float kSpacing = 1.5f;  // m between box centres on the grid
constexpr int kSolverIterations = 20;
constexpr float kSleepSpeed = 0.15f;  // m/s and rad/s, as the framework's
constexpr int kSettleFrames = 150;    // three seconds: resting boxes fall asleep after two

struct Layout {
    int side = 1;
    float extent = 0.0f;
};

// The side is rounded up so that the square grid holds every box: 1000 boxes give a side of 32
// (the root is 31.6) and an extent of 48 m. The last row may be partly empty.
Layout layoutFor(int boxes) {
    Layout l;
    l.side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(boxes))));
    l.extent = static_cast<float>(l.side) * kSpacing;
    return l;
}

// Fills a row along x before moving on in z. With 100 boxes the side is 10, so x runs from -7.5 to
// 6.0. A 1 m cube centred at 0.5 rests exactly on the ground, whose top face is at y = 0.
Vec3 boxPosition(const Layout& l, int i) {
    const float side = static_cast<float>(l.side);
    return {(static_cast<float>(i % l.side) - side * 0.5f) * kSpacing, 0.5f,
            (static_cast<float>(i / l.side) - side * 0.5f) * kSpacing};
}

// Five columns by four rows, spread with the grid so that the triggers stay among the boxes at
// every size. An extent of 15 m puts them 3 m apart, with x from -6 to 6 and z from -6 to 3.
Vec3 triggerPosition(const Layout& l, int t) {
    return {(static_cast<float>(t % 5) - 2.0f) * l.extent * 0.2f, 0.5f, (static_cast<float>(t / 5) - 2.0f) * l.extent * 0.2f};
}

// The log is declared before the world that is built on it, so it is destroyed after it. The scene
// and box pointers do not own anything and are valid only while the world lives.
struct Rig {
    Log log;
    std::unique_ptr<World> world;
    Scene* scene = nullptr;
    std::vector<Rigidbody*> boxes;
};

// The wheels are children of the body, so their places are local to it. Spawned at a height of 1
// m, the hubs start at 0.8 m and the 0.4 m wheels clear the ground; the settling frames bring the
// vehicle to rest.
void buildVehicle(Scene& scene, Vec3 at) {
    Object& root = scene.createObject("Vehicle");
    root.transform().setPosition(at);
    root.addComponent<BoxCollider>().setSize({2.0f, 0.6f, 4.0f});
    root.addComponent<Rigidbody>().setMass(1200.0f);
    const std::array<Vec3, 4> places{Vec3{-0.9f, -0.2f, 1.4f}, Vec3{0.9f, -0.2f, 1.4f}, Vec3{-0.9f, -0.2f, -1.4f},
                                     Vec3{0.9f, -0.2f, -1.4f}};
    for (const Vec3& p : places) {
        Object& w = scene.createObject("Wheel", &root);
        w.transform().setLocalPosition(p);
        auto& wheel = w.addComponent<WheelCollider>();
        wheel.radius = 0.4f;
        wheel.brakeTorque = 500.0f;
    }
}

// The framework scene: ground, boxes, triggers (and vehicles when asked), settled.
void build(Rig& rig, int boxes, bool vehicles) {
    rig.log.setEcho(false);
    rig.world = std::make_unique<World>(rig.log);
    rig.scene = &rig.world->createScene("bench");
    Scene& scene = *rig.scene;
    const Layout l = layoutFor(boxes);
    Object& ground = scene.createObject("Ground");
    ground.transform().setPosition({0, -0.5f, 0});
    // The extra 60 m leaves a 30 m margin on each side of the grid, which is where the vehicles
    // stand.
    ground.addComponent<BoxCollider>().setSize({l.extent + 60.0f, 1.0f, l.extent + 60.0f});
    for (int i = 0; i < boxes; ++i) {
        Object& o = scene.createObject("Box" + std::to_string(i));
        o.transform().setPosition(boxPosition(l, i));
        o.addComponent<BoxCollider>();
        rig.boxes.push_back(&o.addComponent<Rigidbody>());
    }
    // Parked 10 m beyond the grid's edge and 8 m apart, so that the 4 m long bodies touch neither
    // the boxes nor each other.
    if (vehicles)
        for (int v = 0; v < kVehicles; ++v) buildVehicle(scene, {l.extent * 0.5f + 10.0f, 1.0f, 8.0f * static_cast<float>(v)});
    for (int t = 0; t < kTriggers; ++t) {
        Object& o = scene.createObject("Trigger");
        o.transform().setPosition(triggerPosition(l, t));
        auto& box = o.addComponent<BoxCollider>();
        box.setSize({3.0f, 2.0f, 3.0f});
        box.setTrigger(true);
    }
    // Settling runs whole frames, although BM_FrameworkStep later times the physics step alone.
    for (int i = 0; i < kSettleFrames; ++i) rig.world->frame(kDt);
}

// The bare world: the same ground, boxes and triggers, made directly in the library.
struct Bare {
    // Members are built in this order: the dispatcher needs the configuration, and the world needs
    // all four objects above it.
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    // The library's boxes take half extents, so this is a 1 m cube and the trigger shape below
    // matches the framework's 3 x 2 x 3 m.
    btBoxShape unitBox{btVector3(0.5f, 0.5f, 0.5f)};
    std::unique_ptr<btBoxShape> groundShape;
    btBoxShape triggerShape{btVector3(1.5f, 1.0f, 1.5f)};
    btCollisionObject ground;
    std::vector<std::unique_ptr<btCollisionObject>> triggers;
    std::vector<std::unique_ptr<btRigidBody>> boxes;

    explicit Bare(int count) {
        const Layout l = layoutFor(count);
        world.getSolverInfo().m_numIterations = kSolverIterations;
        // Added with an or, so that the solver's default mode flags stay set.
        world.getSolverInfo().m_solverMode |= SOLVER_USE_2_FRICTION_DIRECTIONS;
        world.setForceUpdateAllAabbs(false);
        groundShape = std::make_unique<btBoxShape>(btVector3((l.extent + 60.0f) * 0.5f, 0.5f, (l.extent + 60.0f) * 0.5f));
        ground.setCollisionShape(groundShape.get());
        // The pose must be set before the ground is added: adding computes its bounds, and a
        // sleeping object's bounds are not refreshed by later steps.
        ground.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0, -0.5f, 0)));
        ground.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
        ground.setActivationState(ISLAND_SLEEPING);
        world.addCollisionObject(&ground);
        for (int t = 0; t < kTriggers; ++t) {
            auto o = std::make_unique<btCollisionObject>();
            o->setCollisionShape(&triggerShape);
            const Vec3 p = triggerPosition(l, t);
            o->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z)));
            // Without contact response, overlaps with the boxes are still detected but push
            // nothing, as a trigger should behave.
            o->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE);
            world.addCollisionObject(o.get());
            triggers.push_back(std::move(o));
        }
        btVector3 inertia;
        // Every box has the same shape and mass, so one inertia serves them all: 1/12 x (1 + 1),
        // about 0.167 on each axis.
        unitBox.calculateLocalInertia(1.0f, inertia);
        for (int i = 0; i < count; ++i) {
            // There is no motion state to supply a starting pose or receive results, so the pose
            // is set on the body itself before it joins the world.
            btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, &unitBox, inertia);
            auto body = std::make_unique<btRigidBody>(info);
            const Vec3 p = boxPosition(l, i);
            body->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z)));
            body->setSleepingThresholds(kSleepSpeed, kSleepSpeed);
            world.addRigidBody(body.get());
            boxes.push_back(std::move(body));
        }
        // Zero substeps makes the library take exactly one step of the given length, with no time
        // accumulator or interpolation, so one call is one step.
        for (int i = 0; i < kSettleFrames; ++i) world.stepSimulation(kDt, 0, kDt);
    }
};

void BM_FrameworkStep(benchmark::State& state) {
    Rig rig;
    build(rig, static_cast<int>(state.range(0)), false);
    const bool awake = state.range(1) != 0;
    PhysicsWorld& physics = rig.scene->extension<PhysicsWorld>();
    for (auto _ : state) {
        // Waking is inside the timed loop here and in BM_BareStep, so both sides pay for it.
        // Repeating it before every step keeps resting boxes from ever reaching their sleep delay.
        if (awake)
            for (Rigidbody* rb : rig.boxes) rb->wakeUp();
        physics.step(kDt);
    }
    int sleeping = 0;
    for (Rigidbody* rb : rig.boxes) sleeping += rb->isSleeping() ? 1 : 0;
    state.counters["asleep"] = sleeping;
    int active = 0;
    auto& objs = physics.bulletWorld().getCollisionObjectArray();
    // Counts every collision object in the world, ground and triggers included, so it can exceed
    // the number of awake boxes.
    for (int i = 0; i < objs.size(); ++i) active += objs[i]->isActive() ? 1 : 0;
    state.counters["activeObjects"] = active;
    state.counters["manifolds"] = physics.bulletWorld().getDispatcher()->getNumManifolds();
}

void BM_BareStep(benchmark::State& state) {
    Bare bare(static_cast<int>(state.range(0)));
    const bool awake = state.range(1) != 0;
    for (auto _ : state) {
        if (awake)
            for (auto& body : bare.boxes) body->activate(true);
        bare.world.stepSimulation(kDt, 0, kDt);
    }
    int sleeping = 0;
    // A body that is only waiting to be put to sleep still counts as active here.
    for (auto& body : bare.boxes) sleeping += body->isActive() ? 0 : 1;
    state.counters["asleep"] = sleeping;
    int active = 0;
    auto& objs = bare.world.getCollisionObjectArray();
    for (int i = 0; i < objs.size(); ++i) active += objs[i]->isActive() ? 1 : 0;
    state.counters["activeObjects"] = active;
    state.counters["manifolds"] = bare.world.getDispatcher()->getNumManifolds();
}

// Times the whole world frame rather than the physics step alone, so the difference from
// BM_FrameworkStep is not purely the cost of the vehicles.
void BM_FrameworkStepWithVehicles(benchmark::State& state) {
    Rig rig;
    build(rig, static_cast<int>(state.range(0)), true);
    const bool awake = state.range(1) != 0;
    for (auto _ : state) {
        if (awake)
            for (Rigidbody* rb : rig.boxes) rb->wakeUp();
        rig.world->frame(kDt);
    }
}

// The first argument is the box count and the second the awake flag, the order in which the
// benchmarks read them. This gives six runs each: three sizes awake, then the same three left to
// sleep.
void sizes(benchmark::internal::Benchmark* b) {
    for (int awake : {1, 0})
        for (int n : {100, 1000, 5000}) b->Args({n, awake});
    b->Unit(benchmark::kMicrosecond);
}

BENCHMARK(BM_FrameworkStep)->Apply(sizes);
BENCHMARK(BM_BareStep)->Apply(sizes);
BENCHMARK(BM_FrameworkStepWithVehicles)->Apply(sizes);

}  // namespace
}  // namespace sw

BENCHMARK_MAIN();
