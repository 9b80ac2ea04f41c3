/*
 * Simulates a capped pool of particles: an update ages and moves the living, drops the expired,
 * then turns elapsed time into births. Fractions of a birth carry over in owed_, so a low rate
 * still emits at short frame times. Random draws share one seeded sequence, so changing their
 * number or order changes the particles that follow.
 */
#include "engine/render/ParticleEmitter.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/scene/Reflection.h"

namespace sw {

void ParticleEmitter::Awake() { particles_.reserve(kMaxParticles); }

float ParticleEmitter::random() {
    // xorshift32: cheap, and the same particles on every run.
    seed_ ^= seed_ << 13;
    seed_ ^= seed_ >> 17;
    seed_ ^= seed_ << 5;
    // Keeps the top 24 bits, which a float holds exactly, so the result stays below 1.
    return static_cast<float>(seed_ >> 8) / static_cast<float>(1u << 24);
}

void ParticleEmitter::Update() {
    const float dt = time().deltaTime();
    const float life = std::max(lifetime, 1e-3f);
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity.y += lift * dt;
        p.position += p.velocity * dt;
    }
    std::erase_if(particles_, [&](const Particle& p) { return p.age >= life; });
    if (!emitting || emissionRate <= 0.0f) {
        owed_ = 0.0f;
        return;
    }
    // At 10 per second and a 0.25 s frame, 2.5 are owed: two are born and 0.5 waits.
    owed_ += emissionRate * dt;
    const Transform& t = transform();
    const Vec3 origin = t.position(), up = t.up(), right = t.right(), forward = t.forward();
    while (owed_ >= 1.0f) {
        owed_ -= 1.0f;
        // At the cap the debt is still paid, so births missed while full are dropped instead of
        // bursting out later.
        if (static_cast<int>(particles_.size()) >= kMaxParticles) continue;
        const float a = random() * 2.0f - 1.0f, b = random() * 2.0f - 1.0f;
        const Vec3 v = (up + right * (a * spread) + forward * (b * spread)) * speed;
        // Births spread over the frame, so a burst does not leave in one clump.
        const float age = random() * dt;
        particles_.push_back({origin + v * age, v, age});
    }
}

void ParticleEmitter::reflect(TypeBuilder<ParticleEmitter>& t) {
    t.field("emitting", &ParticleEmitter::emitting)
        .field("emissionRate", &ParticleEmitter::emissionRate)
        .field("lifetime", &ParticleEmitter::lifetime)
        .field("speed", &ParticleEmitter::speed)
        .field("spread", &ParticleEmitter::spread)
        .field("lift", &ParticleEmitter::lift)
        .field("startSize", &ParticleEmitter::startSize)
        .field("endSize", &ParticleEmitter::endSize)
        .field("startColor", &ParticleEmitter::startColor)
        .field("endColor", &ParticleEmitter::endColor);
}

}  // namespace sw
