// The physics world's cost over the bare simulation step: one world stepped through the frame loop
// (synchronisation, wheels, write-back, contacts) against an identical world whose simulation is
// stepped directly. Scenes: n boxes on a ground, 3 four-wheeled vehicles, 20 triggers among the boxes.
#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <memory>
#include <string>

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

constexpr float kDt = 0.02f;
constexpr int kVehicles = 3;
constexpr int kTriggers = 20;
constexpr float kSpacing = 1.5f;  // m between box centres on the grid

struct Rig {
    Log log;
    std::unique_ptr<World> world;
    Scene* scene = nullptr;
    std::vector<Rigidbody*> boxes;
};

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

// Builds the scene and lets it settle for three seconds of simulated time (resting boxes fall asleep after two).
void build(Rig& rig, int boxes) {
    rig.log.setEcho(false);
    rig.world = std::make_unique<World>(rig.log);
    rig.scene = &rig.world->createScene("bench");
    Scene& scene = *rig.scene;
    const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(boxes))));
    const float extent = static_cast<float>(side) * kSpacing;
    Object& ground = scene.createObject("Ground");
    ground.transform().setPosition({0, -0.5f, 0});
    ground.addComponent<BoxCollider>().setSize({extent + 60.0f, 1.0f, extent + 60.0f});
    for (int i = 0; i < boxes; ++i) {
        Object& o = scene.createObject("Box" + std::to_string(i));
        o.transform().setPosition({(static_cast<float>(i % side) - side * 0.5f) * kSpacing, 0.5f,
                                   (static_cast<float>(i / side) - side * 0.5f) * kSpacing});
        o.addComponent<BoxCollider>();
        rig.boxes.push_back(&o.addComponent<Rigidbody>());
    }
    for (int v = 0; v < kVehicles; ++v) buildVehicle(scene, {extent * 0.5f + 10.0f, 1.0f, 8.0f * static_cast<float>(v)});
    for (int t = 0; t < kTriggers; ++t) {
        Object& o = scene.createObject("Trigger");
        o.transform().setPosition({(static_cast<float>(t % 5) - 2.0f) * extent * 0.2f, 0.5f,
                                   (static_cast<float>(t / 5) - 2.0f) * extent * 0.2f});
        auto& box = o.addComponent<BoxCollider>();
        box.setSize({3.0f, 2.0f, 3.0f});
        box.setTrigger(true);
    }
    for (int i = 0; i < 150; ++i) rig.world->frame(kDt);
}

// Keeps every box awake, as a scene in motion would be.
void wake(Rig& rig) {
    for (Rigidbody* rb : rig.boxes) rb->wakeUp();
}

void BM_FrameworkStep(benchmark::State& state) {
    Rig rig;
    build(rig, static_cast<int>(state.range(0)));
    const bool awake = state.range(1) != 0;
    for (auto _ : state) {
        if (awake) wake(rig);
        rig.world->frame(kDt);
    }
    state.counters["bodies"] = static_cast<double>(rig.boxes.size() + kVehicles);
}

void BM_BareStep(benchmark::State& state) {
    Rig rig;
    build(rig, static_cast<int>(state.range(0)));
    const bool awake = state.range(1) != 0;
    btDiscreteDynamicsWorld& bullet = rig.scene->extension<PhysicsWorld>().bulletWorld();
    for (auto _ : state) {
        if (awake) wake(rig);
        bullet.stepSimulation(kDt, 0, kDt);
    }
    state.counters["bodies"] = static_cast<double>(rig.boxes.size() + kVehicles);
}

// Arguments: boxes, whether they are kept awake.
void sizes(benchmark::internal::Benchmark* b) {
    for (int awake : {1, 0})
        for (int n : {100, 1000, 5000}) b->Args({n, awake});
    b->Unit(benchmark::kMicrosecond);
}

BENCHMARK(BM_FrameworkStep)->Apply(sizes);
BENCHMARK(BM_BareStep)->Apply(sizes);

}  // namespace
}  // namespace sw

BENCHMARK_MAIN();
