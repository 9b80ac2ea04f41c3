// The cab's doors and windows: each key toggles its part's target about the part's up axis, with the
// door sound; the parts turn smoothly toward their targets and snap on long frames.
#include "game/bodywork/Cabin.h"

#include <gtest/gtest.h>

#include "tests/game/drive/VehicleRig.h"

namespace sw::test {
namespace {

struct CabinRig : VehicleRig {
    AudioClip door{"door", std::vector<float>(20000, 0.0f), 1000};
    Cabin& cabin;
    AudioSource& source;
    std::array<Transform*, 4> parts{};
    std::array<KeyCode, 4> keys{KeyCode::Alpha1, KeyCode::Alpha2, KeyCode::Alpha3, KeyCode::Alpha4};
    std::array<float, 4> angles{70.0f, -60.0f, 30.0f, 45.0f};
    Quat start = Quat::euler(0.0f, 90.0f, 0.0f);

    CabinRig() : cabin(scene.createObject("Cab").addComponent<Cabin>()), source(cabin.gameObject().addComponent<AudioSource>()) {
        world.time().setMaximumDeltaTime(1.0f);
        const std::array<Ref<Transform> Cabin::*, 4> part{&Cabin::Door_Left, &Cabin::Door_Right, &Cabin::Window_Left,
                                                          &Cabin::Window_Right};
        const std::array<KeyCode Cabin::*, 4> key{&Cabin::keyLeftDoor, &Cabin::keyRightDoor, &Cabin::keyLeftWindow,
                                                  &Cabin::keyRightWindow};
        const std::array<float Cabin::*, 4> angle{&Cabin::angelFB_LeftDoor, &Cabin::angelFB_RightDoor,
                                                  &Cabin::angelFB_LeftWindow, &Cabin::angelFB_RightWindow};
        for (std::size_t i = 0; i < 4; ++i) {
            parts[i] = &cabin.gameObject().createChild("Part" + std::to_string(i)).transform();
            parts[i]->setLocalRotation(start);
            cabin.*part[i] = parts[i];
            cabin.*key[i] = keys[i];
            cabin.*angle[i] = angles[i];
        }
        cabin.doorS = &door;
        frame();
    }
    // A press for one frame of dt, then the release in a frame of no time (which turns nothing).
    void tap(KeyCode k, float dt) {
        press(k);
        frame(dt);
        release(k);
        frame(0.0f);
    }
};

// Every part on its own key: a press swings it by its angle about its own up axis with the door
// sound at 0.7, the next press brings it back; a frame of a third of a second or more snaps.
TEST(Cabin, EachPartTogglesWithTheDoorSound) {
    for (std::size_t i = 0; i < 4; ++i) {
        CabinRig rig;
        rig.tap(rig.keys[i], 0.5f);
        const Quat open = rig.start * Quat::angleAxis(rig.angles[i], Vec3::up());
        EXPECT_LT(angleBetween(rig.parts[i]->localRotation(), open), 1e-3f) << i;
        for (std::size_t j = 0; j < 4; ++j) {
            if (j == i) continue;
            EXPECT_LT(angleBetween(rig.parts[j]->localRotation(), rig.start), 1e-3f) << i << " moved " << j;
        }
        ASSERT_EQ(rig.source.oneShots().size(), 1u) << i;
        EXPECT_EQ(rig.source.oneShots()[0].clip, &rig.door);
        EXPECT_FLOAT_EQ(rig.source.oneShots()[0].volume, 0.7f);
        rig.tap(rig.keys[i], 0.5f);
        EXPECT_LT(angleBetween(rig.parts[i]->localRotation(), rig.start), 1e-3f) << i;
        EXPECT_EQ(rig.source.oneShots().size(), 2u) << "every toggle plays the door sound, windows too";
    }
}

// The part trails its target at 3 × frame time; a second press while it moves turns it back from
// where it is.
TEST(Cabin, SmoothTurnAndQuickReturn) {
    CabinRig rig;
    rig.tap(rig.keys[0], 0.1f);
    const Quat open = rig.start * Quat::angleAxis(70.0f, Vec3::up());
    EXPECT_LT(angleBetween(rig.parts[0]->localRotation(), nlerp(rig.start, open, 0.3f)), 1e-3f);
    const Quat midway = rig.parts[0]->localRotation();
    rig.tap(rig.keys[0], 0.1f);
    EXPECT_LT(angleBetween(rig.parts[0]->localRotation(), nlerp(midway, rig.start, 0.3f)), 1e-3f);
    rig.frames(100, 0.05f);
    EXPECT_LT(angleBetween(rig.parts[0]->localRotation(), rig.start), 1e-2f);
}

}  // namespace
}  // namespace sw::test
