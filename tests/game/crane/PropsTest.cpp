// Cargo slinging on real physics: the hook block of HookRig hangs over 1 m crates standing on the
// ground below the boom tip; each crate has a trigger volume from its top to 1 m above it.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <deque>

#include "engine/physics/FixedJoint.h"
#include "engine/render/Material.h"
#include "game/crane/Props.h"
#include "tests/game/crane/HookRig.h"

namespace sw::test {
namespace {

constexpr KeyCode kCaptureKey = KeyCode::C;
// Rope limits that put the hook inside (0.5: hook from 1.68 to 2.08 m) and above (0: from 2.18 m)
// the crates' trigger volumes (1 to 2 m).
constexpr float kInReach = 0.5f;

struct Crate {
    Object* object = nullptr;
    Rigidbody* body = nullptr;
    Props* props = nullptr;
    Image* icon = nullptr;
    Object* button = nullptr;
    Object* slings = nullptr;
};

struct SlingRig : HookRig {
    Material slingMaterial{"sling"};
    std::deque<Crate> crates;  // references stay valid as crates are added

    SlingRig() { keyMap.cargoCapture = kCaptureKey; }

    // A 1 m, 500 kg crate standing on the ground at (x, 0.5, z), with its prompt icon and sling button.
    Crate& addCrate(float x, float z = kReach) {
        const std::string name = "Crate" + std::to_string(crates.size());
        Object& o = scene.createObject(name);
        o.setTag("kaya");
        o.transform().setPosition({x, 0.5f, z});
        o.addComponent<BoxCollider>();
        Rigidbody& rb = o.addComponent<Rigidbody>();
        rb.setMass(500.0f);
        Object& reach = o.createChild("Reach");
        auto& trigger = reach.addComponent<BoxCollider>();
        trigger.setTrigger(true);
        trigger.setCenter({0.0f, 1.0f, 0.0f});
        trigger.setSize({1.4f, 1.0f, 1.4f});
        Props& p = o.addComponent<Props>();
        p.keyControllerScript = &keyMap;
        p.hookCraneR = &hookBody;
        Object& slings = o.createChild("Slings");
        p.pointHook = &slings;
        Transform& apex = o.createChild("Apex").transform();
        apex.setLocalPosition({0.0f, 1.2f, 0.0f});
        p.pointHookCargo = &apex;
        Ref<Transform>* corners[4] = {&p.pointCargo1, &p.pointCargo2, &p.pointCargo3, &p.pointCargo4};
        for (int i = 0; i < 4; ++i) {
            Transform& c = o.createChild("Lift" + std::to_string(i)).transform();
            c.setLocalPosition({i % 2 ? 0.45f : -0.45f, 0.5f, i / 2 ? 0.45f : -0.45f});
            *corners[i] = &c;
        }
        p.matLineRen = &slingMaterial;
        Image& icon = panel.gameObject().createChild(name + "Prompt").addComponent<Image>();
        icon.setEnabled(false);
        Object& button = panel.gameObject().createChild(name + "Sling");
        button.setActive(false);
        p.imageHook = &icon;
        p.butonac = &button;
        crates.push_back({&o, &rb, &p, &icon, &button, &slings});
        return crates.back();
    }

