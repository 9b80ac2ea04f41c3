// HookCrane: the hook block's component, on the same object as CraneController::hook. It reads the
// rope limit through craneControllerScript and provides the hook's physics (HookPhysics): while the
// hook hangs it owns the rope joint to the boom tip and the small lifting force it added at release,
// and removes both when the hook is stowed.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec.h"
#include "game/crane/HookPhysics.h"

namespace sw {

template <class T>
class TypeBuilder;
class CraneController;
class ConfigurableJoint;
class ConstantForce;
class Rigidbody;

class HookCrane : public Component, public HookPhysics {
    SW_COMPONENT(HookCrane)
public:
    static void reflect(TypeBuilder<HookCrane>& t);

    // Reports a hook block without a rigid body or without its crane controller once.
    void Start() override;
    // While the hook hangs: wakes its body whenever the boom tip it hangs from was moved, before the
    // physics step. A resting body (and the cargo slung to it) sleeps and would otherwise stay where
    // it is while code moves the kinematic tip, then jump when something else woke it.
    void FixedUpdate() override;

    // True while the hook's rigid body is kinematic; a hook block without a body is never moved by physics.
    [[nodiscard]] bool isKinematic() const override;
    // Hangs the hook on a rope joint to crane.arrowToHook; ignored while it already hangs. False when
    // there is no boom-tip body to hang from (the hook stays stowed).
    bool release(CraneController& crane) override;
    // Removes the rope joint and the lifting force and makes the body kinematic; safe when stowed.
    void stow(CraneController& crane) override;
    // Puts craneControllerScript.limitHook on the rope joint, then sets the lifting force (Imp).
    void UpDownHook() override;
    // Sets the hook's constant force to kLiftForce, world space.
    void Imp();
    // Bound to nothing that acts: the hook block does not turn on its own.
    void RotationHook() {}

    static constexpr Vec3 kRopeAnchor{0.0f, 0.62f, 0.0f};  // joint point in the hook's local space, m
    static constexpr float kHangingDrag = 2.0f;             // linear drag while hanging, per second
    static constexpr Vec3 kLiftForce{0.0f, 0.01f, 0.0f};    // N, world space

    Ref<CraneController> craneControllerScript;

    // The rope joint and lifting force added at release; empty while stowed.
    [[nodiscard]] ConfigurableJoint* rope() const { return rope_.get(); }
    [[nodiscard]] ConstantForce* lift() const { return lift_.get(); }

private:
    [[nodiscard]] Rigidbody* body() const;

    Ref<ConfigurableJoint> rope_;
    Ref<ConstantForce> lift_;
    // The boom tip's world pose at the last physics step, to see whether code moved it since.
    Vec3 tipPosition_;
    Quat tipRotation_;
};

}  // namespace sw
