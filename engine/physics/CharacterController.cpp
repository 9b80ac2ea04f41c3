// A move, in order: push the capsule out of anything that moved into it; lift it by the step
// height (as far as the ceiling allows); slide the horizontal part along what it meets; then sweep
// down by the lift plus the fall (and, on the ground, a little further, so walking down a slope keeps
// the feet on it). Landing on ground too steep to stand on after a lift means the lift climbed a
// slope: the move is made again without it.
#include "engine/physics/CharacterController.h"

#include <algorithm>
#include <cmath>

#include <btBulletDynamicsCommon.h>

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/math/Scalar.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsInternal.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Reflection.h"

namespace sw {

namespace {

// Moves shorter than this (m) are not swept.
constexpr float kMinMove = 1e-5f;
// Slides along at most this many surfaces in one move (a corner takes two).
constexpr int kSlideIterations = 4;
// Push-outs per move, each out of the deepest overlap; overlaps shallower than the slop (m) stay.
constexpr int kRecoverIterations = 4;
constexpr float kPenetrationSlop = 1e-3f;
// Where a contact at an edge is probed for the surfaces below it: this far (m) to either side,
// from this high above the contact, down this far.
constexpr float kEdgeInset = 0.02f;
constexpr float kProbeLift = 0.05f;
constexpr float kProbeDepth = 0.1f;
// A surface whose normal points down at least this much is a ceiling.
constexpr float kCeilingNormalY = -0.5f;

bool blocks(const btCollisionObject* o) {
    if (o->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) return false;
    return !o->getUserPointer() || physics_internal::ownerOf(o).kind != OwnerKind::Trigger;
}

// The first solid surface along a capsule sweep, skipping surfaces the capsule is leaving or
// sliding along (it may start touching them).
class CapsuleSweep : public btCollisionWorld::ClosestConvexResultCallback {
public:
    CapsuleSweep(const btVector3& from, const btVector3& to)
        : ClosestConvexResultCallback(from, to), direction_((to - from).normalized()) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return blocks(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        const btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                               : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        if (n.dot(direction_) >= 0) return 1;
        return ClosestConvexResultCallback::addSingleResult(r, normalInWorldSpace);
    }

private:
    btVector3 direction_;
};

// The deepest overlap of the probe with a solid surface, and the way out of it.
class DeepestOverlap : public btCollisionWorld::ContactResultCallback {
public:
    explicit DeepestOverlap(const btCollisionObject& self) : self_(&self) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return o != self_ && blocks(o);
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* a, int, int, const btCollisionObjectWrapper*,
                             int, int) override {
        const float d = cp.getDistance();
        if (d < depth) {
            depth = d;
            // The normal points from b toward a.
            out = a->getCollisionObject() == self_ ? toSw(cp.m_normalWorldOnB) : -toSw(cp.m_normalWorldOnB);
        }
        return 0;
    }

    float depth = 0.0f;
    Vec3 out;

private:
    const btCollisionObject* self_;
};

btTransform at(Vec3 centre) { return btTransform(btQuaternion::getIdentity(), toBt(centre)); }

}  // namespace

struct CharacterController::Hit {
    float fraction = 1.0f;
    Vec3 normal;
    Vec3 point;
    Vec3 centre;  // the capsule's centre where it touched
};

struct CharacterController::Landing {
    Vec3 position;
    std::uint32_t flags = kCollidedNone;
    bool grounded = false;
    bool steep = false;  // stood on ground too steep to stand on
};

CharacterController::CharacterController() = default;
CharacterController::~CharacterController() = default;

PhysicsWorld& CharacterController::physics() const { return scene().extension<PhysicsWorld>(); }

void CharacterController::ensureShape() {
    const float r = std::max(0.01f, radius);
    const float h = std::max(2.0f * r, height);
    if (shape_ && r == shapeRadius_ && h == shapeHeight_) return;
    shape_ = std::make_unique<btCapsuleShape>(r, h - 2.0f * r);
    if (!probe_) probe_ = std::make_unique<btCollisionObject>();
    probe_->setCollisionShape(shape_.get());
    shapeRadius_ = r;
    shapeHeight_ = h;
}

bool CharacterController::sweep(Vec3 from, Vec3 to, Hit& hit) const {
    if ((to - from).lengthSquared() < kMinMove * kMinMove) return false;
    CapsuleSweep cb(toBt(from), toBt(to));
    physics().bulletWorld().convexSweepTest(shape_.get(), at(from), at(to), cb, 0);
    if (!cb.hasHit()) return false;
    hit.fraction = cb.m_closestHitFraction;
    hit.normal = toSw(cb.m_hitNormalWorld).normalized();
    hit.point = toSw(cb.m_hitPointWorld);
    hit.centre = from + (to - from) * hit.fraction;
    return true;
}

bool CharacterController::walkable(const Hit& hit, float highestEdge) const {
    const float minNormalY = std::cos(slopeLimit * kDegToRad);
    if (hit.normal.y >= minNormalY) return true;
    if (hit.normal.y <= 0.0f || hit.point.y > highestEdge) return false;
    // A round bottom meets the edge of a step with a slanted normal: look at the surfaces on both
    // sides of the edge, just beside the contact; either one level enough to stand on will do.
    // An edge higher than a step is no step: the lift only reached it by climbing the face below.
    Vec3 across{hit.centre.x - hit.point.x, 0.0f, hit.centre.z - hit.point.z};
    if (across.lengthSquared() < kMinMove * kMinMove) return false;
    across = across.normalized() * kEdgeInset;
    for (const Vec3 side : {across, -across}) {
        RaycastHit below;
        if (physics().raycast(hit.point + side + Vec3::up() * kProbeLift, Vec3::down(), kProbeDepth, below) &&
            below.normal.y >= minNormalY)
            return true;
    }
    return false;
}

