// Light: a directional (sun), point or spot lamp at its object's transform, shining along +z.
#pragma once

#include <array>

#include "engine/core/Component.h"
#include "engine/math/Color.h"

namespace sw {

template <class T>
class TypeBuilder;
template <class E>
struct EnumNames;

enum class LightType { Directional, Point, Spot };
template <>
struct EnumNames<LightType> {
    static constexpr std::array names{"Directional", "Point", "Spot"};
};

class Light : public Component {
    SW_COMPONENT(Light)
public:
    static void reflect(TypeBuilder<Light>& t);

    LightType type = LightType::Point;
    Color color = Color::white();
    float intensity = 1.0f;
    float range = 10.0f;      // metres, point and spot lights
    float spotAngle = 30.0f;  // full cone angle in degrees, spot lights
    // Casts shadows where the quality preset allows it (directional lights only).
    bool shadows = false;
};

}  // namespace sw
