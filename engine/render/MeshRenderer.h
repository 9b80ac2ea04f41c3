// MeshRenderer: draws one mesh at its object's transform, in its own colour or in a shared
// material's: a primitive, or a generated mesh from the mesh library named by meshName.
#pragma once

#include <array>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Vec.h"

namespace sw {

template <class T>
class TypeBuilder;
template <class E>
struct EnumNames;
class Material;
class Mesh;

// Unit primitives centred on the origin: box 1 m cube, cylinder and capsule 1 m across along y
// (cylinder 1 m tall, capsule 2 m), sphere 1 m across, plane 10 m square facing +y.
enum class PrimitiveMesh { Box, Cylinder, Sphere, Capsule, Plane };
template <>
struct EnumNames<PrimitiveMesh> {
    static constexpr std::array names{"box", "cylinder", "sphere", "capsule", "plane"};
};

class MeshRenderer : public Component {
    SW_COMPONENT(MeshRenderer)
public:
    static void reflect(TypeBuilder<MeshRenderer>& t);

    // The colour drawn: the material's when one is set, else the renderer's own.
    [[nodiscard]] Color drawColor() const;
    // The emission drawn: the material's while its "_EMISSION" keyword is on, plus the renderer's own.
    [[nodiscard]] Color drawEmission() const;

    PrimitiveMesh mesh = PrimitiveMesh::Box;
    // The generated mesh drawn instead of the primitive (scene files: "meshName"); none draws `mesh`.
    Mesh* meshName = nullptr;
    // How often the material's texture repeats across the mesh's texture coordinates (a large
    // ground scaled from a small mesh repeats its picture instead of stretching it).
    Vec2 textureTiling{1.0f, 1.0f};
    Color color = Color::white();
    Color emission = Color::black();
    Material* material = nullptr;
    bool castShadows = true;
};

}  // namespace sw
