// CameraOrbitEx: a stand-alone orbit camera around one target. After every frame it orbits on the
// pointer, zooms on the scroll wheel, and freezes the orbit while right Shift is held; it leaves the
// pointer's lock and visibility alone.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/input/KeyCode.h"

namespace sw {

template <class T>
class TypeBuilder;

class CameraOrbitEx : public Component {
    SW_COMPONENT(CameraOrbitEx)
public:
    static void reflect(TypeBuilder<CameraOrbitEx>& t);

    // The fixed freeze key.
    static constexpr KeyCode kFreezeKey = KeyCode::RightShift;

    // Orbit around the target, zoom, freeze key.
    void LateUpdate() override;

    // The angle brought once toward [-360, 360], then clamped into [min, max].
    [[nodiscard]] static float ClampAngle(float angle, float min, float max);

    Ref<Transform> target_Car;  // orbit centre
    float distance = 6.0f;      // orbit radius, metres

private:
    float x = 0.0f;         // yaw, degrees
    float y = 0.0f;         // pitch, degrees
    float xSpeed = 250.0f;  // yaw gain
    float ySpeed = 120.0f;  // pitch gain
    float yMinLi = -30.0f;  // lowest pitch, degrees
    float yMaxLi = 85.0f;   // highest pitch, degrees
};

}  // namespace sw
