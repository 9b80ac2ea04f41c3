// PhysicsWorld: the simulation of one loaded scene. Components register with it when enabled;
// it builds their simulation objects lazily before the next step, steps once per fixed step,
// writes dynamic bodies back to their transforms, and dispatches the step's contacts afterwards.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/FramePhase.h"
#include "engine/core/Ref.h"
#include "engine/core/TransformWatcher.h"
#include "engine/math/Vec.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsState.h"

namespace sw {

class Scene;
class World;
class Log;
class Component;
class ConstantForce;
struct RaycastHit;

class PhysicsWorld : public SceneExtension, private TransformWatcher {
public:
    explicit PhysicsWorld(Scene& scene);
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;
    ~PhysicsWorld() override;

    // Steps the simulation at each fixed step of the frame.
    void onFramePhase(FramePhase phase, World& world) override;
    // Runs one step of dt seconds: synchronise, simulate, write back, dispatch contacts.
    void step(float dt);
    // Builds what was added or changed since the last step, so queries see it now.
    void synchronise();

    [[nodiscard]] Vec3 gravity() const { return gravity_; }
    void setGravity(Vec3 g);
    // The simulation itself, for benchmarks and diagnostics.
    [[nodiscard]] btDiscreteDynamicsWorld& bulletWorld() { return *dynamics_; }
    // Nearest solid collider along the ray (see Physics::raycast).
    bool raycast(Vec3 origin, Vec3 direction, float maxDistance, RaycastHit& hit);

    // Registration, called by the components when they are enabled, disabled or changed.
    void addBody(Rigidbody& rb);
    void removeBody(Rigidbody& rb);
    void bodyChanged(Rigidbody& rb);
    void addCollider(Collider& c);
    void removeCollider(Collider& c);
    void colliderChanged(Collider& c);
    void addJoint(Joint& j);
    void removeJoint(Joint& j);
    void addConstantForce(ConstantForce& f);
    void removeConstantForce(ConstantForce& f);
    // Called by a body when code gives it a force, torque or velocity, so the next step looks at it.
    void bodyTouched(Rigidbody& rb);
    // Called by a body when code asks for a move (movePosition / moveRotation) before the next step.
    void bodyMoveQueued(Rigidbody& rb);

    // Non-finite states caught and reset so far.
    [[nodiscard]] int resetCount() const { return resetCount_; }

private:
    struct Pair {
        Collider* a = nullptr;
        Collider* b = nullptr;
        std::uint64_t serialA = 0, serialB = 0;  // the colliders' registration order; a's is the lower
        // The manifold this step found the pair in; its points are read only when a collision enters.
        const btPersistentManifold* manifold = nullptr;
        bool trigger = false;
        bool split = false;  // found in more than one run of points: the enter reads every manifold
        bool operator<(const Pair& o) const { return serialA != o.serialA ? serialA < o.serialA : serialB < o.serialB; }
        bool same(const Pair& o) const { return a == o.a && b == o.b; }
    };
    enum class EventType { TriggerEnter, TriggerStay, TriggerExit, CollisionEnter, CollisionExit };
    struct Event {
        EventType type = EventType::TriggerStay;
        Collider* a = nullptr;
        Collider* b = nullptr;
        int slot = -1;
        bool forced = false;  // an exit made by a removal: its collider is already unregistered
    };
    struct ContactData {
        std::array<ContactPoint, 4> points{};  // normals from b toward a
        int count = 0;
        Vec3 relativeVelocity;  // a minus b
    };
    struct DeferredExit {
        Ref<Collider> a;
        Ref<Collider> b;
        bool trigger = false;
    };

