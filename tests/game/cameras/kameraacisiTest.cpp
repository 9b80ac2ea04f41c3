/*
 * Checks that one slider component sets the distance of two chase cameras it points to: a starting
 * value applies before setvolume is called, and after a call both cameras hold the new value once
 * a frame has run.
 */
#include <gtest/gtest.h>

#include "engine/render/ChaseCamera.h"
#include "game/cameras/kameraacisi.h"
#include "tests/engine/core/Recorder.h"

namespace sw::test {
namespace {

TEST(kameraacisi, WritesTheSliderDistanceToBothChaseCameras) {
    WorldFixture f;
    ChaseCamera& truck = f.scene.createObject("truckCam").addComponent<ChaseCamera>();
    ChaseCamera& crane = f.scene.createObject("craneCam").addComponent<ChaseCamera>();
    // Starting at 3 proves that the 8 below was written by the component.
    truck.distance = crane.distance = 3.0f;
    kameraacisi& k = f.scene.createObject("slider").addComponent<kameraacisi>();
    k.kamerakamyon = &truck;
    k.kameravinc = &crane;
    f.frames(1);
    EXPECT_FLOAT_EQ(truck.distance, 8.0f) << "8 until the slider first moves";
    k.setvolume(12.5f);
    f.frames(1);
    EXPECT_FLOAT_EQ(truck.distance, 12.5f);
    EXPECT_FLOAT_EQ(crane.distance, 12.5f);
}

}  // namespace
}  // namespace sw::test
