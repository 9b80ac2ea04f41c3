// Getting out of a machine and back in: only when it stands still and the clock runs, only
// within reach of the door, and climbing in puts back exactly what was on when the cab was left.
#include "game/onfoot/OnFootSwitch.h"

#include <gtest/gtest.h>

#include "engine/physics/Rigidbody.h"
#include "engine/ui/ButtonKey.h"
#include "game/onfoot/CabDoor.h"
#include "game/onfoot/DriverPanel.h"
#include "tests/game/onfoot/OnFootRig.h"

namespace sw::test {
namespace {

// Stands in for a drive controller: counts the frames it runs.
class Drive : public Component {
    SW_COMPONENT(Drive)
public:
    void Update() override { ++frames; }
    int frames = 0;
};

struct SwitchRig : OnFootRig {
    Object& machine = scene.createObject("Machine");
    Rigidbody& body = machine.addComponent<Rigidbody>();
    Drive& drive = machine.addComponent<Drive>();
    Drive& horn = machine.addComponent<Drive>();
    Camera& machineCamera = machine.createChild("Camera").addComponent<Camera>();
    CabDoor& door = machine.addComponent<CabDoor>();
    Object& hud = scene.createObject("Hud");
    ButtonKey& engineKey = hud.createChild("Engine").addComponent<ButtonKey>();
    OnFootSwitch& onFoot = scene.createObject("OnFoot").addComponent<OnFootSwitch>();

    explicit SwitchRig(bool startOnFoot = false) {
        onFoot.startOnFoot = startOnFoot;
        machine.transform().setPosition({0.0f, 1.0f, 0.0f});
        machine.addComponent<BoxCollider>().setSize({2.0f, 1.5f, 4.0f});
        body.setMass(2000.0f);
        Object& doorPoint = machine.createChild("Door");
        doorPoint.transform().setLocalPosition({-2.0f, -0.8f, 0.0f});
        door.door = &doorPoint.transform();
        door.body = &body;
        door.controls = {Ref<Component>(&drive), Ref<Component>(&horn)};
        hud.addComponent<Canvas>();
        hud.addComponent<DriverPanel>();
        onFoot.walker = &walkerObject;
        horn.setEnabled(false);  // off when the driver leaves: stays off after
        frames(30);              // the machine settles on the ground
    }
    [[nodiscard]] bool out() const { return !door.occupied() && walkerObject.activeSelf(); }
};

TEST(OnFootSwitch, GetsOutOfAStillMachineOnlyAndBackInAtItsDoor) {
    SwitchRig rig;
    EXPECT_FALSE(rig.walkerObject.activeSelf()) << "driving at the start";
    EXPECT_TRUE(rig.machineCamera.enabled());

    rig.body.setVelocity({0.0f, 0.0f, 3.0f});
    EXPECT_FALSE(rig.onFoot.getOut()) << "moving at 3 m/s";
    rig.body.setVelocity({});
    rig.world.time().setTimeScale(0.0f);
    EXPECT_FALSE(rig.onFoot.getOut()) << "a menu stops the clock";
    rig.world.time().setTimeScale(1.0f);
    rig.frames(5);

    EXPECT_TRUE(rig.onFoot.getOut());
    EXPECT_TRUE(rig.out());
    EXPECT_FALSE(rig.drive.enabled());
    EXPECT_FALSE(rig.machineCamera.enabled()) << "only the walker's eye stays on";
    EXPECT_TRUE(rig.eye.gameObject().getComponent<Camera>()->enabled());
    EXPECT_FALSE(rig.hud.getComponent<Canvas>()->enabled());
    EXPECT_FALSE(rig.engineKey.enabled()) << "the HUD's keys press nothing while out";
    EXPECT_LT(distance(rig.feet(), rig.door.doorPoint()), 0.3f);
    const int driven = rig.drive.frames;
    const Vec3 parked = rig.machine.transform().position();

    // Walk 6 m away: too far to climb in; the key does nothing.
    rig.world.input().keyEvent(KeyCode::A, true);
    rig.frames(240);
    rig.world.input().keyEvent(KeyCode::A, false);
    rig.frames(30);
    EXPECT_GT(distance(rig.feet(), rig.door.doorPoint()), rig.door.reach);
    rig.world.input().keyEvent(rig.onFoot.key, true);
    rig.frames(1);
    rig.world.input().keyEvent(rig.onFoot.key, false);
    EXPECT_TRUE(rig.out());
    EXPECT_EQ(rig.drive.frames, driven) << "nothing drove while nobody was in";
    EXPECT_LT(distance(rig.machine.transform().position(), parked), 1e-3f);

    // Back to the door, then in by the key.
    rig.world.input().keyEvent(KeyCode::D, true);
    rig.frames(240);
    rig.world.input().keyEvent(KeyCode::D, false);
    rig.frames(30);
    ASSERT_LE(distance(rig.feet(), rig.door.doorPoint()), rig.door.reach);
    rig.world.input().keyEvent(rig.onFoot.key, true);
    rig.frames(1);
    EXPECT_FALSE(rig.out());
    EXPECT_TRUE(rig.door.occupied());
    EXPECT_TRUE(rig.drive.enabled());
    EXPECT_FALSE(rig.horn.enabled()) << "what was off stays off";
    EXPECT_TRUE(rig.machineCamera.enabled());
    EXPECT_TRUE(rig.hud.getComponent<Canvas>()->enabled());
    EXPECT_TRUE(rig.engineKey.enabled());
    EXPECT_FALSE(rig.walkerObject.activeSelf());
}

TEST(OnFootSwitch, StartsOnFootWithEveryCabEmpty) {
    SwitchRig rig(true);
    EXPECT_FALSE(rig.door.occupied());
    EXPECT_FALSE(rig.drive.enabled());
    EXPECT_FALSE(rig.machineCamera.enabled());
    EXPECT_TRUE(rig.walkerObject.activeSelf());
    EXPECT_FALSE(rig.onFoot.getOut()) << "nobody to get out";
}

}  // namespace
}  // namespace sw::test
