// ParticleEmitter: billboard particles (exhaust smoke, dust) born at its object, drifting along the
// object's up axis with some spread, growing and fading over their lifetime. Visual only: nothing in
// the game reads them. The renderer draws at most the quality preset's particle budget per frame.
// Game code drives `emissionRate` (engine load, wheel speed) and `emitting`.
#pragma once

#include <algorithm>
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
    [[nodiscard]] float sizeAt(float age) const { return startSize + (endSize - startSize) * ageFraction(age); }
    [[nodiscard]] Color colorAt(float age) const {
        const float f = ageFraction(age);
        auto mix = [f](float a, float b) { return a + (b - a) * f; };
        return {mix(startColor.r, endColor.r), mix(startColor.g, endColor.g), mix(startColor.b, endColor.b), mix(startColor.a, endColor.a)};
    }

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
    // How far through its life a particle of this age is, 0 to 1.
    [[nodiscard]] float ageFraction(float age) const { return std::clamp(age / std::max(lifetime, 1e-3f), 0.0f, 1.0f); }
    float random();  // 0..1, a repeatable sequence per emitter

    std::vector<Particle> particles_;
    float owed_ = 0.0f;  // births carried over to the next frame
    std::uint32_t seed_ = 2463534242u;
};

}  // namespace sw
