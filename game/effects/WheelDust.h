// WheelDust: drives a particle emitter behind a wheel from how fast the wheel rolls over the ground
// and how hard it slips: no dust standing still or in the air, a thin trail at walking pace, a
// cloud at speed or when the tyre spins.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace sw {

template <class T>
class TypeBuilder;
class ParticleEmitter;
class WheelCollider;

class WheelDust : public Component {
    SW_COMPONENT(WheelDust)
public:
    static void reflect(TypeBuilder<WheelDust>& t);

    void Update() override;

    Ref<ParticleEmitter> emitter;  // none drives the one on this object
    Ref<WheelCollider> wheel;
    float minSpeed = 1.0f;   // ground speed of the tyre below which it raises no dust, m/s
    float fullSpeed = 6.0f;  // ground speed at which the dust is thickest, m/s
    float maxRate = 30.0f;   // particles per second at full speed or a full slide

private:
    [[nodiscard]] ParticleEmitter* target() const;
};

}  // namespace sw
