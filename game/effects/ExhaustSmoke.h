// ExhaustSmoke: drives a particle emitter at an exhaust pipe from the engine's load. While the
// engine runs (its looping sound plays) the pipe puffs thin smoke at idle and thick, dark smoke
// as the driven wheels pull; with the engine off it stops.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"

namespace sw {

template <class T>
class TypeBuilder;
class AudioSource;
class ParticleEmitter;
class WheelCollider;

class ExhaustSmoke : public Component {
    SW_COMPONENT(ExhaustSmoke)
public:
    static void reflect(TypeBuilder<ExhaustSmoke>& t);

    void Update() override;

    // The engine load reached, 0 idle to 1 full, after smoothing, as the last frame set it.
    [[nodiscard]] float load() const { return load_; }

    Ref<ParticleEmitter> emitter;          // none drives the one on this object
    Ref<AudioSource> engineSound;          // the engine runs while it plays; none: always running
    std::vector<Ref<WheelCollider>> wheels;  // the driven wheels whose torque is the load
    float fullTorque = 1000.0f;  // summed |motor torque| of the wheels at full load, N·m
    float idleRate = 4.0f;       // particles per second at idle
    float fullRate = 30.0f;      // particles per second at full load
    float response = 4.0f;       // how fast the load follows the torque (1/s)
    Color idleColor = Color::rgba8(145, 145, 145, 120);
    Color loadColor = Color::rgba8(45, 45, 45, 190);

private:
    [[nodiscard]] ParticleEmitter* target() const;

    float load_ = 0.0f;
};

}  // namespace sw
