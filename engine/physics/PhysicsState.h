// The physics world's bookkeeping for each registered component: the simulation objects it owns
// and what was last synchronised. Internal to engine/physics.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "engine/math/Quat.h"
#include "engine/math/Vec.h"
#include "engine/physics/BodyPool.h"
#include "engine/physics/TyreConstraint.h"

namespace sw {

class Collider;
class WheelCollider;
class Rigidbody;
class Joint;
struct BodyState;
struct ColliderState;

enum class OwnerKind { Body, Static, Trigger };

// Stored as the user pointer of every simulation object, so contacts and rays find their components.
struct CollisionOwner {
    OwnerKind kind = OwnerKind::Static;
    BodyState* body = nullptr;          // the body itself, or the body a trigger moves with
    ColliderState* collider = nullptr;  // the collider of a static or trigger object
    // The one collider every contact with this object joins (nullptr: several or none), with its
    // registration order and trigger flag, so reading contacts follows no further pointers.
    Collider* only = nullptr;
    std::uint64_t onlySerial = 0;
    bool onlyTrigger = false;
};

// Which contact callbacks the components of one object override, and the object's component list
// it was read from (its length and newest component), so an added or removed component is noticed.
struct ReceiverCache {
    const void* object = nullptr;
    std::size_t count = 0;
    std::uint64_t newest = 0;
    std::uint32_t mask = 0;
};

struct ColliderState {
    Collider* collider = nullptr;
    WheelCollider* wheel = nullptr;  // set for wheels, which have no solid shape
    std::size_t index = 0;           // in PhysicsWorld::colliders_
    // Registration order: contact pairs are ordered by it, so callbacks run in the same order in
    // every process whatever the heap addresses (replays depend on it).
    std::uint64_t serial = 0;
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btCollisionObject> object;  // own object of a static or trigger collider
    CollisionOwner owner;
    BodyState* body = nullptr;  // the attached body
    int childIndex = -1;        // index in the body's compound shape
    std::uint64_t poseStamp = 0;
    bool dirty = true;
    bool inWorld = false;
    // Contact callbacks of the collider's own object and of its body's object.
    ReceiverCache ownReceivers;
    ReceiverCache bodyReceivers;
    // Wheels only: the body the ray hit in this step (nullptr: static ground or none), and the tyre
    // constraint with the two bodies it was made for.
    BodyState* groundBody = nullptr;
    std::unique_ptr<TyreConstraint> tyre;
    BodyState* tyreBody = nullptr;
    BodyState* tyreGround = nullptr;
};

struct BodyState {
    Rigidbody* rigidbody = nullptr;
    std::size_t index = 0;  // in PhysicsWorld::bodies_
    BodyPool::Handle body;
    std::unique_ptr<btCompoundShape> compound;
    btCollisionShape* shape = nullptr;  // what the body collides with: compound, or its only collider's shape
    bool childObjects = false;          // some collider sits on a child object (followed each step)
    std::vector<ColliderState*> children;  // solid colliders, in compound order
    CollisionOwner owner;
    btTransform comLocal = btTransform::getIdentity();  // centre of mass in the object's frame
    std::uint64_t generation = 0;  // grows whenever the body is rebuilt; joints rebuild after it
    std::uint64_t lastVersion = ~0ull;
    Vec3 lastPosition{};
    Quat lastRotation{};
    btTransform lastGood = btTransform::getIdentity();
    std::unique_ptr<btMotionState> motion;  // tells the world when the simulation moved the body
    btVector3 preStepLinear{0, 0, 0};   // velocities before the step numbered preStepStamp, for contact reports
    btVector3 preStepAngular{0, 0, 0};
    std::uint64_t preStepStamp = 0;     // a body not looked at before a step was asleep: at rest
    std::uint64_t awakeStamp = 0;       // the last step after which the body was awake
    bool touched = false;               // in PhysicsWorld::touched_
    bool moveQueued = false;            // in PhysicsWorld::moveRequests_
    Vec3 movePosition{};
    Quat moveRotation{};
    bool hasMovePosition = false;
    bool hasMoveRotation = false;
    float sweepThreshold = 0.0f;  // m moved in a step beyond which the step is swept (0: never)
    float sweepRadius = 0.0f;     // radius of the swept sphere, m
    bool dirty = true;       // flags or mass changed
    bool shapeDirty = true;  // colliders changed
    bool inWorld = false;
    bool kinematic = false;  // as last given to the simulation
};

struct JointState {
    Joint* joint = nullptr;
    std::size_t index = 0;
    std::unique_ptr<btTypedConstraint> constraint;
    btJointFeedback feedback;  // what the constraint applied in the last step
    BodyState* a = nullptr;
    BodyState* b = nullptr;
    std::uint64_t generationA = 0;
    std::uint64_t generationB = 0;
    std::uint64_t revision = 0;
    std::uint64_t limitRevision = 0;
    // A joint free about y swaps to swingOrder while it is turned far about y (see syncJoint).
    int swingOrder = RO_XYZ;
    // Where an auto-configured connected anchor was placed (in b's frame), and for which bodies.
    bool placed = false;
    BodyState* placedA = nullptr;
    BodyState* placedB = nullptr;
    std::uint64_t placedGenerationB = 0;
    btTransform placedFrameB = btTransform::getIdentity();
};

}  // namespace sw
