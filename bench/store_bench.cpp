// Progress store throughput for integer keys, on a file in the temp folder with the store's own
// durability settings (WAL, synchronous=NORMAL: every write is committed before it returns).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/store/ProgressStore.h"
#include "game/shared/ProgressKeys.h"

namespace {

constexpr int kKeys = 100;

struct BenchStore {
    BenchStore() {
        std::string pattern = (std::filesystem::temp_directory_path() / "sitework-store-bench-XXXXXX").string();
        folder = mkdtemp(pattern.data());
        log.setEcho(false);
        store = std::make_unique<sw::ProgressStore>(folder / "progress.db", log);
        for (int i = 0; i < kKeys; ++i) keys.push_back(sw::starKey(i));
        for (const std::string& key : keys) store->setInt(key, 1);
    }
    ~BenchStore() {
        store.reset();
        std::filesystem::remove_all(folder);
    }
    std::filesystem::path folder;
    sw::Log log;
    std::unique_ptr<sw::ProgressStore> store;
    std::vector<std::string> keys;
};

// A committed write per call (each value differs from the stored one, so none is skipped).
// Reports the slowest single write too, which includes the WAL's periodic checkpoints.
void BM_SetInt(benchmark::State& state) {
    BenchStore b;
    std::int32_t n = 2;
    double slowestUs = 0.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        b.store->setInt(b.keys[static_cast<std::size_t>(n) % kKeys], n);
        const std::chrono::duration<double, std::micro> took = std::chrono::steady_clock::now() - start;
        slowestUs = std::max(slowestUs, took.count());
        ++n;
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["slowest_us"] = slowestUs;
}
BENCHMARK(BM_SetInt);

// One write per frame, as a component writing during play would: the time of the write alone (the
// rest of the 2 ms "frame" is not counted). The slowest write shows whether a checkpoint stalled it.
void BM_SetIntOncePerFrame(benchmark::State& state) {
    BenchStore b;
    std::int32_t n = 2;
    double slowestUs = 0.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        b.store->setInt(b.keys[static_cast<std::size_t>(n) % kKeys], n);
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(took.count());
        slowestUs = std::max(slowestUs, took.count() * 1e6);
        ++n;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["slowest_us"] = slowestUs;
}
BENCHMARK(BM_SetIntOncePerFrame)->UseManualTime()->Iterations(3000)->Unit(benchmark::kMicrosecond);

// Writing the value a key already holds: no commit at all.
void BM_SetIntUnchanged(benchmark::State& state) {
    BenchStore b;
    std::size_t i = 0;
    for (auto _ : state) b.store->setInt(b.keys[i++ % kKeys], 1);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SetIntUnchanged);

void BM_GetInt(benchmark::State& state) {
    BenchStore b;
    std::size_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(b.store->getInt(b.keys[i++ % kKeys]));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_GetInt);

// save(): the power-loss-safe checkpoint after a handful of writes, as the no-adverts purchase does.
void BM_SaveAfterTenWrites(benchmark::State& state) {
    BenchStore b;
    std::int32_t n = 2;
    for (auto _ : state) {
        for (int w = 0; w < 10; ++w, ++n) b.store->setInt(b.keys[static_cast<std::size_t>(n) % kKeys], n);
        b.store->save();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SaveAfterTenWrites)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
