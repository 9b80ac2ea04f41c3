// ChaseCamera: keeps its object behind and above a target at a follow distance, looking at it.
// Stands in for a vehicle package's chase camera; the game writes only its follow distance.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace sw {

template <class T>
class TypeBuilder;

class ChaseCamera : public Component {
    SW_COMPONENT(ChaseCamera)
public:
    static void reflect(TypeBuilder<ChaseCamera>& t);

    void LateUpdate() override;

    Ref<Transform> target;
    float distance = 8.0f;  // metres behind the target
    float height = 3.0f;    // metres above the target
    // How quickly the camera closes on its place, per second; 0 snaps.
    float damping = 5.0f;
};

}  // namespace sw
