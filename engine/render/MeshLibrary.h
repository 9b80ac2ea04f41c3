// MeshLibrary: the named generated meshes (machine parts, wheels, props) that MeshRenderers draw
// through their meshName. Each mesh has a recipe, a function that builds it with MeshBuilder; all
// are built once at start-up into the resource library as Mesh resources.
#pragma once

#include <string_view>
#include <vector>

#include "engine/render/PrimitiveMeshes.h"

namespace sw {

class ResourceLibrary;

// How to build one named mesh, and optionally a plainer version of it for far off (fewer segments
// round, no bevels: every corner within farError metres of the full shape, or 5 % of the mesh's
// radius when farError is 0), which its coarser levels of detail are made from where merging the
// full mesh's vertices saves too little.
struct MeshRecipe {
    std::string_view name;
    MeshData (*build)();
    MeshData (*buildFar)() = nullptr;
    float farError = 0.0f;
};

// The recipe's plainer version for far off, or an empty mesh when it has none.
[[nodiscard]] MeshData buildFar(const MeshRecipe& recipe);

// Every recipe, in a fixed order (the models' own lists joined).
[[nodiscard]] const std::vector<MeshRecipe>& meshRecipes();

// Builds every recipe into the library as a Mesh under its name.
void addDefaultMeshes(ResourceLibrary& library);

// The recipes of each group of models; each lives in its own file under engine/render/models/.
[[nodiscard]] std::vector<MeshRecipe> basicMeshRecipes();
[[nodiscard]] std::vector<MeshRecipe> craneMeshRecipes();
[[nodiscard]] std::vector<MeshRecipe> propMeshRecipes();
[[nodiscard]] std::vector<MeshRecipe> machineMeshRecipes();

}  // namespace sw
