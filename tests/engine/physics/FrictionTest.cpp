// Per-collider friction: a contact's friction is the product of both sides' values, taken from the
// touching child of a compound body.
#include <cmath>
#include <cctype>
#include <limits>
#include <string>

#include "engine/physics/BoxCollider.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace sw::test {
namespace {

constexpr float kSlopeDeg = 20.0f;  // tan 20° ≈ 0.36: holds at friction 0.5, slides at 0.25

// A case holds when slope × block exceeds tan 20°, and slides below it; other must never change
// the outcome.
struct FrictionCase {
    const char* name;
    float slope;          // the ramp's collider
    float block;          // the collider that rests on the ramp
    float other;          // a second collider of the block, 1 m above it (touches nothing)
    bool holds;
};

class FrictionTest : public PhysicsTest, public ::testing::WithParamInterface<FrictionCase> {};

// Builds the ramp and a two-collider block for one case, lets the block settle, then measures how
// far it moves in the next 3 s.
TEST_P(FrictionTest, BlockOnARampHoldsOrSlidesByTheProductOfFrictions) {
    const FrictionCase& c = GetParam();
    Object& ramp = scene.createObject("Ramp");
    ramp.transform().setRotation(Quat::euler({0.0f, 0.0f, kSlopeDeg}));
    auto& rampBox = ramp.addComponent<BoxCollider>();
    rampBox.setSize({40.0f, 1.0f, 40.0f});
    rampBox.setFriction(c.slope);

    const Vec3 up = ramp.transform().up();
    Object& block = scene.createObject("Block");
    // The ramp is 1 m thick about the origin, so its top lies 0.5 m along up. The 1 m bottom box
    // is centred 1 m along up, so its lower face is at 1.0 − 0.5 = 0.5 m, just touching.
    block.transform().setPositionAndRotation(up * 1.0f, ramp.transform().rotation());
    auto& rb = block.addComponent<Rigidbody>();
    rb.setMass(50.0f);
    Object& bottom = scene.createObject("Bottom", &block);
    auto& bottomBox = bottom.addComponent<BoxCollider>();
    bottomBox.setSize({1.0f, 1.0f, 1.0f});
    bottomBox.setFriction(c.block);
    Object& top = scene.createObject("Top", &block);
    top.transform().setLocalPosition({0.0f, 1.0f, 0.0f});
    auto& topBox = top.addComponent<BoxCollider>();
    topBox.setSize({0.5f, 0.5f, 0.5f});
    topBox.setFriction(c.other);

    run(0.5f);
    // Taken after 25 frames, so that settling onto the ramp doesn't count as sliding.
    const Vec3 settled = block.transform().position();
    run(3.0f);
    const float slid = (block.transform().position() - settled).length();
    if (c.holds) {
        EXPECT_LT(slid, 0.02f) << c.name;
    } else {
        EXPECT_GT(slid, 1.0f) << c.name;
    }
}

// The products are 0.25, 0.5, 0.5, 0.25 and 0.1. The first case rules out an average or a minimum,
// which would give 0.5 and hold; in the fourth, the upper child's 2.0 would give 1.0 and hold.
INSTANTIATE_TEST_SUITE_P(Cases, FrictionTest,
                         ::testing::Values(FrictionCase{"defaults slide", 0.5f, 0.5f, 0.5f, false},
                                           FrictionCase{"grippy block holds", 0.5f, 1.0f, 0.5f, true},
                                           FrictionCase{"grippy ramp holds", 1.0f, 0.5f, 0.5f, true},
                                           FrictionCase{"only the child off the ramp grips", 0.5f, 0.5f, 2.0f, false},
                                           FrictionCase{"ice slides even on rubber", 2.0f, 0.05f, 0.5f, false}),
                         [](const auto& test) {
                             // GoogleTest needs unique names of letters, digits and underscores:
                             // "defaults slide" becomes defaults_slide.
                             std::string n = test.param.name;
                             for (char& ch : n)
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return n;
                         });

// A valid value goes in first, so the one read at the end covers all three bad calls: storing or
// clamping any of them would replace 0.8.
TEST_F(PhysicsTest, FrictionIgnoresNegativeAndNonFiniteValues) {
    Object& o = scene.createObject("Box");
    auto& box = o.addComponent<BoxCollider>();
    box.setFriction(0.8f);
    box.setFriction(-1.0f);
    box.setFriction(std::nanf(""));
    box.setFriction(std::numeric_limits<float>::infinity());
    EXPECT_FLOAT_EQ(box.friction(), 0.8f);
}

}  // namespace
}  // namespace sw::test
