// CamCabine: the cab camera of the crane scene. After every frame it orbits an anchor inside the cab
// on the pointer (no zoom) and frees the pointer while the key cameraOnMouse is held.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace sw {

template <class T>
class TypeBuilder;
class KeyController;
class CameraOrbitCar;

class CamCabine : public Component {
    SW_COMPONENT(CamCabine)
public:
    static void reflect(TypeBuilder<CamCabine>& t);

    // Orbit around the cab anchor, then the pointer key.
    void LateUpdate() override;

    // The angle brought once toward [-360, 360], then clamped into [min, max].
    [[nodiscard]] static float ClampAngle(float angle, float min, float max);

    Ref<KeyController> keyControllerScript;
    Ref<CameraOrbitCar> cameraOrbitCarScript;  // the outside camera; not read here
    Ref<Transform> cabina;                     // orbit centre in the cab

private:
    float x = 0.0f;         // yaw, degrees
    float y = 0.0f;         // pitch, degrees
    float xSpeed = 250.0f;  // yaw gain
    float ySpeed = 120.0f;  // pitch gain
    float yMinLi = -30.0f;  // lowest pitch, degrees
    float yMaxLi = 85.0f;   // highest pitch, degrees

public:
    float distance = 6.0f;  // orbit radius, metres
};

}  // namespace sw
