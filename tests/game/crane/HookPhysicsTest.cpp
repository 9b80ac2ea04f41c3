// The crane controller's hook steps through HookPhysics, with a recording hook body.
#include <gtest/gtest.h>

#include "game/crane/HookCrane.h"
#include "game/crane/HookPhysics.h"
#include "tests/game/crane/CraneRig.h"

namespace sw::test {
namespace {

// Records what the crane controller asks of the hook's physics; its kinematic state follows release / stow.
class RecordingHookBody : public HookCrane {
    SW_COMPONENT(RecordingHookBody)
public:
    bool isKinematic() const override { return kinematic; }
    bool release(CraneController& crane) override {
        ++releases;
        releasedBy = &crane;
        kinematic = false;
        return true;
    }
    void stow(CraneController&) override {
        ++stows;
        kinematic = true;
    }
    void UpDownHook() override { limitsSeen.push_back(craneControllerScript->limitHook); }

    bool kinematic = true;
    int releases = 0;
    int stows = 0;
    CraneController* releasedBy = nullptr;
    std::vector<float> limitsSeen;
};

struct SeamRig : CraneRig {
    RecordingHookBody& body = hookObject.addComponent<RecordingHookBody>();
    SeamRig() {
        body.craneControllerScript = &crane;
        crane.hookCraneScript = &body;
        hookRest.setLocalPosition({0.0f, 1.5f, -4.0f});
        hookRest.setLocalEulerAngles({0.0f, 30.0f, 0.0f});
        textRot.text = textPos1.text = textPos2.text = "0";
    }
};

TEST(HookSeam, ToggleReleasesAndStowsThroughTheHookBody) {
    SeamRig rig;
    rig.frame();
    EXPECT_TRUE(rig.power.checkOoOffCraneTruck);
    rig.releaseHookByKey();
    EXPECT_EQ(rig.body.releases, 1);
    EXPECT_EQ(rig.body.releasedBy, &rig.crane);
    rig.frame();
    EXPECT_FALSE(rig.power.checkOoOffCraneTruck) << "the next frame publishes the dynamic hook";

    rig.hookObject.transform().setPosition({5.0f, -2.0f, 1.0f});
    rig.press(keys::hookToggle);
    rig.frame();
    EXPECT_EQ(rig.body.stows, 1);
    EXPECT_TRUE(rig.crane.onHook_Bool);
    EXPECT_EQ(rig.hookObject.transform().position(), rig.hookRest.position());
    EXPECT_NEAR(std::fabs(dot(rig.hookObject.transform().rotation(), rig.hookRest.rotation())), 1.0f, 1e-6f);
    rig.frame();
    EXPECT_TRUE(rig.power.checkOoOffCraneTruck);
}

// Each winch step, keyed or latched, updates the rope after changing the limit; a blocked haul-in does not.
TEST(HookSeam, WinchStepsUpdateTheRopeWithTheNewLimit) {
    SeamRig rig;
    rig.crane.speedHoock = 5.0f;  // 0.1 per frame
    rig.crane.limitHook = 0.15f;
    rig.releaseHookByKey();
    rig.crane.halatindirac();
    rig.frame();
    rig.crane.halatindiracdur();
    rig.press(keys::hookMod);
    rig.press(keys::hookDown);
    rig.frames(4);
    const std::vector<float> expected{0.25f, 0.15f, 0.05f, -0.05f};
    ASSERT_EQ(rig.body.limitsSeen.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(rig.body.limitsSeen[i], expected[i], 1e-5f) << i;
}

// The release and stow buttons act on the physics alone: the toggle's flags and the stowed cable stay.
TEST(HookSeam, ButtonsMoveThePhysicsOnly) {
    SeamRig rig;
    rig.frame();
    rig.crane.hokac();
    EXPECT_EQ(rig.body.releases, 1);
    EXPECT_TRUE(rig.crane.onHook_Bool);
    EXPECT_FALSE(rig.field<bool>(rig.crane, "startArrow_Bool"));
    EXPECT_TRUE(rig.dopCable.activeSelf());
    rig.crane.hokkapat();
    EXPECT_EQ(rig.body.stows, 1);
    EXPECT_EQ(rig.hookObject.transform().position(), rig.hookRest.position());
    EXPECT_TRUE(rig.crane.onHook_Bool);
}

// A hook block without a rigid body: the flags still switch, it counts as stowed (nothing moves it,
// so the mode switch stays unlocked) and stowing still snaps it to the rest point.
TEST(HookSeam, HookBlockWithoutABodyCountsAsStowed) {
    CraneRig rig;
    HookCrane& plain = rig.hookObject.addComponent<HookCrane>();
    rig.crane.hookCraneScript = &plain;
    rig.textRot.text = rig.textPos1.text = rig.textPos2.text = "0";
    rig.power.checkOoOffCraneTruck = false;
    rig.releaseHookByKey();
    EXPECT_FALSE(rig.crane.onHook_Bool);
    EXPECT_TRUE(rig.power.checkOoOffCraneTruck);
    EXPECT_EQ(plain.rope(), nullptr);
    rig.frame();
    rig.hookObject.transform().setPosition({3.0f, 3.0f, 3.0f});
    rig.press(keys::hookToggle);
    rig.frame();
    EXPECT_TRUE(rig.crane.onHook_Bool);
    EXPECT_EQ(rig.hookObject.transform().position(), rig.hookRest.position());
}

}  // namespace
}  // namespace sw::test
