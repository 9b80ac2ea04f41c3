#include "game/crane/HookCrane.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/ConstantForce.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Reflection.h"
#include "game/crane/CraneController.h"

namespace sw {

namespace {

// Takes a run-time component out of the simulation now and off its object at the end of the frame,
// so a joint or force added again in the same frame never acts beside it.
void retire(Component* c) {
    if (!c) return;
    c->setEnabled(false);
    c->destroy();
}

}  // namespace

Rigidbody* HookCrane::body() const { return gameObject().getComponent<Rigidbody>(); }

void HookCrane::Start() {
    if (!body())
        log().warning(describe() + ": no Rigidbody on the hook block; it cannot hang");
    if (!craneControllerScript)
        log().warning(describe() + ": craneControllerScript not set; the winch cannot reach the rope");
}

void HookCrane::FixedUpdate() {
    const ConfigurableJoint* joint = rope_.get();
    const Rigidbody* tip = joint ? joint->connectedBody() : nullptr;
    Rigidbody* rb = body();
    if (!tip || !rb) return;
    const Transform& t = tip->transform();
    const Vec3 p = t.position();
    const Quat q = t.rotation();
    if (p != tipPosition_ || q != tipRotation_) rb->wakeUp();
    tipPosition_ = p;
    tipRotation_ = q;
}

bool HookCrane::isKinematic() const {
    const Rigidbody* rb = body();
    return !rb || rb->isKinematic();
}

bool HookCrane::release(CraneController& crane) {
    if (rope_) return true;
    Rigidbody* rb = body();
    if (!rb) return true;  // nothing holds a block without a body: it counts as released
    Rigidbody* tip = crane.arrowToHook.get();
    if (!tip) {
        // Hanging from nothing would drop the hook free; it stays on its rest point instead.
        log().warning(describe() + ": arrowToHook not set; the hook stays stowed");
        return false;
    }
    rb->setKinematic(false);
    auto& joint = gameObject().addComponent<ConfigurableJoint>();
    joint.setXMotion(ConfigurableJointMotion::Locked);
    joint.setYMotion(ConfigurableJointMotion::Limited);
    joint.setZMotion(ConfigurableJointMotion::Locked);
    joint.setAngularYMotion(ConfigurableJointMotion::Locked);
    joint.setConnectedBody(tip);
    joint.setAnchor(kRopeAnchor);
    rope_ = &joint;
    rb->setDrag(kHangingDrag);
    lift_ = &gameObject().addComponent<ConstantForce>();
    return true;
}

void HookCrane::stow(CraneController&) {
    retire(rope_.get());
    rope_.reset();
    retire(lift_.get());
    lift_.reset();
    if (Rigidbody* rb = body()) rb->setKinematic(true);
}

void HookCrane::UpDownHook() {
    ConfigurableJoint* joint = rope_.get();
    const CraneController* crane = craneControllerScript.get();
    if (!joint || !crane) return;
    joint->setLinearLimit({crane->limitHook, 0.0f, 0.0f});
    Imp();
}

void HookCrane::Imp() {
    if (ConstantForce* force = lift_.get()) force->setForce(kLiftForce);
}

void HookCrane::reflect(TypeBuilder<HookCrane>& t) {
    t.field("craneControllerScript", &HookCrane::craneControllerScript);
    t.method("UpDownHook", &HookCrane::UpDownHook);
    t.method("Imp", &HookCrane::Imp);
    t.method("RotationHook", &HookCrane::RotationHook);
}

}  // namespace sw
