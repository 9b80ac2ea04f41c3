/*
 * Answers a ray query by walking the broad phase with a callback that tests plain boxes itself and
 * hands other shapes to the library. castRay builds the callback on the stack and starts the walk,
 * which calls process for each candidate object. Both routes report into the one result object,
 * whose closest fraction shrinks as hits arrive, so later candidates have to beat it.
 */
#include "engine/physics/RayCast.h"

#include <limits>

namespace sw::physics_internal {

namespace {

// Holds the caller's result by reference, so it must not outlive it. The two ends must differ,
// because the direction is normalised.
class BoxFirstRay : public btBroadphaseRayCallback {
public:
    BoxFirstRay(btCollisionWorld::RayResultCallback& result, const btVector3& from, const btVector3& to)
        : result_(result), from_(from), to_(to) {
        fromPose_.setIdentity();
        fromPose_.setOrigin(from);
        toPose_.setIdentity();
        toPose_.setOrigin(to);
        // The broad phase's walk wants the direction's inverse and signs, as the library sets them.
        btVector3 dir = to - from;
        dir.normalize();
        for (int k = 0; k < 3; ++k) {
            // An axis the ray does not move along gets a huge inverse instead of a division by
            // zero. A ray straight down has direction (0, -1, 0), so the y inverse is -1 with sign
            // 1, and the other signs stay 0.
            m_rayDirectionInverse[k] = dir[k] == btScalar(0) ? btScalar(BT_LARGE_FLOAT) : btScalar(1) / dir[k];
            m_signs[static_cast<unsigned>(k)] = m_rayDirectionInverse[k] < btScalar(0) ? 1U : 0U;
        }
        m_lambda_max = dir.dot(to - from);
    }

    bool process(const btBroadphaseProxy* proxy) override {
        // Nothing can be nearer than fraction 0, so further candidates are skipped.
        if (result_.m_closestHitFraction == btScalar(0)) return false;
        auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
        // The filter has to be asked here, because rayTestSingle does not ask it.
        if (!result_.needsCollision(object->getBroadphaseHandle())) return true;
        const btCollisionShape* shape = object->getCollisionShape();
        if (shape->getShapeType() == BOX_SHAPE_PROXYTYPE) {
            btScalar fraction = 0;
            btVector3 normal;
            if (rayEntersBox(*static_cast<const btBoxShape*>(shape), object->getWorldTransform(), from_, to_, fraction, normal)) {
                // The result overwrites its closest hit with whatever it is given, so a farther
                // box must be held back here. On a tie the first one found stays.
                if (fraction < result_.m_closestHitFraction) {
                    btCollisionWorld::LocalRayResult hit(object, nullptr, normal, fraction);
                    // True says the normal is already in world space, so it is not rotated again.
                    result_.addSingleResult(hit, true);
                }
                return true;
            }
            // Missed: nothing to report, unless the ray starts inside, which the library decides.
            if (!startsInside(*static_cast<const btBoxShape*>(shape), object->getWorldTransform())) return true;
        }
        // Boxes inside a compound come this way too, since only the object's outermost shape type
        // is checked above.
        btCollisionWorld::rayTestSingle(fromPose_, toPose_, object, shape, object->getWorldTransform(), result_);
        return true;
    }

private:
    bool startsInside(const btBoxShape& box, const btTransform& pose) const {
        const btVector3 local = pose.invXform(from_);
        const btVector3 half = box.getHalfExtentsWithMargin();
        return btFabs(local.x()) <= half.x() && btFabs(local.y()) <= half.y() && btFabs(local.z()) <= half.z();
    }

    btCollisionWorld::RayResultCallback& result_;
    btVector3 from_;
    btVector3 to_;
    btTransform fromPose_;
    btTransform toPose_;
};

}  // namespace

bool rayEntersBox(const btBoxShape& box, const btTransform& pose, const btVector3& from, const btVector3& to,
                  btScalar& fraction, btVector3& normal) {
    // The slab test in the box's own frame; the margin lies inside a box, so its faces are the
    // half extents with the margin.
    const btVector3 a = pose.invXform(from);
    const btVector3 d = pose.invXform(to) - a;
    const btVector3 half = box.getHalfExtentsWithMargin();
    btScalar enter = -std::numeric_limits<btScalar>::infinity();
    btScalar leave = std::numeric_limits<btScalar>::infinity();
    int axis = -1;
    btScalar side = 0;
    for (int k = 0; k < 3; ++k) {
        if (d[k] == btScalar(0)) {
            if (btFabs(a[k]) > half[k]) return false;
            continue;
        }
        // With half extent 1, a start at -3 and a move of 4, the slab is entered at (-1 + 3) / 4 =
        // 0.5 and left at 1; moving toward plus, the ray meets the minus face.
        const btScalar t0 = (-half[k] - a[k]) / d[k];
        const btScalar t1 = (half[k] - a[k]) / d[k];
        const btScalar near = btMin(t0, t1);
        const btScalar far = btMax(t0, t1);
        if (near > enter) {
            enter = near;
            axis = k;
            side = d[k] > 0 ? btScalar(-1) : btScalar(1);
        }
        leave = btMin(leave, far);
    }
    // No axis means a ray of zero length. A negative entry means the ray starts inside or the box
    // lies behind it, and one above 1 lies past the ray's end. The outputs are untouched on false.
    if (axis < 0 || enter > leave || enter < btScalar(0) || enter > btScalar(1)) return false;
    fraction = enter;
    btVector3 local(0, 0, 0);
    local[axis] = side;
    normal = pose.getBasis() * local;
    return true;
}

void castRay(btCollisionWorld& world, btCollisionWorld::ClosestRayResultCallback& result) {
    BoxFirstRay walk(result, result.m_rayFromWorld, result.m_rayToWorld);
    world.getBroadphase()->rayTest(result.m_rayFromWorld, result.m_rayToWorld, walk);
}

}  // namespace sw::physics_internal
