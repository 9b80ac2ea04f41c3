// Mesh: a named triangle mesh generated at start-up (machine parts, props), drawn by a
// MeshRenderer whose meshName names it. Held by the resource library like clips and sprites.
// Besides the full mesh it offers coarser levels of detail for drawing it small (see MeshSimplify.h),
// each made on first use.
#pragma once

#include <algorithm>
#include <array>
#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "engine/core/Resource.h"
#include "engine/render/PrimitiveMeshes.h"

namespace sw {

class Mesh : public Resource {
public:
    static constexpr std::string_view kTypeName = "Mesh";
    // Levels of detail: 0 the full mesh, then ever coarser.
    static constexpr int kLodLevels = 4;
    // How far a level may move a corner, as a fraction of the mesh's radius (0 for level 0).
    [[nodiscard]] static float cellFraction(int level);
    // The coarsest level that moves no corner by more than tolerance, for a mesh drawn radius
    // units big (pixels on screen, texels in a shadow map).
    [[nodiscard]] static int levelFor(float radius, float tolerance);

    // far, when given, is a plainer version of data (see MeshRecipe) whose corners lie within
    // farError (metres; 0: kDefaultFarLevel's cell) of the full shape. It stands in for the finest
    // level whose cell is at least that error, and the coarser levels are made from it.
    Mesh(std::string name, MeshData data, MeshData far = {}, float farError = 0.0f)
        : Resource(std::move(name)), data_(std::move(data)), far_(std::move(far)), farError_(farError) {}
    // The level a plainer version stands in for when its error is not given.
    static constexpr int kDefaultFarLevel = 2;
    // The level the plainer version stands in for (kLodLevels without one).
    [[nodiscard]] int firstFarLevel() const;
    [[nodiscard]] std::string_view resourceType() const override { return kTypeName; }
    [[nodiscard]] const MeshData& data() const { return data_; }
    [[nodiscard]] std::size_t triangleCount() const { return data_.indices.size() / 3; }
    // The mesh at a level of detail (clamped to 0 .. kLodLevels - 1). A level that would not save
    // enough triangles is the same object as the finer one, so it shares its buffers and batches.
    // The first call makes every level; calls from several threads make them once.
    [[nodiscard]] const MeshData& lod(int level) const {
        if (!lodsReady_.load(std::memory_order_acquire)) makeLevels();
        return *lods_[static_cast<std::size_t>(std::clamp(level, 0, kLodLevels - 1))];
    }

private:
    // Makes the coarser levels once, however many threads call it (the first calls of lod).
    void makeLevels() const;

    MeshData data_;
    MeshData far_;
    float farError_ = 0.0f;
    mutable std::once_flag lodsMade_;
    mutable std::atomic<bool> lodsReady_{false};  // set once lods_ is filled
    mutable std::array<const MeshData*, kLodLevels> lods_{};  // made on first use; [0] is data_
    mutable std::array<std::unique_ptr<MeshData>, kLodLevels> coarse_;
};

}  // namespace sw
