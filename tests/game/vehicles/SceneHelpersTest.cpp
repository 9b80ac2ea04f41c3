/*
 * Runs small scene components for a few frames and checks what each leaves behind: an angle, a
 * texture offset, a camera distance or an object's active state. Tests that need a world take it
 * from WorldFixture, except the last, which builds one world for each scene name because the name
 * decides the result. ShowSpeed() is static and reaches its needle through a shared registration,
 * so the order in which read-outs start matters there.
 */
#include <gtest/gtest.h>

#include "engine/render/ChaseCamera.h"
#include "engine/render/Material.h"
#include "engine/ui/Widgets.h"
#include "game/vehicles/MenuCamera.h"
#include "game/vehicles/Parallax.h"
#include "game/vehicles/Rotator.h"
#include "game/vehicles/UISpeedTractor.h"
#include "game/vehicles/kameraacisi.h"
#include "tests/engine/core/Recorder.h"

namespace sw::test {
namespace {

TEST(UISpeedTractor, NeedleAngleFollowsTheSpeed) {
    struct Case { float speed; float angle; };
    // The angle falls evenly from 117.7 at the low end to -83.3 at the high end, 201 degrees in
    // all, and is held at the ends. 14.5 is half of 29, so 117.7 - 100.5 = 17.2; 40 reads as 29
    // and -5 as 0.
    const Case cases[] = {{0.0f, 117.7f}, {14.5f, 17.2f}, {29.0f, -83.3f}, {40.0f, -83.3f}, {-5.0f, 117.7f}};
    for (const Case& c : cases) EXPECT_NEAR(UISpeedTractor::needleAngle(c.speed, 0, 29), c.angle, 1e-3f) << c.speed;
    EXPECT_NEAR(UISpeedTractor::needleAngle(3.0f, 5.0f, 5.0f), 117.7f, 1e-4f) << "an empty range reads as its low end";
}

TEST(UISpeedTractor, ShowSpeedTurnsTheLastStartedReadOut) {
    WorldFixture f;
    UISpeedTractor& first = f.scene.createObject("first").addComponent<UISpeedTractor>();
    // A frame after each creation makes the first read-out start before the second one exists, so
    // the second is the last to register.
    f.frames(1);
    UISpeedTractor& second = f.scene.createObject("second").addComponent<UISpeedTractor>();
    f.frames(1);
    UISpeedTractor::ShowSpeed(14.5f, 0, 29);
    EXPECT_NEAR(second.transform().eulerAngles().z, 17.2f, 1e-3f);
    EXPECT_NEAR(first.transform().eulerAngles().z, 0.0f, 1e-3f);

    second.gameObject().destroy();
    f.frames(1);
    UISpeedTractor::ShowSpeed(29.0f, 0, 29);  // the registered read-out is gone: nothing happens
    // The first read-out must not take over the registration, though it is the only one left.
    EXPECT_NEAR(first.transform().eulerAngles().z, 0.0f, 1e-3f);
}

TEST(SceneHelpers, RotatorTurnsAHundredDegreesPerSecondAboutLocalY) {
    WorldFixture f;
    Rotator& r = f.scene.createObject("prop").addComponent<Rotator>();
    r.dir = {0, 1, 0};
    // The first frame has zero length and adds no turning. The 30 that follow make 0.5 s, which at
    // 100 degrees per second is 50.
    f.frames(1, 0.0f);
    f.frames(30, 1.0f / 60.0f);
    EXPECT_NEAR(r.transform().localEulerAngles().y, 50.0f, 1e-2f);
}

TEST(SceneHelpers, ParallaxScrollsTheImageMaterialWithoutWrapping) {
    WorldFixture f;
    Material material("scroll");
    Object& o = f.scene.createObject("bg");
    o.addComponent<Image>().material = &material;
    Parallax& p = o.addComponent<Parallax>();
    p.start = 0.25f;
    f.frames(300, 0.01f);  // 3 s
    // The offset grows by 0.5 a second from the start value, to 1.75 after 3 s; wrapped into 0 to
    // 1 it would read 0.75.
    EXPECT_NEAR(material.mainTextureOffset.x, 0.25f + 1.5f, 1e-3f);
    EXPECT_EQ(material.mainTextureOffset.y, 0.0f);
}

TEST(SceneHelpers, KameraacisiWritesTheSliderDistanceToBothChaseCameras) {
    WorldFixture f;
    ChaseCamera& truck = f.scene.createObject("truckCam").addComponent<ChaseCamera>();
    ChaseCamera& crane = f.scene.createObject("craneCam").addComponent<ChaseCamera>();
    // Both begin away from 8, so the value read below must have been written by the component.
    truck.distance = crane.distance = 3.0f;
    kameraacisi& k = f.scene.createObject("slider").addComponent<kameraacisi>();
    k.kamerakamyon = &truck;
    k.kameravinc = &crane;
    f.frames(1);
    EXPECT_FLOAT_EQ(truck.distance, 8.0f) << "8 until the slider first moves";
    // Despite its name, setvolume() takes the distance; both cameras have it after the next frame.
    k.setvolume(12.5f);
    f.frames(1);
    EXPECT_FLOAT_EQ(truck.distance, 12.5f);
    EXPECT_FLOAT_EQ(crane.distance, 12.5f);
}

TEST(SceneHelpers, MenuCameraHidesItselfOnlyInGarageScenes) {
    Log log;
    log.setEcho(false);
    for (const char* name : {"Garage2", "giris"}) {
        World world(log);
        Scene& scene = world.createScene(name);
        Object& cam = scene.createObject("cam");
        cam.addComponent<MenuCamera>();
        world.frame(0.02f);
        EXPECT_EQ(cam.activeSelf(), std::string(name) != "Garage2") << name;
    }
}

}  // namespace
}  // namespace sw::test
