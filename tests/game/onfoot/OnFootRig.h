// A world with a ground, a walker (capsule, controller, eye camera) and an on-screen canvas with
// the move stick at the bottom left and the look stick at the bottom right, for the on-foot tests.
#pragma once

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/Widgets.h"
#include "game/onfoot/OnFootController.h"
#include "game/onfoot/TouchJoystick.h"

namespace sw::test {

// Members are initialised in declaration order, so the log and world exist before the scene, and
// the canvas before the sticks that are built on it. The references bind to objects made in the
// scene and hold only while it is loaded.
struct OnFootRig {
    // Centres of the sticks in window pixels (the canvas matches the 1280 x 720 window), and their radius.
    static constexpr Vec2 kMoveCentre{200.0f, 200.0f};
    static constexpr Vec2 kLookCentre{1080.0f, 200.0f};
    static constexpr float kStickRadius = 120.0f;

    Log log;
    World world{log};
    UiSystem ui;
    Scene& scene;
    Object& canvas;
    Object& walkerObject;
    CharacterController& capsule;
    OnFootController& walker;
    Transform& eye;
    TouchJoystick& moveStick;
    TouchJoystick& lookStick;

    // Going through quiet() turns the log's echo off before the first scene is made.
    OnFootRig()
        : scene(quiet().createScene("onfoot")),
          canvas(scene.createObject("Canvas")),
          walkerObject(scene.createObject("Walker")),
          capsule(walkerObject.addComponent<CharacterController>()),
          walker(walkerObject.addComponent<OnFootController>()),
          eye(walkerObject.createChild("Eye").transform()),
          moveStick(stick("MoveStick", kMoveCentre)),
          lookStick(stick("LookStick", kLookCentre)) {
        world.addService(ui);
        Object& g = scene.createObject("Ground");
        // The box is 1 high with its centre at -0.5, so the ground's top face lies at y = 0.
        g.transform().setPosition({0.0f, -0.5f, 0.0f});
        g.addComponent<BoxCollider>().setSize({400.0f, 1.0f, 400.0f});
        eye.setLocalPosition({0.0f, 1.65f, 0.0f});
        eye.gameObject().addComponent<Camera>();
        walker.eye = &eye;
        walker.moveStick = &moveStick;
        walker.lookStick = &lookStick;
    }
    // The ui is declared after the world and so is destroyed before it; unloading here lets the
    // scene's widgets go while that service still exists.
    ~OnFootRig() { world.unloadAllScenes(); }

    // Runs n frames of 1 / fps seconds each: frames(240) at the default 60 covers 4 s.
    void frames(int n, float fps = 60.0f) {
        for (int i = 0; i < n; ++i) world.frame(1.0f / fps);
    }
    [[nodiscard]] Vec3 feet() const { return walkerObject.transform().position(); }
    [[nodiscard]] float yaw() const { return walkerObject.transform().eulerAngles().y; }

private:
    World& quiet() {
        log.setEcho(false);
        return world;
    }

    // Runs inside the initialiser list, so it may use only members set before it. The first call
    // adds the Canvas component and the second finds it, so both sticks share one.
    TouchJoystick& stick(const char* name, Vec2 centre) {
        if (!canvas.getComponent<Canvas>()) canvas.addComponent<Canvas>();
        Object& o = canvas.createChild(name);
        auto& rt = o.addComponent<RectTransform>();
        // With both anchors on the bottom left corner, anchoredPosition counts from that corner
        // and sizeDelta is the full size, 2 * 120 = 240 pixels a side.
        rt.anchorMin = rt.anchorMax = {0.0f, 0.0f};
        rt.anchoredPosition = centre;
        rt.sizeDelta = {2.0f * kStickRadius, 2.0f * kStickRadius};
        o.addComponent<Image>();
        Object& knob = o.createChild("Knob");
        auto& knobRect = knob.addComponent<RectTransform>();
        knobRect.sizeDelta = {60.0f, 60.0f};
        // The knob lies over the stick's own image and would otherwise take the touches meant for
        // the stick.
        knob.addComponent<Image>().raycastTarget = false;
        auto& s = o.addComponent<TouchJoystick>();
        s.knob = &knobRect;
        return s;
    }
};

}  // namespace sw::test
