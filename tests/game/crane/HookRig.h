// The crane rig with real physics for the hook and cargo tests: a static ground, a kinematic body at
// the boom tip (3 m up, 6 m out along +z from the slewing axis), and the hook block — tagged "Hook",
// a 0.4 m box collider and a 200 kg body, kinematic on its rest point right below the tip, so the
// rope's top (the hook's anchor at release) is the tip itself. The five cables run from points on the
// tip to points on the hook block. Panel read-outs are "0", so the hook toggle may stow.
// ConstraintProbe reads how many joints the simulation holds in the middle of a frame.
#pragma once

#include <algorithm>
#include <array>
#include <string>

#include <btBulletDynamicsCommon.h>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/ConstantForce.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "game/crane/HookCrane.h"
#include "tests/game/crane/CraneRig.h"

namespace sw::test {

// Records, in each Update (after the frame's physics steps), how many constraints the simulation holds.
class ConstraintProbe : public Component {
    SW_COMPONENT(ConstraintProbe)
public:
    void Update() override { seen = scene().extension<PhysicsWorld>().bulletWorld().getNumConstraints(); }
    int seen = -1;
};

struct HookRig : CraneRig {
    static constexpr float kTipHeight = 3.0f;
    static constexpr float kReach = 6.0f;

    Object& tipObject;
    Rigidbody& tip;
    Rigidbody& hookBody;
    HookCrane& hookCrane;
    std::array<LineRenderer*, 5> cables{};
    std::array<Transform*, 5> tipPoints{};
    std::array<Transform*, 5> hookPoints{};

    HookRig()
        : tipObject(sections[3]->gameObject().createChild("BoomTip")),
          tip(tipObject.addComponent<Rigidbody>()),
          hookBody(hookObject.addComponent<Rigidbody>()),
          hookCrane(hookObject.addComponent<HookCrane>()) {
        Object& groundObject = scene.createObject("Ground");
        groundObject.transform().setPosition({0.0f, -0.5f, 0.0f});
        groundObject.addComponent<BoxCollider>().setSize({100.0f, 1.0f, 100.0f});

        superstructure.setLocalPosition({0.0f, kTipHeight, 0.0f});
        tipObject.transform().setLocalPosition({0.0f, 0.0f, kReach});
        tip.setKinematic(true);

        hookRest.setPosition(restPosition());
        hookObject.setTag("Hook");
        hookObject.transform().setPositionAndRotation(hookRest.position(), hookRest.rotation());
        hookObject.addComponent<BoxCollider>().setSize({0.4f, 0.4f, 0.4f});
        hookBody.setMass(200.0f);
        hookBody.setKinematic(true);

        hookCrane.craneControllerScript = &crane;
        crane.hookCraneScript = &hookCrane;
        crane.arrowToHook = &tip;
        crane.speedHoock = 1.0f;
        crane.speedRotationCrane = 30.0f;
        textRot.text = textPos1.text = textPos2.text = "0";

        Ref<Transform>* ends[5][2] = {{&crane.pointCable_1A, &crane.pointCable_2A},
                                      {&crane.pointHook1A, &crane.pointHook2A},
                                      {&crane.pointHook1B, &crane.pointHook2B},
                                      {&crane.pointHook1C, &crane.pointHook2C},
                                      {&crane.pointHook1D, &crane.pointHook2D}};
        Ref<LineRenderer>* lines[5] = {&crane.cableArrow1, &crane.cableHook1, &crane.cableHook2, &crane.cableHook3,
                                       &crane.cableHook4};
        for (std::size_t i = 0; i < 5; ++i) {
            const float x = -0.12f + 0.06f * static_cast<float>(i);
            cables[i] = &carrier.createChild("Cable" + std::to_string(i)).addComponent<LineRenderer>();
            tipPoints[i] = &tipObject.createChild("Fall" + std::to_string(i)).transform();
            tipPoints[i]->setLocalPosition({x, -0.1f, 0.0f});
            hookPoints[i] = &hookObject.createChild("Sheave" + std::to_string(i)).transform();
            hookPoints[i]->setLocalPosition({x, 0.3f, 0.0f});
            *lines[i] = cables[i];
            *ends[i][0] = tipPoints[i];
            *ends[i][1] = hookPoints[i];
        }
    }

    static Vec3 restPosition() { return {0.0f, kTipHeight - HookCrane::kRopeAnchor.y, kReach}; }
    // The hook's rope point (its anchor) in world space.
    [[nodiscard]] Vec3 ropePoint() const { return hookObject.transform().transformPoint(HookCrane::kRopeAnchor); }
    // The rope's top: where the joint placed the anchor on the boom tip at release.
    [[nodiscard]] Vec3 ropeTop() const {
        const ConfigurableJoint* joint = hookCrane.rope();
        const Transform& t = tipObject.transform();
        return joint ? t.transformPoint(joint->connectedAnchor()) : t.position();
    }

    // Runs frames for the given seconds of game time.
    void run(float seconds, float dt = 0.02f) {
        const int n = static_cast<int>(seconds / dt + 0.5f);
        frames(n, dt);
    }
    // Releases by key, then pays out for the given seconds with the on-screen button.
    void releaseAndPayOut(float seconds) {
        releaseHookByKey();
        crane.halatindirac();
        run(seconds);
        crane.halatindiracdur();
    }

};

}  // namespace sw::test
