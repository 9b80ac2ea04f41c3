// CameraOrbitCar: the outside camera of the crane scene. After every frame it orbits the truck or the
// crane carrier (whichever ONOFFTruckCrane made current through cameraCraneTruck) on the pointer,
// zooms on the scroll wheel, and frees the pointer while the key cameraOnMouse is held.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace sw {

template <class T>
class TypeBuilder;
class KeyController;

class CameraOrbitCar : public Component {
    SW_COMPONENT(CameraOrbitCar)
public:
    static void reflect(TypeBuilder<CameraOrbitCar>& t);

    // Locks the pointer to the window and hides it.
    void Start() override;
    // Orbit around the current vehicle, zoom, pointer key.
    void LateUpdate() override;

    // The angle brought once toward [-360, 360], then clamped into [min, max].
    [[nodiscard]] static float ClampAngle(float angle, float min, float max);

    Ref<KeyController> keyControllerScript;
    Ref<Transform> truckCam;  // orbit centre while the truck is current
    Ref<Transform> craneCam;  // orbit centre while the crane carrier is current
    float distance = 6.0f;    // orbit radius, metres

private:
    float x = 0.0f;         // yaw, degrees
    float y = 0.0f;         // pitch, degrees
    float xSpeed = 250.0f;  // yaw gain
    float ySpeed = 120.0f;  // pitch gain
    float yMinLi = -30.0f;  // lowest pitch, degrees
    float yMaxLi = 85.0f;   // highest pitch, degrees

public:
    bool cameraCraneTruck = false;  // true: orbit truckCam; false: orbit craneCam
};

}  // namespace sw
