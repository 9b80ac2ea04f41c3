// TailLamps: lights a vehicle's brake lamps while it is being slowed (brakes on, or the motor
// pulling against the way it rolls) and its reversing lamps while it backs up or is driven
// backwards, by glowing the lamps' meshes and switching their lights.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"

namespace sw {

template <class T>
class TypeBuilder;
class Light;
class MeshRenderer;
class Rigidbody;
class WheelCollider;

class TailLamps : public Component {
    SW_COMPONENT(TailLamps)
public:
    static void reflect(TypeBuilder<TailLamps>& t);

    void Update() override;
    void OnDisable() override;

    [[nodiscard]] bool braking() const { return braking_; }
    [[nodiscard]] bool reversing() const { return reversing_; }

    Ref<Rigidbody> body;                      // the vehicle; none uses the body on this object
    std::vector<Ref<WheelCollider>> wheels;   // the wheels whose brakes and motors are watched
    std::vector<Ref<MeshRenderer>> brakeLamps;
    std::vector<Ref<MeshRenderer>> reverseLamps;
    std::vector<Ref<Light>> reverseLights;    // lights that shine with the reversing lamps
    Color brakeGlow = Color::rgba8(255, 30, 20);
    Color reverseGlow = Color::rgba8(255, 250, 235);
    float movingSpeed = 0.3f;  // m/s along the vehicle below which it counts as standing

private:
    void show(bool brake, bool reverse);

    bool braking_ = false;
    bool reversing_ = false;
};

}  // namespace sw
