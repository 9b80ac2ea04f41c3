// ParticleEmitter: billboard particles (exhaust smoke, dust) born at its object, drifting along the
// object's up axis with some spread, growing and fading over their lifetime. Visual only: nothing in
// the game reads them. The renderer draws at most the quality preset's particle budget per frame.
// Game code drives `emissionRate` (engine load, wheel speed) and `emitting`.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Vec.h"

namespace sw {

template <class T>
class TypeBuilder;

class ParticleEmitter : public Component {
    SW_COMPONENT(ParticleEmitter)
public:
    static void reflect(TypeBuilder<ParticleEmitter>& t);

    // Most particles one emitter keeps alive; its store is reserved once, so frames allocate nothing.
    static constexpr int kMaxParticles = 256;

    void Awake() override;
    // Births (emissionRate per second while emitting), ageing and motion for this frame.
    void Update() override;

    struct Particle {
        Vec3 position;
        Vec3 velocity;  // metres per second
        float age = 0.0f;  // seconds
    };
    [[nodiscard]] const std::vector<Particle>& particles() const { return particles_; }
    // Size (metres across) and colour of a particle of the given age.
    [[nodiscard]] float sizeAt(float age) const;
    [[nodiscard]] Color colorAt(float age) const;

    bool emitting = true;
    float emissionRate = 10.0f;  // particles per second
    float lifetime = 2.0f;       // seconds
    float speed = 1.5f;          // metres per second along the object's up axis at birth
    float spread = 0.3f;         // sideways share of the birth speed, at random
    float lift = 0.3f;           // metres per second squared upward (smoke rises; negative for falling dust)
    float startSize = 0.3f;      // metres
    float endSize = 1.2f;
    Color startColor = Color{0.35f, 0.35f, 0.35f, 0.6f};
    Color endColor = Color{0.6f, 0.6f, 0.6f, 0.0f};

private:
    float random();  // 0..1, a repeatable sequence per emitter

    std::vector<Particle> particles_;
    float owed_ = 0.0f;  // births carried over to the next frame
    std::uint32_t seed_ = 2463534242u;
};

}  // namespace sw
