/*
 * Couples and uncouples a semi-trailer and moves its wheel meshes. Update works in a fixed order:
 * the wheels, then the gap between the coupling points, then the icon and the key, so a key press
 * is judged by the gap just measured. Coupling changes the joint and the stand at once but only
 * stores the wheel torque in motorTrailer; FixedUpdate hands it to the colliders at the next
 * physics step.
 */
#include "game/crane/Trailer.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/math/Quat.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/scene/Reflection.h"
#include "engine/ui/Widgets.h"
#include "game/controls/KeyController.h"
#include "game/crane/ONOFFTruckCrane.h"

namespace sw {

namespace {
// Degrees of mesh spin per revolution-per-minute per second: two thirds of the collider's own rate.
constexpr float kMeshSpinPerRpm = 4.0f;
}  // namespace

void Trailer::Start() {
    rotValue.assign(wCol.size(), 0.0f);
    // The marker's local position is scaled axis by axis with the trailer's own scale: a height of
    // 0.5 at scale 2 puts the centre of mass at 1.
    if (Rigidbody* body = gameObject().getComponent<Rigidbody>(); body && centerOfMass)
        body->setCenterOfMass(scale(centerOfMass->localPosition(), transform().localScale()));
}

void Trailer::Update() {
    WheelTrailer();
    if (pointTrailer && pointTruck)
        dist = distance(pointTrailer->transform().position(), pointTruck->transform().position());
    const bool possible = dist < kCouplingDistance && key_joinTrailer_Bool;
    if (iconPoint) iconPoint->setEnabled(possible);
    onKey = possible;

    const KeyCode joinKey = keyControllerScript ? keyControllerScript->joinTrailer : KeyCode::None;
    // The truck's engine must run for uncoupling too, not just for coupling.
    if (!input().getKeyDown(joinKey) || !truckEngineRuns()) return;
    // While the trailer is uncoupled and out of reach neither branch runs, so the press does
    // nothing.
    if (key_joinTrailer_Bool && onKey) {
        // The icon was set above from the state before coupling; without this line it would stay
        // lit until the next Update.
        if (iconPoint) iconPoint->setEnabled(false);
        key_joinTrailer_Bool = false;
        JointTrailerTruckON();
        playCouplingSound();
    } else if (!key_joinTrailer_Bool) {
        key_joinTrailer_Bool = true;
        JointTrailerTruckOFF();
        playCouplingSound();
    }
}

void Trailer::FixedUpdate() {
    // The torque is written again in each physics step, so a wheel that leaves the ground drops to
    // zero and gets motorTrailer back once it touches down.
    for (const Ref<WheelCollider>& wheel : wCol)
        if (WheelCollider* w = wheel.get()) w->motorTorque = w->isGrounded() ? motorTrailer : 0.0f;
}

// Neither this method nor JointTrailerTruckOFF changes key_joinTrailer_Bool; Update flips it
// before the call. Another caller has to set it as well, or the next key press repeats the same
// action.
void Trailer::JointTrailerTruckON() {
    if (ConfigurableJoint* j = joint()) j->setConnectedBody(truck.get());
    if (standTrailer) standTrailer->transform().setLocalPosition(standTrailer_UP);
    motorTrailer = kCoupledMotorTorque;
}

void Trailer::JointTrailerTruckOFF() {
    if (ConfigurableJoint* j = joint()) j->setConnectedBody(nullptr);
    if (standTrailer) standTrailer->transform().setLocalPosition(standTrailer_DOWN);
    motorTrailer = 0.0f;
}

void Trailer::WheelTrailer() {
    // Covers a wheel list whose length changed after Start; added wheels begin at angle 0.
    if (rotValue.size() != wCol.size()) rotValue.resize(wCol.size(), 0.0f);
    const float scaleY = transform().localScale().y;
    const float dt = time().deltaTime();
    for (std::size_t i = 0; i < wCol.size(); ++i) {
        WheelCollider* col = wCol[i].get();
        Transform* mesh = i < wTransform.size() ? wTransform[i].get() : nullptr;
        if (!col) continue;
        const Transform& ct = col->transform();
        const Vec3 up = ct.up();
        const Vec3 centre = ct.transformPoint(col->center);
        const float reach = (col->suspensionDistance + col->radius) * scaleY;
        if (mesh) {
            RaycastHit hit;
            // The ray starts at the wheel centre with the suspension fully compressed. With
            // suspension 0.2, radius 0.5 and scale 1 it reaches 0.7: ground at 0.6 puts the mesh
            // 0.1 below the start, and a miss puts it 0.2 below. Ground at exactly 0.7 also gives
            // 0.2, so the mesh does not jump when contact is lost.
            if (Physics::raycast(scene(), centre, -up, reach, hit))
                mesh->setPosition(hit.point + up * (col->radius * scaleY));
            else
                mesh->setPosition(centre - up * (col->suspensionDistance * scaleY));
            const Quat q = ct.rotation();
            // The quaternion's z component itself is used as a roll angle in degrees.
            mesh->setRotation(q * Quat::euler(rotValue[i], 0.0f, q.z));
        }
        // Added after the mesh is turned, so it shows at the next call. At 60 rpm and a frame of
        // 0.02 s the angle grows by 60 * 4 * 0.02 = 4.8 degrees.
        rotValue[i] += col->rpm() * kMeshSpinPerRpm * dt;
    }
}

ConfigurableJoint* Trailer::joint() const {
    return trailerJoint ? trailerJoint->gameObject().getComponent<ConfigurableJoint>() : nullptr;
}

// Without a power switch the engine counts as off, so the key neither couples nor uncouples.
bool Trailer::truckEngineRuns() const { return oNOFFTruckCraneScript && !oNOFFTruckCraneScript->startTruck_Bool; }

void Trailer::playCouplingSound() {
    if (soundTrailer) soundTrailer->playOneShot(soundTrailer_Clip, 1.0f);
}

void Trailer::reflect(TypeBuilder<Trailer>& t) {
    t.field("keyControllerScript", &Trailer::keyControllerScript);
    t.field("oNOFFTruckCraneScript", &Trailer::oNOFFTruckCraneScript);
    t.field("rbTrailer", &Trailer::rbTrailer);
    t.field("wTransform", &Trailer::wTransform);
    t.field("wCol", &Trailer::wCol);
    t.field("centerOfMass", &Trailer::centerOfMass);
    t.field("motorTrailer", &Trailer::motorTrailer);
    t.privateField("rotValue", &Trailer::rotValue);
    t.field("iconPoint", &Trailer::iconPoint);
    t.field("pointTruck", &Trailer::pointTruck);
    t.field("pointTrailer", &Trailer::pointTrailer);
    t.privateField("dist", &Trailer::dist);
    t.field("onKey", &Trailer::onKey);
    t.field("key_joinTrailer_Bool", &Trailer::key_joinTrailer_Bool);
    t.field("truck", &Trailer::truck);
    t.field("trailerJoint", &Trailer::trailerJoint);
    t.field("standTrailer", &Trailer::standTrailer);
    t.field("standTrailer_UP", &Trailer::standTrailer_UP);
    t.field("standTrailer_DOWN", &Trailer::standTrailer_DOWN);
    t.field("soundTrailer", &Trailer::soundTrailer);
    t.field("soundTrailer_Clip", &Trailer::soundTrailer_Clip);
    t.method("JointTrailerTruckON", &Trailer::JointTrailerTruckON);
    t.method("JointTrailerTruckOFF", &Trailer::JointTrailerTruckOFF);
    t.method("WheelTrailer", &Trailer::WheelTrailer);
}

}  // namespace sw
