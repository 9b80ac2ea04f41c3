// One frame of a scene with many trivial components: the cost of the frame loop per Update call.
#include <benchmark/benchmark.h>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace {

// Times whole frames over components whose Update only counts its calls, so nearly all the
// measured time is the frame loop's own.
class Trivial : public sw::Component {
    SW_COMPONENT(Trivial)
public:
    int calls = 0;
    void Update() override { ++calls; }
};

void frameOfTrivialComponents(benchmark::State& state) {
    sw::Log log;
    log.setEcho(false);
    sw::World world(log);
    sw::Scene& scene = world.createScene("bench");
    const auto count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) scene.createObject("o").addComponent<Trivial>();
    // One untimed frame first, so that first-frame work on the new components stays out of the
    // measurement.
    world.frame(1.0f / 60.0f);
    for (auto _ : state) world.frame(1.0f / 60.0f);
    state.SetItemsProcessed(state.iterations() * count);
    // Inverted rate, elapsed time over calls: a 50 microsecond frame of 10000 components gives 5
    // nanoseconds.
    state.counters["ns_per_update"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * count, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(frameOfTrivialComponents)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
