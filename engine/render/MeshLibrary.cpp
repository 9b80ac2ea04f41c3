/*
 * Joins four groups of recipes into one list, made on first use and kept, and runs each recipe to
 * store its mesh together with any plainer far version.
 */
#include "engine/render/MeshLibrary.h"

#include <string>

#include "engine/core/ResourceLibrary.h"
#include "engine/render/Mesh.h"

namespace sw {

const std::vector<MeshRecipe>& meshRecipes() {
    static const std::vector<MeshRecipe> all = [] {
        std::vector<MeshRecipe> out;
        // The order of the groups here sets the order of the joined list.
        for (auto group : {basicMeshRecipes, craneMeshRecipes, machineMeshRecipes, propMeshRecipes}) {
            const std::vector<MeshRecipe> some = group();
            out.insert(out.end(), some.begin(), some.end());
        }
        return out;
    }();
    return all;
}

MeshData buildFar(const MeshRecipe& recipe) { return recipe.buildFar ? recipe.buildFar() : MeshData{}; }

void addDefaultMeshes(ResourceLibrary& library) {
    for (const MeshRecipe& recipe : meshRecipes()) library.add<Mesh>(std::string(recipe.name), recipe.build(), buildFar(recipe), recipe.farError);
}

}  // namespace sw