Vec3 CharacterController::slide(Vec3 from, Vec3 motion, bool horizontalPass, std::uint32_t& flags) const {
    const float minNormalY = std::cos(slopeLimit * kDegToRad);
    const Vec3 original = motion;
    Vec3 p = from;
    for (int i = 0; i < kSlideIterations; ++i) {
        const float length = motion.length();
        if (length < kMinMove) break;
        Hit hit;
        if (!sweep(p, p + motion, hit)) {
            p += motion;
            break;
        }
        const Vec3 direction = motion / length;
        const float travel = std::max(0.0f, hit.fraction * length - skinWidth);
        p += direction * travel;
        Vec3 n = hit.normal;
        if (n.y <= kCeilingNormalY) flags |= kCollidedAbove;
        else if (n.y >= minNormalY) flags |= kCollidedBelow;
        else flags |= kCollidedSides;
        // Walking into ground too steep to stand on meets it as a wall: no sliding up it.
        if (horizontalPass && n.y < minNormalY) {
            const Vec3 flat{n.x, 0.0f, n.z};
            if (flat.lengthSquared() > kMinMove) n = flat.normalized();
        }
        Vec3 rest = direction * (length - travel);
        rest -= n * dot(rest, n);
        if (dot(rest, original) <= 0.0f) break;
        motion = rest;
    }
    return p;
}

CharacterController::Landing CharacterController::settle(Vec3 from, float raised, float vertical, float horizontalLength,
                                                         float highestEdge) const {
    Landing l;
    l.position = from;
    if (vertical > 0.0f) {
        Hit hit;
        if (sweep(from, from + Vec3::up() * vertical, hit)) {
            l.position = from + Vec3::up() * std::max(0.0f, hit.fraction * vertical - skinWidth);
            l.flags |= kCollidedAbove;
        } else {
            l.position = from + Vec3::up() * vertical;
        }
        return l;
    }
    const float drop = raised - vertical;
    // On the ground the feet follow it down as far as the steepest walkable slope falls over the move.
    const float snap = grounded_ ? stepOffset + horizontalLength * std::tan(std::min(slopeLimit, 89.0f) * kDegToRad) : 0.0f;
    const float reach = drop + snap;
    Hit hit;
    if (reach < kMinMove || !sweep(from, from + Vec3::down() * reach, hit)) {
        l.position = from + Vec3::down() * drop;
        return l;
    }
    const float distance = hit.fraction * reach;
    if (walkable(hit, highestEdge)) {
        l.position = from + Vec3::down() * std::max(0.0f, distance - skinWidth);
        l.flags |= kCollidedBelow;
        l.grounded = true;
        return l;
    }
    l.steep = true;
    if (distance > drop) {
        l.position = from + Vec3::down() * drop;
        return l;
    }
    // Falling onto a steep face: slide down along it for the rest of the fall.
    l.position = from + Vec3::down() * std::max(0.0f, distance - skinWidth);
    l.flags |= kCollidedSides;
    Vec3 rest = Vec3::down() * (drop - distance);
    rest -= hit.normal * dot(rest, hit.normal);
    l.position = slide(l.position, rest, false, l.flags);
    return l;
}

Vec3 CharacterController::recover(Vec3 centre) const {
    for (int i = 0; i < kRecoverIterations; ++i) {
        probe_->setWorldTransform(at(centre));
        DeepestOverlap overlap(*probe_);
        physics().bulletWorld().contactTest(probe_.get(), overlap);
        if (overlap.depth > -kPenetrationSlop) break;
        centre += overlap.out * (skinWidth - overlap.depth);
    }
    return centre;
}

std::uint32_t CharacterController::move(Vec3 motion) {
    if (!motion.isFinite()) return kCollidedNone;
    ensureShape();
    physics().synchronise();
    const Vec3 start = transform().position() + center;
    const Vec3 centre = recover(start);
    const Vec3 horizontal{motion.x, 0.0f, motion.z};
    const float horizontalLength = horizontal.length();
    const float highestEdge = centre.y - shapeHeight_ * 0.5f + stepOffset + skinWidth;

    const auto attempt = [&](float step) {
        std::uint32_t flags = kCollidedNone;
        float raised = 0.0f;
        if (step > 0.0f) {
            Hit hit;
            raised = sweep(centre, centre + Vec3::up() * step, hit) ? std::max(0.0f, hit.fraction * step - skinWidth) : step;
        }
        const Vec3 moved = slide(centre + Vec3::up() * raised, horizontal, true, flags);
        Landing l = settle(moved, raised, motion.y, horizontalLength, highestEdge);
        l.flags |= flags;
        return l;
    };
    const bool canStep = grounded_ && motion.y <= 0.0f && horizontalLength > kMinMove && stepOffset > 0.0f;
    Landing l = attempt(canStep ? stepOffset : 0.0f);
    if (canStep && l.steep) l = attempt(0.0f);

    grounded_ = l.grounded;
    lastMotion_ = l.position - start;
    transform().setPosition(l.position - center);
    return l.flags;
}

void CharacterController::reflect(TypeBuilder<CharacterController>& t) {
    t.field("center", &CharacterController::center)
        .field("radius", &CharacterController::radius)
        .field("height", &CharacterController::height)
        .field("slopeLimit", &CharacterController::slopeLimit)
        .field("stepOffset", &CharacterController::stepOffset)
        .field("skinWidth", &CharacterController::skinWidth)
        .privateField("grounded", &CharacterController::grounded_);
}

}  // namespace sw
