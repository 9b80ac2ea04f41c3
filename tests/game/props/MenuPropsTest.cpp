/*
 * Runs small scene components through frames of a world and checks what each leaves behind: a
 * turned transform, a shifted texture offset or an object switched off.
 */
#include <gtest/gtest.h>

#include "engine/render/Material.h"
#include "engine/ui/Widgets.h"
#include "game/props/MenuCamera.h"
#include "game/props/Parallax.h"
#include "game/props/Rotator.h"
#include "tests/engine/core/Recorder.h"

namespace sw::test {
namespace {

TEST(MenuProps, RotatorTurnsAHundredDegreesPerSecondAboutLocalY) {
    WorldFixture f;
    Rotator& r = f.scene.createObject("prop").addComponent<Rotator>();
    r.dir = {0, 1, 0};
    f.frames(1, 0.0f);
    // Thirty frames of 1/60 s make 0.5 s, which at 100 degrees a second is 50 degrees; the frame
    // of zero length before them adds no turn.
    f.frames(30, 1.0f / 60.0f);
    EXPECT_NEAR(r.transform().localEulerAngles().y, 50.0f, 1e-2f);
}

TEST(MenuProps, ParallaxScrollsTheImageMaterialWithoutWrapping) {
    WorldFixture f;
    Material material("scroll");
    Object& o = f.scene.createObject("bg");
    o.addComponent<Image>().material = &material;
    Parallax& p = o.addComponent<Parallax>();
    p.start = 0.25f;
    f.frames(300, 0.01f);  // 3 s
    // The offset grows by 0.5 a second, so 3 s add 1.5 to the start value; a wrapped offset would
    // read 0.75, not 1.75.
    EXPECT_NEAR(material.mainTextureOffset.x, 0.25f + 1.5f, 1e-3f);
    EXPECT_EQ(material.mainTextureOffset.y, 0.0f);
}

TEST(MenuProps, MenuCameraHidesItselfOnlyInGarageScenes) {
    Log log;
    log.setEcho(false);
    for (const char* name : {"Garage2", "giris"}) {
        // Each scene name gets a world of its own, so the first case leaves nothing behind for the
        // second.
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
