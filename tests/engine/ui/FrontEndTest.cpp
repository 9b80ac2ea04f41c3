/*
 * Builds a world with its front end and no window, then checks that each service looked up from
 * the world is the front end's own member. It then drives a button with a pointer press and
 * release, a frame after each, to show that input reaches the UI this way.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/render/Material.h"
#include "engine/ui/FrontEnd.h"
#include "engine/ui/Widgets.h"

namespace sw {
namespace {

TEST(FrontEnd, RegistersTheServicesAHeadlessRunNeeds) {
    Log log;
    log.setEcho(false);
    World world(log);
    FrontEnd fe(world);
    EXPECT_EQ(world.service<ResourceLibrary>(), &fe.resources);
    EXPECT_EQ(world.service<UiSystem>(), &fe.ui);
    EXPECT_EQ(world.service<AudioSystem>(), &fe.audio);
    EXPECT_EQ(world.service<GraphicsSettings>(), &fe.graphics);
    ASSERT_NE(fe.graphics.skybox(), nullptr);
    EXPECT_EQ(fe.graphics.skybox()->name(), "skyDay");

    // Pointer events reach buttons with no window at all.
    Scene& scene = world.createScene("menu");
    Object& canvas = scene.createObject("Canvas");
    canvas.addComponent<Canvas>();
    Object& o = scene.createObject("Play", &canvas);
    o.addComponent<RectTransform>();
    o.addComponent<Image>();
    auto& button = o.addComponent<Button>();
    int clicks = 0;
    button.onClick.push_back([&] { ++clicks; });
    world.frame(0.02f);
    world.input().pointerEvent(0, {640, 360}, true);
    world.frame(0.02f);
    world.input().pointerEvent(0, {640, 360}, false);
    world.frame(0.02f);
    EXPECT_EQ(clicks, 1);
    // The front end is declared after the world and so is destroyed first; unloading here removes
    // the scene's objects while its services still exist.
    world.unloadAllScenes();
}

}  // namespace
}  // namespace sw