    void transformMoved(Transform& t) override;
    void transformForgotten(Transform& t) override;
    void followBody(BodyState& bs);
    void followCollider(ColliderState& cs);
    void resolveCollider(ColliderState& cs);
    void rebuildBody(BodyState& bs);
    void rebuildShape(BodyState& bs);
    void syncJoint(JointState& js);
    void destroyConstraint(JointState& js);
    void syncPoses();
    void wakeAround(BodyState& bs);
    void applyForces();
    void prepareWheels(float dt);
    void suspendWheel(ColliderState& cs, float dt);
    void setTyreRows(ColliderState& cs, float dt);
    void finishWheels(float dt);
    void finishWheel(ColliderState& cs, float dt);
    void holdTyre(ColliderState& cs, float dt);
    void dropTyre(ColliderState& cs);
    void dropTyresOn(const BodyState& bs);
    void writeBack();
    void sweep(BodyState& bs);
    void collectContacts();
    // The contact points and relative velocity of a collision pair entering in this step; its slot.
    int contactDataFor(const Pair& p);
    void gatherPoints(const btPersistentManifold& m, const Pair& p, ContactData& data, bool first) const;
    // Whether a touching pair of the last step is kept as it was: both sides asleep, still reportable.
    [[nodiscard]] bool keptAsleep(const Collider& a, const Collider& b) const;
    void dispatch();
    void deliver(const Event& e);
    // The collider's body: the one resolved for it (no search up the hierarchy), unless the collider
    // changed since or that body is being disabled or destroyed.
    static Rigidbody* bodyOf(const Collider& c);
    // Whether a component of the collider's object or of its body's object overrides one of the
    // callbacks (CallbackBits); the rest would only run the empty defaults.
    static bool receives(Collider& self, Rigidbody* rb, std::uint32_t callbacks);
    // Whether a component on either side of the pair would hear its events (no event is queued else).
    static bool heard(const Pair& p);
    void sendTrigger(EventType type, Collider& self, Collider& other);
    void sendCollision(EventType type, Collider& self, Collider& other, const ContactData* data, bool flip);
    void exitPairsOf(Collider& c);
    void addOwnObject(ColliderState& cs, bool trigger);
    void removeOwnObject(ColliderState& cs);
    void addBodyToWorld(BodyState& bs);
    void removeBodyFromWorld(BodyState& bs);
    void markSubtreeColliders(Object& root);
    BodyState* findAttachedBody(const Collider& c) const;
    [[nodiscard]] bool reportable(const CollisionOwner& a, const CollisionOwner& b) const;
    [[nodiscard]] Log& log() const;

    Scene* scene_;
    Vec3 gravity_{0.0f, -9.81f, 0.0f};
    std::unique_ptr<btDefaultCollisionConfiguration> config_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btBroadphaseInterface> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> dynamics_;
    std::unique_ptr<btOverlapFilterCallback> filter_;

    BodyPool bodyPool_;  // before bodies_: their simulation bodies live in it
    std::vector<std::unique_ptr<BodyState>> bodies_;
    std::vector<std::unique_ptr<ColliderState>> colliders_;
    std::vector<std::unique_ptr<JointState>> joints_;
    std::vector<ConstantForce*> forces_;
    std::vector<ColliderState*> wheels_;
    std::vector<ColliderState*> dirtyColliders_;
    // Watched transforms changed since the last step (nullptr: forgotten since), the dynamic bodies
    // the last step moved (in bodies_ order), bodies touched by code since, bodies with a queued move,
    // the kinematic bodies, and the static or trigger colliders to move in this step.
    std::vector<Transform*> movedTransforms_;
    std::vector<BodyState*> awake_;
    std::vector<BodyState*> touched_;
    std::vector<BodyState*> moveRequests_;
    std::vector<BodyState*> kinematic_;
    std::vector<ColliderState*> staticMoves_;
    Transform* writingBack_ = nullptr;  // the body transform being written by the world itself
    std::uint64_t stepCount_ = 0;
    bool anyBodyDirty_ = false;
    bool anyJointDirty_ = false;

    std::vector<Pair> pairs_;          // touching pairs after the last step with an awake side, sorted
    std::vector<Pair> nextPairs_;      // being collected
    std::vector<Pair> sleepingPairs_;  // touching pairs kept while both sides sleep, sorted
    std::vector<Pair> wokenPairs_;     // sleeping pairs a side of which woke in this step
    std::vector<Pair> fallingAsleep_;  // awake pairs whose sides both fell asleep in this step
    std::vector<Pair> mergedPairs_;
    bool sleepingChanged_ = false;     // bodies or colliders changed: look at the sleeping pairs again
    std::vector<ContactData> contacts_;
    std::vector<Event> events_;
    std::vector<DeferredExit> deferredExits_;
    std::vector<const btCollisionObject*> rayIgnore_;
    std::vector<std::unique_ptr<btCollisionShape>> retiredShapes_;  // freed once compounds are rebuilt
    bool dispatching_ = false;
    float lastDt_ = 0.02f;
    std::uint64_t nextColliderSerial_ = 0;
    int resetCount_ = 0;
};

}  // namespace sw