    // Hangs the hook at a rope limit and lets it settle.
    void hangAt(float limit) {
        crane.limitHook = limit;
        releaseAndPayOut(0.02f);
        crane.limitHook = limit;
        crane.halatindirac();
        frame();
        crane.halatindiracdur();
        run(1.0f);
    }
    // Sets the rope limit with one winch step (the latch, run for one frame at speed 0).
    void setRope(float limit, float seconds = 1.0f) {
        const float speed = crane.speedHoock;
        crane.speedHoock = 0.0f;
        crane.limitHook = limit;
        crane.halatindirac();
        frame();
        crane.halatindiracdur();
        crane.speedHoock = speed;
        run(seconds);
    }
    void tapCapture() {
        press(kCaptureKey);
        frame();
        release(kCaptureKey);
        frame();
    }
    bool onKey(const Crate& c) { return field<bool>(*c.props, "onKey"); }
    bool slung(const Crate& c) { return !c.props->cargoCapture_Bool && c.props->sling() != nullptr; }
    bool promptShown(const Crate& c) { return c.icon->enabled() && c.button->activeSelf(); }
    bool promptHidden(const Crate& c) { return !c.icon->enabled() && !c.button->activeSelf(); }
};

// The key acts only while the hook is in the trigger volume; the prompt follows the hook in and out,
// hides on slinging and stays hidden after a release until the hook comes in again.
TEST(Props, KeyActsOnlyInReachAndThePromptFollowsTheHook) {
    SlingRig rig;
    Crate& crate = rig.addCrate(0.0f);
    rig.hangAt(0.0f);
    EXPECT_FALSE(rig.onKey(crate));
    rig.tapCapture();
    EXPECT_TRUE(crate.props->cargoCapture_Bool) << "out of reach, the key does not sling";
    EXPECT_EQ(crate.object->getComponent<FixedJoint>(), nullptr);

    rig.setRope(kInReach);
    EXPECT_TRUE(rig.onKey(crate));
    EXPECT_TRUE(rig.promptShown(crate));
    rig.tapCapture();
    EXPECT_TRUE(rig.slung(crate));
    EXPECT_TRUE(rig.promptHidden(crate));
    rig.tapCapture();
    EXPECT_FALSE(rig.slung(crate));
    EXPECT_TRUE(crate.props->cargoCapture_Bool);
    rig.run(0.5f);
    EXPECT_TRUE(rig.promptHidden(crate)) << "still in reach, but the prompt only returns on entering";

    rig.setRope(0.0f);
    EXPECT_FALSE(rig.onKey(crate));
    EXPECT_TRUE(rig.promptHidden(crate));
    // Slung by its button out of reach, the key cannot release it.
    crate.props->bagla();
    rig.frame();
    rig.tapCapture();
    EXPECT_TRUE(rig.slung(crate));
    crate.props->kes();

    rig.setRope(kInReach);
    EXPECT_TRUE(rig.promptShown(crate));
}

// A slung crate follows the hook up with the winch and round with the slew; released, it falls.
TEST(Props, SlungCargoFollowsTheHookThroughAWinchAndASlewAndFallsWhenReleased) {
    SlingRig rig;
    Crate& crate = rig.addCrate(0.0f);
    rig.hangAt(kInReach);
    rig.tapCapture();
    ASSERT_TRUE(rig.slung(crate));
    rig.frame();
    const Transform& hook = rig.hookObject.transform();
    const Vec3 offset = hook.inverseTransformPoint(crate.object->transform().position());
    const float startY = crate.object->transform().position().y;

    rig.crane.halatkaldirac();  // haul in 0.5 m at 1 m/s
    rig.run(0.5f);
    rig.crane.halatkaldiracdur();
    rig.run(1.0f);
    EXPECT_NEAR(crate.object->transform().position().y, startY + 0.5f, 0.06f);

    rig.crane.speedRotationCrane = 10.0f;
    rig.crane.kabinsagac();  // slew 30 degrees
    rig.run(3.0f);
    rig.crane.kabinsagacdur();
    float worstOffset = 0.0f;
    float worstReach = 0.0f;  // horizontal distance of the crate from the slewed tip
    for (int i = 0; i < 100; ++i) {
        rig.frame();
        const Vec3 onHook = hook.inverseTransformPoint(crate.object->transform().position());
        worstOffset = std::max(worstOffset, distance(onHook, offset));
        const Vec3 q = crate.object->transform().position();
        const Vec3 t = rig.tipObject.transform().position();
        worstReach = std::max(worstReach, std::hypot(q.x - t.x, q.z - t.z));
    }
    EXPECT_LT(worstOffset, 0.05f) << "the crate keeps its place on the hook";
    EXPECT_GT(rig.tipObject.transform().position().x, 2.9f) << "the tip slewed 30 degrees, 3 m across";
    EXPECT_LT(worstReach, 0.35f) << "the crate hangs under the slewed tip";

    rig.tapCapture();
    EXPECT_FALSE(rig.slung(crate));
    rig.run(1.0f);
    EXPECT_NEAR(crate.object->transform().position().y, 0.5f, 0.05f) << "released, it fell to the ground";
    EXPECT_GT(distance(hook.inverseTransformPoint(crate.object->transform().position()), offset), 0.3f);
}

TEST(Props, OnePressSlingsEveryCargoInReach) {
    SlingRig rig;
    Crate& left = rig.addCrate(-0.6f);
    Crate& right = rig.addCrate(0.6f);
    Crate& far = rig.addCrate(3.0f);
    rig.hangAt(kInReach);
    ASSERT_TRUE(rig.onKey(left));
    ASSERT_TRUE(rig.onKey(right));
    rig.tapCapture();
    EXPECT_TRUE(rig.slung(left));
    EXPECT_TRUE(rig.slung(right));
    EXPECT_FALSE(rig.slung(far));
    rig.setRope(0.0f);
    EXPECT_GT(left.object->transform().position().y, 0.9f);
    EXPECT_GT(right.object->transform().position().y, 0.9f);
    EXPECT_NEAR(far.object->transform().position().y, 0.5f, 0.01f);
}

// The slings are one 8-point line from the hook-side point to each lifting point and back, redrawn
// from the current positions every frame while slung, and gone after the release.
TEST(Props, SlingsAreRedrawnFromTheCurrentPositionsEveryFrame) {
    SlingRig rig;
    Crate& crate = rig.addCrate(0.0f);
    rig.hangAt(kInReach);
    rig.tapCapture();
    rig.crane.kabinsagac();
    const Props& p = *crate.props;
    Vec3 last = p.pointCargo1->position();
    for (int f = 0; f < 15; ++f) {
        rig.frame();
        const LineRenderer* line = crate.slings->getComponent<LineRenderer>();
        ASSERT_NE(line, nullptr);
        ASSERT_EQ(line->positionCount(), 8);
        const Transform* ends[4] = {p.pointCargo1.get(), p.pointCargo2.get(), p.pointCargo3.get(), p.pointCargo4.get()};
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(line->getPosition(2 * i), p.pointHookCargo->position()) << f;
            EXPECT_EQ(line->getPosition(2 * i + 1), ends[i]->position()) << f << " " << i;
        }
        EXPECT_FLOAT_EQ(line->startWidth, 0.015f);
        EXPECT_FLOAT_EQ(line->endWidth, 0.015f);
        EXPECT_EQ(line->material, &rig.slingMaterial);
        if (f > 0) {
            EXPECT_GT(distance(p.pointCargo1->position(), last), 1e-4f) << "the crate moved in frame " << f;
        }
        last = p.pointCargo1->position();
    }
    rig.crane.kabinsagacdur();
    rig.tapCapture();
    rig.frame();
    EXPECT_EQ(crate.slings->getComponent<LineRenderer>(), nullptr);
}

// Slinging twice keeps one joint, releasing a free crate changes nothing, a release and a new sling
// between two frames never hold the crate twice, and with no hook body there is nothing to sling to.
TEST(Props, RepeatedSlingAndReleaseKeepOneJointOrNone) {
    SlingRig rig;
    Crate& crate = rig.addCrate(0.0f);
    rig.hangAt(kInReach);
    crate.props->kes();
    rig.frame();
    EXPECT_TRUE(crate.props->cargoCapture_Bool);
    EXPECT_EQ(crate.object->getComponents<FixedJoint>().size(), 0u);

    crate.props->bagla();
    crate.props->bagla();
    rig.frame();
    EXPECT_EQ(crate.object->getComponents<FixedJoint>().size(), 1u);
    EXPECT_TRUE(rig.slung(crate));

    ConstraintProbe& probe = rig.scene.createObject("Probe").addComponent<ConstraintProbe>();
    rig.frame();
    const int ropeAndSling = probe.seen;
    crate.props->kes();
    crate.props->bagla();
    rig.frame();
    EXPECT_EQ(probe.seen, ropeAndSling) << "the released sling stepped beside the new one";
    rig.frame();
    EXPECT_EQ(crate.object->getComponents<FixedJoint>().size(), 1u);

    Crate& loose = rig.addCrate(3.0f);
    loose.props->hookCraneR = nullptr;
    loose.props->bagla();
    rig.frame();
    EXPECT_TRUE(loose.props->cargoCapture_Bool);
    EXPECT_EQ(loose.object->getComponent<FixedJoint>(), nullptr);
}

}  // namespace
}  // namespace sw::test
