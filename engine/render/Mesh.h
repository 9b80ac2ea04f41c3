// Mesh: a named triangle mesh generated at start-up (machine parts, props), drawn by a
// MeshRenderer whose meshName names it. Held by the resource library like clips and sprites.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/Resource.h"
#include "engine/render/PrimitiveMeshes.h"

namespace sw {

class Mesh : public Resource {
public:
    static constexpr std::string_view kTypeName = "Mesh";

    Mesh(std::string name, MeshData data) : Resource(std::move(name)), data_(std::move(data)) {}
    [[nodiscard]] std::string_view resourceType() const override { return kTypeName; }

    [[nodiscard]] const MeshData& data() const { return data_; }
    [[nodiscard]] std::size_t triangleCount() const { return data_.indices.size() / 3; }

private:
    MeshData data_;
};

}  // namespace sw
