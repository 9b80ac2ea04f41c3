// The trailer covers: one key turns all three targets together, silently, about their own hinge axes.
#include "game/bodywork/Trailer2.h"

#include <gtest/gtest.h>

#include "tests/game/drive/VehicleRig.h"

namespace sw::test {
namespace {

// Follows the covers through one full opening and one gradual closing. Each frame blends a cover
// towards its target by 0.3 × 10 × frame time, and a blend of 1 or more lands on the target.
TEST(Trailer2, CoversToggleTogetherAndSnapOnLongFrames) {
    VehicleRig rig;
    // Raises the frame time limit, so the 0.4 s frame below is not cut short.
    rig.world.time().setMaximumDeltaTime(1.0f);
    Trailer2& covers = rig.scene.createObject("Trailer2").addComponent<Trailer2>();
    AudioSource& source = covers.gameObject().addComponent<AudioSource>();
    covers.keyControllerScript = &rig.keyMap;
    std::array<Transform*, 3> parts{};
    for (std::size_t i = 0; i < 3; ++i) parts[i] = &covers.gameObject().createChild("Cover").transform();
    covers.cover0 = parts[0];
    covers.cover1 = parts[1];
    covers.cover2 = parts[2];
    covers.angelFB_coverLeft = 80.0f;
    covers.angelFB_coverRight = 80.0f;
    covers.angelFB_coverBack = 90.0f;
    // Starts the back cover turned, which proves that its target is built on its own start
    // rotation.
    parts[2]->setLocalRotation(Quat::euler(0.0f, 180.0f, 0.0f));
    const Quat backStart = parts[2]->localRotation();
    rig.frame();

    rig.press(vehicleKeys::openTrailer);
    rig.frame(0.4f);  // 0.3 × 10 × 0.4 > 1: the covers snap
    rig.release(vehicleKeys::openTrailer);
    // Delivers the release without letting time pass, so nothing turns.
    rig.frame(0.0f);
    EXPECT_LT(angleBetween(parts[0]->localRotation(), Quat::angleAxis(-80.0f, Vec3::forward())), 1e-3f);
    EXPECT_LT(angleBetween(parts[1]->localRotation(), Quat::angleAxis(80.0f, Vec3::forward())), 1e-3f);
    EXPECT_LT(angleBetween(parts[2]->localRotation(), backStart * Quat::angleAxis(-90.0f, Vec3::left())), 1e-3f);
    EXPECT_TRUE(source.oneShots().empty()) << "the covers move silently";

    rig.press(vehicleKeys::openTrailer);
    // 0.3 × 10 × 0.1 = 0.3, so the left cover is still roughly 56 of its 80 degrees open.
    rig.frame(0.1f);
    rig.release(vehicleKeys::openTrailer);
    EXPECT_GT(angleBetween(parts[0]->localRotation(), Quat::identity()), 1.0f) << "a short frame only blends";
    // Each frame closes 0.15 of the remaining angle; after 60 frames less than a ten-thousandth is
    // left.
    rig.frames(60, 0.05f);
    for (std::size_t i = 0; i < 2; ++i) EXPECT_LT(angleBetween(parts[i]->localRotation(), Quat::identity()), 1e-2f);
    EXPECT_LT(angleBetween(parts[2]->localRotation(), backStart), 1e-2f);
}

}  // namespace
}  // namespace sw::test
