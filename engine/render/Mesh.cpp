#include "engine/render/Mesh.h"

#include <algorithm>

#include "engine/render/MeshSimplify.h"

namespace sw {

namespace {

// Grid cell of each level as a fraction of the mesh's radius: with a tolerance of two pixels,
// level 1 is drawn below 100 pixels of radius, level 2 below 40 and level 3 below 16.
constexpr std::array<float, Mesh::kLodLevels> kCellFraction{0.0f, 0.02f, 0.05f, 0.12f};
// How finely each level tells facings apart (see simplifyMesh): the coarsest lets the neighbours
// on a ball of a dozen segments merge, which a few pixels across shade alike.
constexpr std::array<float, Mesh::kLodLevels> kNormalSteps{kFineNormalSteps, kFineNormalSteps, 1.5f, 1.0f};
// A coarser level is kept only when it draws at most this share of the finer one's triangles.
constexpr float kWorthwhileShare = 0.8f;
// Nor when its cells are wider than this share of the mesh's middle extent: a long, low mesh (a
// fence run) has a radius far larger than its height, and cells sized by the radius flattened its
// posts and wires into solid bars.
constexpr float kMaxCellOfMiddleExtent = 0.4f;

// The middle one of a mesh's three bounding-box extents.
float middleExtent(const MeshData& mesh) {
    const auto [lo, hi] = meshBox(mesh);
    std::array<float, 3> extents{hi.x - lo.x, hi.y - lo.y, hi.z - lo.z};
    std::sort(extents.begin(), extents.end());
    return extents[1];
}

}  // namespace

float Mesh::cellFraction(int level) { return kCellFraction[static_cast<std::size_t>(std::clamp(level, 0, kLodLevels - 1))]; }

int Mesh::levelFor(float radius, float tolerance) {
    int level = 0;
    while (level + 1 < kLodLevels && kCellFraction[static_cast<std::size_t>(level + 1)] * radius <= tolerance) ++level;
    return level;
}

int Mesh::firstFarLevel() const {
    if (far_.indices.empty()) return kLodLevels;
    if (farError_ <= 0.0f) return kDefaultFarLevel;
    const float radius = meshRadius(data_);
    int level = 1;
    while (level + 1 < kLodLevels && kCellFraction[static_cast<std::size_t>(level)] * radius < farError_) ++level;
    return level;
}

void Mesh::makeLevels() const {
    std::call_once(lodsMade_, [this] {
        lods_[0] = &data_;
        const float radius = meshRadius(data_);
        const float maxCell = kMaxCellOfMiddleExtent * middleExtent(data_);
        const int firstFar = firstFarLevel();
        for (int l = 1; l < kLodLevels; ++l) {
            const MeshData& finer = *lods_[static_cast<std::size_t>(l - 1)];
            const float cell = radius * kCellFraction[static_cast<std::size_t>(l)];
            if (cell > maxCell && l != firstFar) {
                lods_[static_cast<std::size_t>(l)] = &finer;
                continue;
            }
            // The plainer version is already as coarse as the first level it stands in for.
            const bool far = l >= firstFar;
            auto coarser = std::make_unique<MeshData>(l == firstFar ? far_ : simplifyMesh(far ? far_ : data_, cell, kNormalSteps[static_cast<std::size_t>(l)]));
            const bool worthwhile = !coarser->indices.empty() &&
                                    static_cast<float>(coarser->indices.size()) <= kWorthwhileShare * static_cast<float>(finer.indices.size());
            if (worthwhile) {
                lods_[static_cast<std::size_t>(l)] = coarser.get();
                coarse_[static_cast<std::size_t>(l)] = std::move(coarser);
            } else {
                lods_[static_cast<std::size_t>(l)] = &finer;
            }
        }
        lodsReady_.store(true, std::memory_order_release);
    });
}

}  // namespace sw
