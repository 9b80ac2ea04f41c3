/*
 * Converts between local and world poses and keeps the cached world pose current on demand. The
 * local pose is the source of truth: world setters convert through the parent and store a local
 * value, which marks this transform and its descendants stale. The next read recomputes the cache,
 * parents first. The hierarchy itself belongs to Object, to which the parent, child and sibling
 * calls forward.
 */
#include "engine/core/Transform.h"

#include <cassert>

#include "engine/core/Object.h"
#include "engine/core/TransformWatcher.h"

namespace sw {

Transform* Transform::parent() const {
    Object* p = object_->parent();
    return p ? &p->transform() : nullptr;
}

int Transform::childCount() const { return static_cast<int>(object_->children().size()); }

Transform& Transform::child(int index) const {
    assert(index >= 0 && index < childCount() && "child index out of range");
    return object_->children()[static_cast<std::size_t>(index)]->transform();
}

Transform* Transform::find(std::string_view path) const {
    Object* o = object_->find(path);
    return o ? &o->transform() : nullptr;
}

void Transform::setParent(Transform* newParent, bool worldPositionStays) {
    object_->setParent(newParent ? &newParent->gameObject() : nullptr, worldPositionStays);
}

int Transform::siblingIndex() const { return object_->siblingIndex(); }
void Transform::setSiblingIndex(int index) { object_->setSiblingIndex(index); }

Transform::~Transform() {
    // The watcher may still list this transform after an unacknowledged report, so it has to drop
    // it before the memory goes.
    if (watcher_ && moveReported_) watcher_->transformForgotten(*this);
}

void Transform::watch(TransformWatcher& watcher) {
    assert((!watcher_ || watcher_ == &watcher) && "a transform has one watcher");
    if (watchCount_++ > 0) return;
    watcher_ = &watcher;
    moveReported_ = false;
    // Marking stops at stale transforms, so a watched one must start fresh or its first move would
    // go unreported.
    updateWorld();
}

void Transform::unwatch() {
    assert(watchCount_ > 0 && "unwatch without watch");
    if (--watchCount_ > 0) return;
    if (moveReported_) watcher_->transformForgotten(*this);
    watcher_ = nullptr;
    moveReported_ = false;
}

// The report goes out before the stale flag is raised, so a world pose read inside
// transformMoved() is still the cached one.
void Transform::markWorldDirty() {
    if (watcher_ && !moveReported_) {
        moveReported_ = true;
        watcher_->transformMoved(*this);
    }
    if (worldDirty_) return;
    worldDirty_ = true;
    for (const auto& child : object_->children()) child->transform().markWorldDirty();
}

void Transform::recomputeWorld() const {
    const Transform* p = parent();
    if (p) {
        p->updateWorld();
        // With an unrotated parent at x = 10 and scale 2, local x = 1 lands at 10 + 2 * 1 = 12.
        worldPosition_ = p->worldPosition_ + p->worldRotation_ * scale(p->worldScale_, localPosition_);
        worldRotation_ = p->worldRotation_ * localRotation_;
        worldScale_ = scale(p->worldScale_, localScale_);
    } else {
        worldPosition_ = localPosition_;
        worldRotation_ = localRotation_;
        worldScale_ = localScale_;
    }
    worldDirty_ = false;
    matrixDirty_ = true;
}

void Transform::setPosition(Vec3 worldPosition) {
    const Transform* p = parent();
    setLocalPosition(p ? p->inverseTransformPoint(worldPosition) : worldPosition);
}

void Transform::setRotation(Quat worldRotation) {
    const Transform* p = parent();
    setLocalRotation(p ? p->rotation().inverse() * worldRotation : worldRotation);
}

// Each setter depends only on the parent's pose, so their order does not matter; version() grows
// by two.
void Transform::setPositionAndRotation(Vec3 worldPosition, Quat worldRotation) {
    setPosition(worldPosition);
    setRotation(worldRotation);
}

void Transform::rotate(Vec3 eulerDeg, Space space) {
    const Quat delta = Quat::euler(eulerDeg);
    // Multiplying on the right turns about the transform's own axes, on the left about the world
    // axes.
    if (space == Space::Self) setLocalRotation(localRotation_ * delta);
    else setRotation(delta * rotation());
}

void Transform::rotate(Vec3 axis, float angleDeg, Space space) {
    const Quat delta = Quat::angleAxis(angleDeg, axis);
    if (space == Space::Self) setLocalRotation(localRotation_ * delta);
    else setRotation(delta * rotation());
}

void Transform::translate(Vec3 delta, Space space) {
    // Self applies rotation but no scale, so the distance moved is the length of delta in world
    // units.
    setPosition(position() + (space == Space::Self ? rotation() * delta : delta));
}

void Transform::lookAt(Vec3 worldTarget, Vec3 worldUp) {
    const Vec3 dir = worldTarget - position();
    if (dir.lengthSquared() < 1e-12f) return;  // looking at itself: keep the current rotation
    setRotation(Quat::lookRotation(dir, worldUp));
}

Vec3 Transform::transformPoint(Vec3 localPoint) const {
    return position() + rotation() * scale(lossyScale(), localPoint);
}

Vec3 Transform::inverseTransformPoint(Vec3 worldPoint) const {
    const Vec3 s = lossyScale();
    const Vec3 local = rotation().inverse() * (worldPoint - position());
    // An axis with zero scale cannot be inverted, so it yields 0 instead of dividing by zero.
    return {s.x != 0 ? local.x / s.x : 0.0f, s.y != 0 ? local.y / s.y : 0.0f, s.z != 0 ? local.z / s.z : 0.0f};
}

Vec3 Transform::inverseTransformDirection(Vec3 worldDirection) const {
    return rotation().inverse() * worldDirection;
}

// Reads the cached pose directly, so updateWorld() must run first, as localToWorldMatrix() does.
void Transform::updateMatrix() const {
    worldMatrix_ = Mat4::trs(worldPosition_, worldRotation_, worldScale_);
    matrixDirty_ = false;
}

std::weak_ptr<char> Transform::lifeWatch() const { return object_->lifeWatch(); }

}  // namespace sw
