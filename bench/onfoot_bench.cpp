// The walker's cost per frame: one CharacterController move (push-out, lift, slide, landing) on a
// ground among boxes, walking in circles so it meets walls, steps and open ground in turn, with a
// physics step per frame as in play. Reports the heap allocations per frame alongside.
#include <benchmark/benchmark.h>

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "tests/support/AllocationCounter.h"

namespace sw {
namespace {

constexpr float kDt = 1.0f / 60.0f;
constexpr float kPace = 4.5f;        // m/s, running
constexpr float kTurnRate = 0.6f;    // rad/s: a circle of about 7.5 m radius
constexpr int kWarmFrames = 120;

void BM_WalkerMove(benchmark::State& state) {
    Log log;
    log.setEcho(false);
    World world(log);
    Scene& scene = world.createScene("walk");
    Object& ground = scene.createObject("Ground");
    ground.transform().setPosition({0, -0.5f, 0});
    ground.addComponent<BoxCollider>().setSize({200, 1, 200});
    const int blocks = static_cast<int>(state.range(0));
    for (int i = 0; i < blocks; ++i) {
        Object& b = scene.createObject("Block");
        const float a = static_cast<float>(i) * 2.399f;  // golden-angle spread
        const float r = 2.0f + 0.5f * static_cast<float>(i % 12);
        b.transform().setPosition({r * std::cos(a), i % 3 == 0 ? 0.15f : 1.0f, r * std::sin(a)});
        b.addComponent<BoxCollider>().setSize(i % 3 == 0 ? Vec3{1.0f, 0.3f, 1.0f} : Vec3{0.6f, 2.0f, 0.6f});
    }
    Object& o = scene.createObject("Walker");
    auto& walker = o.addComponent<CharacterController>();
    float heading = 0.0f;
    float fall = 0.0f;
    const auto step = [&] {
        heading += kTurnRate * kDt;
        fall = walker.isGrounded() ? 0.0f : fall - 9.81f * kDt;
        walker.move(Vec3{std::sin(heading) * kPace, fall, std::cos(heading) * kPace} * kDt);
        world.frame(kDt);
    };
    for (int i = 0; i < kWarmFrames; ++i) step();
    std::size_t allocations = 0;
    std::size_t frames = 0;
    for (auto _ : state) {
        test::AllocationCounter counter;
        step();
        allocations += counter.count();
        ++frames;
    }
    state.counters["allocs/frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
}
BENCHMARK(BM_WalkerMove)->Arg(0)->Arg(40)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace sw

BENCHMARK_MAIN();
