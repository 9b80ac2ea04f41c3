// Scene loading: a scene of 2,000 objects with 5 components each (plain fields, a colour, a
// rotation, a reference and a list), read from its file, planned, built and activated.
// Reports the time per load and the process's peak resident memory.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/SceneLoader.h"

namespace {

using namespace sw;

// Generates a scene file once and times how long it takes to turn it into objects. The five
// component types exist only to give the loader different kinds of field to convert. Their type
// and field names must match the text written by sceneFile, and Fixture must register them before
// a plan is made. One benchmark stops at the plan; the other goes on to a live scene and empties
// the world between iterations.
class BenchBody : public Component {
    SW_COMPONENT(BenchBody)
public:
    static void reflect(TypeBuilder<BenchBody>& t) {
        t.field("mass", &BenchBody::mass).field("drag", &BenchBody::drag).field("kinematic", &BenchBody::kinematic);
    }
    float mass = 1.0f;
    float drag = 0.0f;
    bool kinematic = false;
};
class BenchShape : public Component {
    SW_COMPONENT(BenchShape)
public:
    static void reflect(TypeBuilder<BenchShape>& t) { t.field("center", &BenchShape::center).field("size", &BenchShape::size); }
    Vec3 center;
    Vec3 size = Vec3::one();
};
class BenchLook : public Component {
    SW_COMPONENT(BenchLook)
public:
    static void reflect(TypeBuilder<BenchLook>& t) { t.field("color", &BenchLook::color).field("mesh", &BenchLook::mesh); }
    Color color;
    std::string mesh = "box";
};
// The reference mostly points at an object further on in the file, so it can't be bound while
// objects are read in order. The rotation is written as three numbers but held as a quaternion.
class BenchLink : public Component {
    SW_COMPONENT(BenchLink)
public:
    static void reflect(TypeBuilder<BenchLink>& t) { t.field("other", &BenchLink::other).field("turn", &BenchLink::turn); }
    Ref<Object> other;
    Quat turn;
};
class BenchPath : public Component {
    SW_COMPONENT(BenchPath)
public:
    static void reflect(TypeBuilder<BenchPath>& t) { t.field("points", &BenchPath::points).field("width", &BenchPath::width); }
    std::vector<Vec3> points;
    float width = 1.0f;
};

constexpr int kObjects = 2000;

// The static's initialiser runs on the first call only, so both benchmarks read the same file. The
// stream closes when the lambda returns, so the text is fully written before a caller gets the
// path.
const std::filesystem::path& sceneFile() {
    static const std::filesystem::path file = [] {
        auto path = std::filesystem::temp_directory_path() / "sitework_scene_bench.json";
        std::ofstream out(path);
        out << R"({"objects": [)";
        for (int i = 0; i < kObjects; ++i) {
            // The comma goes before every object but the first, since JSON allows no trailing one.
            // The references form a ring: Object0 names Object1, and Object1999 wraps round to
            // Object0, so each has a target.
            out << (i ? ",\n" : "") << R"({"name": "Object)" << i << R"(", "transform": {"position": [)" << i
                << R"(, 0.5, -2], "rotation": [0, )" << (i % 360) << R"(, 0]}, "components": [)"
                << R"({"type": "BenchBody", "fields": {"mass": 12.5, "drag": 0.1, "kinematic": true}},)"
                << R"({"type": "BenchShape", "fields": {"center": [0, 0.5, 0], "size": [1, 2, 3]}},)"
                << R"({"type": "BenchLook", "fields": {"color": [200, 120, 40, 255], "mesh": "cylinder"}},)"
                << R"({"type": "BenchLink", "fields": {"other": {"ref": "Object)" << (i + 1) % kObjects
                << R"("}, "turn": [10, 20, 30]}},)"
                << R"({"type": "BenchPath", "fields": {"points": [[0, 0, 0], [1, 1, 1], [2, 0, 2]], "width": 0.25}}]})";
        }
        out << "]}\n";
        return path;
    }();
    return file;
}

struct Fixture {
    Fixture() : world(log), loader(types) {
        log.setEcho(false);
        types.add<BenchBody>();
        types.add<BenchShape>();
        types.add<BenchLook>();
        types.add<BenchLink>();
        types.add<BenchPath>();
    }
    // Members are built in declaration order whatever the initialiser list says, so the log must
    // stay above the world and the registry above the loader.
    Log log;
    World world;
    TypeRegistry types;
    SceneLoader loader;
};

// The peak is a high-water mark for the whole process and never falls, so a benchmark run later
// also shows the memory of those before it.
void reportMemory(benchmark::State& state) {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_rss_MiB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;  // ru_maxrss is in KiB
    state.counters["file_KiB"] = static_cast<double>(std::filesystem::file_size(sceneFile())) / 1024.0;
}

// Reading, parsing and checking the file (the part a background load does on its worker).
void BM_PlanScene(benchmark::State& state) {
    Fixture f;
    for (auto _ : state) {
        LoadError error;
        auto plan = f.loader.planFile(sceneFile(), error);
        if (!plan) state.SkipWithError(error.text().c_str());
        // Keeps the otherwise unused plan from being optimised away. It is freed at the end of
        // each iteration, within the timed part.
        benchmark::DoNotOptimize(plan);
    }
    reportMemory(state);
}
BENCHMARK(BM_PlanScene)->Unit(benchmark::kMillisecond);

// The whole load: plan, build the objects, resolve references, activate, and unload again.
void BM_LoadScene(benchmark::State& state) {
    Fixture f;
    for (auto _ : state) {
        LoadError error;
        auto scene = f.loader.load(f.world, "bench", sceneFile(), error);
        if (!scene) {
            state.SkipWithError(error.text().c_str());
            // Leaves the loop at once, because there is no scene to activate.
            break;
        }
        activateScene(f.world, std::move(scene));
        // Unloading is kept out of the time but must happen on every pass, or loaded scenes would
        // pile up in the world and raise the memory peak.
        state.PauseTiming();
        f.world.unloadAllScenes();
        state.ResumeTiming();
    }
    state.counters["objects"] = kObjects;
    state.counters["components"] = kObjects * 5;
    reportMemory(state);
}
BENCHMARK(BM_LoadScene)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
