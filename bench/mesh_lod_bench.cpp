// Triangles of every generated mesh at each level of detail, and the time to make the coarser
// levels. Run build/bench/mesh_lod_bench; the counters name each mesh's triangles per level.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/render/Mesh.h"
#include "engine/render/MeshLibrary.h"

namespace sw {
namespace {

void BM_MeshLevels(benchmark::State& state) {
    const MeshRecipe& recipe = meshRecipes()[static_cast<std::size_t>(state.range(0))];
    const MeshData data = recipe.build();
    for (auto _ : state) {
        Mesh mesh(std::string(recipe.name), data, buildFar(recipe), recipe.farError);
        benchmark::DoNotOptimize(&mesh.lod(Mesh::kLodLevels - 1));
    }
    Mesh mesh(std::string(recipe.name), data, buildFar(recipe), recipe.farError);
    state.SetLabel(std::string(recipe.name));
    for (int level = 0; level < Mesh::kLodLevels; ++level)
        state.counters["tris" + std::to_string(level)] = static_cast<double>(mesh.lod(level).indices.size() / 3);
}

void everyRecipe(benchmark::internal::Benchmark* b) {
    for (std::size_t i = 0; i < meshRecipes().size(); ++i) b->Arg(static_cast<long>(i));
}
BENCHMARK(BM_MeshLevels)->Apply(everyRecipe)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace sw

BENCHMARK_MAIN();
