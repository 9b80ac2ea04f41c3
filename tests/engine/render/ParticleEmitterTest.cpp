/*
 * Steps a world in fixed time slices and counts the particles its emitters hold, then gathers them
 * for drawing under a limit. The expected counts follow from rate, lifetime and time run, with
 * some slack for births that fall on a step's edge.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/render/GraphicsSettings.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/RenderFrame.h"

namespace sw {
namespace {

class Particles : public ::testing::Test {
protected:
    // Members are built in the order they are declared, so log and world must stand above scene:
    // each is used to make the next.
    Particles() : world(log), scene(world.createScene("particles")) { log.setEcho(false); }
    ParticleEmitter& emitter(Vec3 at) {
        Object& o = scene.createObject("Exhaust");
        o.transform().setPosition(at);
        return o.addComponent<ParticleEmitter>();
    }
    void run(float seconds) {
        // The small margin stops rounding in the summed t from adding a step: 0.5 s is meant to be
        // 10 steps of 0.05 s.
        for (float t = 0.0f; t < seconds - 1e-4f; t += 0.05f) world.frame(0.05f);
    }
    Log log;
    World world;
    Scene& scene;
};

TEST_F(Particles, AreBornAtTheRateRiseFromTheEmitterAndDieOfAge) {
    ParticleEmitter& e = emitter({1, 2, 3});
    e.emissionRate = 20.0f;
    e.lifetime = 1.0f;
    run(0.5f);
    // 20 a second for 0.5 s makes 10; later, births and deaths balance at 20 x 1 s = 20.
    EXPECT_NEAR(static_cast<double>(e.particles().size()), 10.0, 1.0);
    for (const auto& p : e.particles()) EXPECT_GE(p.position.y, 2.0f) << "they rise along the object's up axis";
    EXPECT_GT(e.particles().front().position.y, 2.3f);
    run(2.0f);
    EXPECT_NEAR(static_cast<double>(e.particles().size()), 20.0, 1.5) << "a lifetime's worth stays alive";
    for (const auto& p : e.particles()) EXPECT_LT(p.age, 1.0f);
    EXPECT_NEAR(e.sizeAt(0.5f), (e.startSize + e.endSize) * 0.5f, 1e-5f);
    EXPECT_NEAR(e.colorAt(1.0f).a, e.endColor.a, 1e-5f);

    e.emitting = false;
    // Longer than the lifetime of 1 s, so even the last one born has died.
    run(1.1f);
    EXPECT_TRUE(e.particles().empty());
}

TEST_F(Particles, EachEmitterAndTheFrameAreCapped) {
    ParticleEmitter& a = emitter({0, 0, 0});
    // Asks for about 5000 births in 0.5 s, none of which age out within their 5 s, so only the cap
    // limits the count.
    a.emissionRate = 10000.0f;
    a.lifetime = 5.0f;
    ParticleEmitter& b = emitter({5, 0, 0});
    b.emissionRate = 10.0f;
    run(0.5f);
    EXPECT_EQ(static_cast<int>(a.particles().size()), ParticleEmitter::kMaxParticles);
    std::vector<ParticleData> drawn;
    gatherParticles(world, 100, drawn);
    EXPECT_EQ(drawn.size(), 100u);
    gatherParticles(world, 0, drawn);
    EXPECT_TRUE(drawn.empty());
    b.gameObject().setActive(false);
    gatherParticles(world, 100000, drawn);
    EXPECT_EQ(static_cast<int>(drawn.size()), ParticleEmitter::kMaxParticles) << "an inactive emitter draws nothing";
    for (const QualityPreset& p : GraphicsSettings::kPresets) EXPECT_GT(p.maxParticles, 0) << p.name;
}

}  // namespace
}  // namespace sw
