// The hook block on real physics: release onto the rope joint, the winch, stowing from a swing, the
// cases of repeated and crossed buttons, and the cables drawn after the moving hook.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/game/crane/HookRig.h"

namespace sw::test {
namespace {

using Motion = ConfigurableJointMotion;

int ropeJoints(const HookRig& rig) {
    return static_cast<int>(rig.hookObject.getComponents<ConfigurableJoint>().size());
}
int liftForces(const HookRig& rig) { return static_cast<int>(rig.hookObject.getComponents<ConstantForce>().size()); }

TEST(HookCrane, ReleasedHookFallsToItsRopeLimitAndSwings) {
    HookRig rig;
    rig.crane.limitHook = 1.5f;
    rig.releaseHookByKey();
    ASSERT_NE(rig.hookCrane.rope(), nullptr);
    const ConfigurableJoint& joint = *rig.hookCrane.rope();
    EXPECT_EQ(joint.xMotion(), Motion::Locked);
    EXPECT_EQ(joint.yMotion(), Motion::Limited);
    EXPECT_EQ(joint.zMotion(), Motion::Locked);
    EXPECT_EQ(joint.angularYMotion(), Motion::Locked);
    EXPECT_EQ(joint.angularXMotion(), Motion::Free);
    EXPECT_EQ(joint.connectedBody(), &rig.tip);
    EXPECT_EQ(joint.anchor(), HookCrane::kRopeAnchor);
    EXPECT_FALSE(rig.hookBody.isKinematic());
    EXPECT_FLOAT_EQ(rig.hookBody.drag(), 2.0f);
    ASSERT_NE(rig.hookCrane.lift(), nullptr);
    EXPECT_EQ(rig.hookCrane.lift()->force(), Vec3::zero());

    // Until the first winch step the new joint's limit (0) holds the hook where it was released.
    rig.run(0.3f);
    EXPECT_LT(distance(rig.ropePoint(), rig.ropeTop()), 0.02f);
    EXPECT_LT(distance(rig.ropeTop(), rig.tipObject.transform().position()), 1e-3f);

    rig.crane.halatindirac();
    rig.run(0.5f);
    rig.crane.halatindiracdur();
    EXPECT_NEAR(rig.crane.limitHook, 2.0f, 1e-4f);
    EXPECT_FLOAT_EQ(joint.linearLimit().limit, rig.crane.limitHook);
    EXPECT_EQ(rig.hookCrane.lift()->force(), HookCrane::kLiftForce);
    rig.run(2.0f);
    const Vec3 top = rig.ropeTop();
    EXPECT_NEAR(rig.ropePoint().y, top.y - 2.0f, 0.05f);
    EXPECT_NEAR(rig.ropePoint().x, top.x, 0.02f);
    EXPECT_NEAR(rig.ropePoint().z, top.z, 0.02f);

    // Pushed sideways it swings out within the rope and is pulled back under the tip.
    rig.hookBody.setVelocity({4.0f, 0.0f, 0.0f});
    float maxX = 0.0f;
    float maxStretch = 0.0f;
    for (int i = 0; i < 150; ++i) {
        rig.frame();
        maxX = std::max(maxX, rig.hookObject.transform().position().x - top.x);
        maxStretch = std::max(maxStretch, distance(rig.ropePoint(), top));
    }
    EXPECT_GT(maxX, 0.5f);
    EXPECT_LT(maxStretch, 2.05f);
    EXPECT_LT(std::fabs(rig.hookObject.transform().position().x - top.x), maxX * 0.5f);
}

// Keyed and latched pay-out both add speed × time, whatever the frame time; the joint gets each new limit.
TEST(HookCrane, PayingOutRaisesTheLimitBySpeedTimesTimeAtAnyFrameRate) {
    const float frameTimes[] = {1.0f / 60.0f, 1.0f / 30.0f, 0.02f, 0.05f, 0.1f};
    for (const bool keyed : {false, true}) {
        for (const float dt : frameTimes) {
            HookRig rig;
            rig.crane.speedHoock = 1.5f;
            rig.crane.limitHook = 0.5f;
            rig.releaseHookByKey();
            if (keyed) {
                rig.press(keys::hookMod);
                rig.press(keys::hookUp);
            } else {
                rig.crane.halatindirac();
            }
            rig.run(0.6f, dt);
            EXPECT_NEAR(rig.crane.limitHook, 0.5f + 1.5f * 0.6f, 1e-4f)
                << "dt " << dt << (keyed ? " keyed" : " latched");
            EXPECT_FLOAT_EQ(rig.hookCrane.rope()->linearLimit().limit, rig.crane.limitHook) << "dt " << dt;
        }
    }
}

// Steps of 0.2 from 0.5: 0.3, 0.1, -0.1, then nothing; the negative limit holds the hook at the rope's top.
TEST(HookCrane, HaulingInEndsJustBelowZeroAndStops) {
    for (const bool keyed : {false, true}) {
        HookRig rig;
        rig.crane.speedHoock = 10.0f;
        rig.crane.limitHook = 0.5f;
        rig.releaseHookByKey();
        if (keyed) {
            rig.press(keys::hookMod);
            rig.press(keys::hookDown);
        } else {
            rig.crane.halatkaldirac();
        }
        rig.frames(6);
        EXPECT_NEAR(rig.crane.limitHook, -0.1f, 1e-5f) << (keyed ? "keyed" : "latched");
        EXPECT_NEAR(rig.hookCrane.rope()->linearLimit().limit, -0.1f, 1e-5f);
        rig.run(1.0f);
        EXPECT_NEAR(rig.crane.limitHook, -0.1f, 1e-5f);
        EXPECT_LT(distance(rig.ropePoint(), rig.ropeTop()), 0.03f) << "the hook hangs at the top, not free";
    }
}

// From several moments of a swing, stowing puts the hook exactly on its rest point, kinematic, without
// joint or force; the mode switch sees it stowed; the rope limit is kept for the next release.
TEST(HookCrane, StowingSnapsTheHookToItsRestPointFromAnySwing) {
    HookRig rig;
    rig.hookRest.setRotation(Quat::euler({0.0f, 30.0f, 0.0f}));
    rig.hookObject.transform().setPositionAndRotation(rig.hookRest.position(), rig.hookRest.rotation());
    rig.crane.limitHook = 1.0f;
    for (const float swing : {0.1f, 0.45f, 0.9f}) {
        rig.releaseHookByKey();
        EXPECT_EQ(ropeJoints(rig), 1) << swing;
        EXPECT_EQ(liftForces(rig), 1) << swing;
        rig.crane.halatindirac();
        rig.frame();
        rig.crane.halatindiracdur();
        rig.hookBody.setVelocity({3.0f, 0.0f, -2.0f});
        rig.run(swing);
        EXPECT_FALSE(rig.power.checkOoOffCraneTruck) << "hanging locks the mode switch";
        ASSERT_GT(distance(rig.hookObject.transform().position(), rig.hookRest.position()), 0.05f) << swing;
        const float limit = rig.crane.limitHook;

        rig.press(keys::hookToggle);
        rig.frame();
        rig.release(keys::hookToggle);
        EXPECT_TRUE(rig.crane.onHook_Bool) << swing;
        EXPECT_TRUE(rig.hookBody.isKinematic());
        EXPECT_EQ(rig.hookObject.transform().position(), rig.hookRest.position()) << swing;
        EXPECT_NEAR(std::fabs(dot(rig.hookObject.transform().rotation(), rig.hookRest.rotation())), 1.0f, 1e-6f);
        EXPECT_FLOAT_EQ(rig.crane.limitHook, limit);
        rig.run(0.3f);
        EXPECT_TRUE(rig.power.checkOoOffCraneTruck) << "stowed unlocks the mode switch";
        EXPECT_LT(distance(rig.hookObject.transform().position(), rig.hookRest.position()), 1e-5f)
            << "held, not falling";
        EXPECT_EQ(ropeJoints(rig), 0);
        EXPECT_EQ(liftForces(rig), 0);
        EXPECT_FLOAT_EQ(rig.crane.limitHook, limit);
    }
}

// A second release adds nothing; a second stow is harmless; stow and release in one frame leave one joint.
TEST(HookCrane, RepeatedAndCrossedButtonsLeaveOneJointOrNone) {
    HookRig rig;
    rig.crane.limitHook = 1.0f;
    rig.frame();
    rig.crane.hokac();
    rig.crane.hokac();
    rig.frame();
    EXPECT_EQ(ropeJoints(rig), 1);
    EXPECT_EQ(liftForces(rig), 1);

    rig.crane.hokkapat();
    rig.crane.hokkapat();
    rig.frame();
    EXPECT_EQ(ropeJoints(rig), 0);
    EXPECT_EQ(liftForces(rig), 0);
    EXPECT_TRUE(rig.hookBody.isKinematic());

    // Stow and release again between two frames: the old joint leaves the simulation at once.
    ConstraintProbe& probe = rig.scene.createObject("Probe").addComponent<ConstraintProbe>();
    rig.crane.hokac();
    rig.frame();
    rig.crane.hokkapat();
    rig.crane.hokac();
    rig.crane.halatindirac();
    rig.frame();
    rig.crane.halatindiracdur();
    EXPECT_EQ(ropeJoints(rig), 1);
    EXPECT_EQ(probe.seen, 1) << "the stowed rope joint stepped beside the new one";
    rig.run(1.5f);
    EXPECT_NEAR(distance(rig.ropePoint(), rig.ropeTop()), rig.crane.limitHook, 0.05f);
}

// Stowed and released again before the next physics step, the hook starts from its rest point, not
// from where it hung.
TEST(HookCrane, StowAndReleaseInOneGapStartFromTheRestPoint) {
    HookRig rig;
    rig.crane.limitHook = 1.5f;
    rig.releaseAndPayOut(0.1f);
    rig.run(1.5f);
    ASSERT_LT(rig.hookObject.transform().position().y, rig.hookRest.position().y - 1.0f);
    rig.crane.hokkapat();
    rig.crane.hokac();
    rig.run(0.5f);
    EXPECT_LT(distance(rig.hookObject.transform().position(), rig.hookRest.position()), 0.02f);
    EXPECT_LT(distance(rig.ropeTop(), rig.tipObject.transform().position()), 1e-3f);
}

// The winch buttons while stowed change only the number; the rope takes it at the first winch step
// after the next release.
TEST(HookCrane, WinchWhileStowedSetsTheLimitForTheNextRelease) {
    HookRig rig;
    rig.crane.limitHook = 0.5f;
    rig.crane.halatindirac();
    rig.run(0.4f);
    rig.crane.halatindiracdur();
    EXPECT_NEAR(rig.crane.limitHook, 0.9f, 1e-4f);
    EXPECT_EQ(ropeJoints(rig), 0);
    EXPECT_TRUE(rig.hookBody.isKinematic());
    EXPECT_EQ(rig.hookObject.transform().position(), rig.hookRest.position());

    rig.releaseHookByKey();
    EXPECT_FLOAT_EQ(rig.hookCrane.rope()->linearLimit().limit, 0.0f);
    rig.crane.halatindirac();
    rig.frame();
    rig.crane.halatindiracdur();
    EXPECT_NEAR(rig.hookCrane.rope()->linearLimit().limit, 0.92f, 1e-4f);
}

// Without the boom-tip body there is nothing to hang from: the hook stays stowed and the log says why.
TEST(HookCrane, ReleaseWithoutTheBoomTipBodyKeepsTheHookStowed) {
    HookRig rig;
    rig.crane.arrowToHook = nullptr;
    rig.frame();
    rig.crane.hokac();
    rig.run(0.5f);
    EXPECT_EQ(ropeJoints(rig), 0);
    EXPECT_TRUE(rig.hookBody.isKinematic());
    EXPECT_EQ(rig.hookObject.transform().position(), rig.hookRest.position());
    EXPECT_TRUE(rig.log.contains("arrowToHook not set"));
}

// The hook toggle with nothing to hang from changes nothing: the hook is still stowed, so the keyed
// motions stay locked, the stowed cable stays shown and the next toggle tries the release again.
TEST(HookCrane, RefusedReleaseByKeyKeepsTheStowedFlags) {
    HookRig rig;
    rig.crane.arrowToHook = nullptr;
    rig.frame();
    rig.releaseHookByKey();
    rig.frame();
    EXPECT_TRUE(rig.hookBody.isKinematic());
    EXPECT_TRUE(rig.crane.onHook_Bool);
    EXPECT_FALSE(rig.field<bool>(rig.crane, "startArrow_Bool"));
    EXPECT_TRUE(rig.dopCable.activeSelf());

    rig.crane.arrowToHook = &rig.tip;
    rig.releaseHookByKey();
    EXPECT_FALSE(rig.hookBody.isKinematic());
    EXPECT_FALSE(rig.crane.onHook_Bool);
    EXPECT_TRUE(rig.field<bool>(rig.crane, "startArrow_Bool"));
    EXPECT_FALSE(rig.dopCable.activeSelf());
}

// Every frame each cable gets the current world positions of its two ends; cableHook2 is 0.017 wide.
TEST(HookCrane, CablesFollowTheSwingingHookEveryFrame) {
    HookRig rig;
    rig.crane.limitHook = 1.0f;
    for (LineRenderer* cable : rig.cables) cable->widthMultiplier = 0.5f;
    rig.releaseAndPayOut(0.1f);
    rig.hookBody.setVelocity({2.0f, 0.0f, 1.0f});
    Vec3 last = rig.hookPoints[1]->position();
    for (int f = 0; f < 20; ++f) {
        rig.frame();
        for (std::size_t i = 0; i < rig.cables.size(); ++i) {
            ASSERT_EQ(rig.cables[i]->positionCount(), 2);
            EXPECT_EQ(rig.cables[i]->getPosition(0), rig.tipPoints[i]->position()) << i;
            EXPECT_EQ(rig.cables[i]->getPosition(1), rig.hookPoints[i]->position()) << i;
        }
        EXPECT_GT(distance(rig.hookPoints[1]->position(), last), 1e-4f) << "the hook moved in frame " << f;
        last = rig.hookPoints[1]->position();
    }
    EXPECT_FLOAT_EQ(rig.cables[2]->widthMultiplier, 0.017f);
    EXPECT_FLOAT_EQ(rig.cables[1]->widthMultiplier, 0.5f);
}

}  // namespace
}  // namespace sw::test
