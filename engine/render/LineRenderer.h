// LineRenderer: a ribbon through a list of points, drawn facing the camera (cables, sling lines).
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Vec.h"

namespace sw {

template <class T>
class TypeBuilder;
class Material;

class LineRenderer : public Component {
    SW_COMPONENT(LineRenderer)
public:
    static void reflect(TypeBuilder<LineRenderer>& t);

    // Number of points; growing adds points at the origin, shrinking drops the last ones.
    void setPositionCount(int count);
    [[nodiscard]] int positionCount() const { return static_cast<int>(positions.size()); }
    // Sets point index (ignored when out of range, as a scene may give fewer points than code expects).
    void setPosition(int index, Vec3 point);
    [[nodiscard]] Vec3 getPosition(int index) const;
    // Width at a fraction t in [0, 1] along the line, in metres, after the width multiplier.
    [[nodiscard]] float widthAt(float t) const;

    std::vector<Vec3> positions;
    float startWidth = 0.1f;  // metres
    float endWidth = 0.1f;    // metres
    float widthMultiplier = 1.0f;
    // Points are in world space (true) or in the object's local space.
    bool useWorldSpace = true;
    Color color = Color::rgba8(40, 40, 40);
    Material* material = nullptr;
};

}  // namespace sw
