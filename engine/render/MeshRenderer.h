// MeshRenderer: draws one primitive mesh at its object's transform, in its own colour or in a
// shared material's.
#pragma once

#include <array>

#include "engine/core/Component.h"
#include "engine/math/Color.h"

namespace sw {

template <class T>
class TypeBuilder;
template <class E>
struct EnumNames;
class Material;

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
    Color color = Color::white();
    Color emission = Color::black();
    Material* material = nullptr;
    bool castShadows = true;
};

}  // namespace sw
