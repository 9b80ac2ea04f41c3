// HookPhysics: the physics half of the hook block as the crane controller drives it — the hook's
// rigid body, its rope joint to the boom tip and its small lifting force. The hook block's component
// (HookCrane, on the hook object) provides it by deriving from this interface; CraneController finds
// it through its hookCraneScript reference. While the hook block provides none, the controller keeps
// its own flags, rope limit and rest-point snap, and skips the steps that need the body, as it skips
// any step whose reference is missing.
#pragma once

namespace sw {

class CraneController;

class HookPhysics {
public:
    virtual ~HookPhysics() = default;

    // True while the hook's rigid body is kinematic (held on its rest point, not moved by physics).
    [[nodiscard]] virtual bool isKinematic() const = 0;
    // Hangs the hook from crane.arrowToHook: body dynamic; a configurable joint on the hook object
    // (x and z locked, y limited, angular y locked) with its anchor at (0, 0.62, 0) in hook space and
    // crane.arrowToHook as connected body; linear drag 2; a constant-force component with no force yet.
    // Does nothing while the hook already hangs on its joint. Returns false when it refused to
    // release (nothing to hang from), so the hook is still held on its rest point.
    virtual bool release(CraneController& crane) = 0;
    // Destroys the rope joint and the constant force and makes the body kinematic. The controller then
    // snaps the hook object onto crane.onHookPoint. Safe when the hook is already stowed.
    virtual void stow(CraneController& crane) = 0;
    // The rope update: the joint's linear limit becomes crane.limitHook (bounciness 0, contact
    // distance 0) and the constant force becomes (0, 0.01, 0) in world space. Does nothing while the
    // hook has no joint (stowed), so the limit set meanwhile applies at the next winch step after release.
    virtual void UpDownHook() = 0;
};

}  // namespace sw
