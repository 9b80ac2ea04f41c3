// Camera: a view into the scene from its object's transform, looking along +z.
#pragma once

#include "engine/core/Component.h"
#include "engine/math/Color.h"

namespace sw {

template <class T>
class TypeBuilder;

class Camera : public Component {
    SW_COMPONENT(Camera)
public:
    static void reflect(TypeBuilder<Camera>& t);

    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClip = 0.3f;      // metres
    float farClip = 1000.0f;    // metres
    // Among enabled cameras the highest depth draws last (on top); ties draw in creation order.
    float depth = 0.0f;
    Color backgroundColor = Color::rgba8(49, 77, 121);
    // Draw the world's sky material behind everything (else clear to backgroundColor).
    bool clearToSky = true;
};

}  // namespace sw
