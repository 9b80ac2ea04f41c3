// Transform: position, rotation and scale of a scene object relative to its parent, and the
// conversions between local and world space. Every Object has exactly one.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/math/Mat4.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec.h"

namespace sw {

class Object;
class TransformWatcher;

enum class Space { Self, World };

class Transform {
public:
    explicit Transform(Object& owner) : object_(&owner) {}
    ~Transform();
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    [[nodiscard]] Object& gameObject() const { return *object_; }
    [[nodiscard]] Transform* parent() const;
    [[nodiscard]] int childCount() const;
    [[nodiscard]] Transform& child(int index) const;
    // Descendant by slash-separated names relative to this transform, or nullptr.
    [[nodiscard]] Transform* find(std::string_view path) const;
    // Re-parents this transform; keeps the world pose when worldPositionStays, else keeps the local pose.
    void setParent(Transform* newParent, bool worldPositionStays = true);
    [[nodiscard]] int siblingIndex() const;
    void setSiblingIndex(int index);

    [[nodiscard]] Vec3 localPosition() const { return localPosition_; }
    [[nodiscard]] Quat localRotation() const { return localRotation_; }
    [[nodiscard]] Vec3 localScale() const { return localScale_; }
    // Local Euler angles in degrees, each in [0, 360).
    [[nodiscard]] Vec3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void setLocalPosition(Vec3 p) { localPosition_ = p; touch(); }
    void setLocalRotation(Quat q) { localRotation_ = q.normalized(); touch(); }
    void setLocalScale(Vec3 s) { localScale_ = s; touch(); }
    void setLocalEulerAngles(Vec3 eulerDeg) { setLocalRotation(Quat::euler(eulerDeg)); }

    [[nodiscard]] Vec3 position() const {
        updateWorld();
        return worldPosition_;
    }
    [[nodiscard]] Quat rotation() const {
        updateWorld();
        return worldRotation_;
    }
    // World Euler angles in degrees, each in [0, 360).
    [[nodiscard]] Vec3 eulerAngles() const { return rotation().eulerAngles(); }
    // Product of the scales up the hierarchy (exact without rotated non-uniform scales).
    [[nodiscard]] Vec3 lossyScale() const {
        updateWorld();
        return worldScale_;
    }
    void setPosition(Vec3 worldPosition);
    void setRotation(Quat worldRotation);
    void setEulerAngles(Vec3 eulerDeg) { setRotation(Quat::euler(eulerDeg)); }
    // Sets world position and rotation together.
    void setPositionAndRotation(Vec3 worldPosition, Quat worldRotation);

    [[nodiscard]] Vec3 forward() const { return rotation() * Vec3::forward(); }
    [[nodiscard]] Vec3 right() const { return rotation() * Vec3::right(); }
    [[nodiscard]] Vec3 up() const { return rotation() * Vec3::up(); }

    // Rotates by Euler angles in degrees about this transform's own axes (Self) or the world axes.
    void rotate(Vec3 eulerDeg, Space space = Space::Self);
    // Rotates by angleDeg degrees about axis, given in own or world axes.
    void rotate(Vec3 axis, float angleDeg, Space space = Space::Self);
    // Moves by a vector given in own axes (Self) or world axes.
    void translate(Vec3 delta, Space space = Space::Self);
    // Turns the forward axis toward a world point, with worldUp as the up hint.
    void lookAt(Vec3 worldTarget, Vec3 worldUp = Vec3::up());

    [[nodiscard]] Vec3 transformPoint(Vec3 localPoint) const;
    [[nodiscard]] Vec3 inverseTransformPoint(Vec3 worldPoint) const;
    // Rotates a direction from local to world space (no scale).
    [[nodiscard]] Vec3 transformDirection(Vec3 localDirection) const { return rotation() * localDirection; }
    [[nodiscard]] Vec3 inverseTransformDirection(Vec3 worldDirection) const;
    [[nodiscard]] const Mat4& localToWorldMatrix() const {
        updateWorld();
        if (matrixDirty_) updateMatrix();
        return worldMatrix_;
    }

    // Grows on every change of this transform's local pose; observers compare it to notice moves.
    [[nodiscard]] std::uint64_t version() const { return version_; }
    [[nodiscard]] std::weak_ptr<char> lifeWatch() const;

    // Marks the cached world pose of this transform and everything below it as stale; the object
    // calls it when it changes parent.
    void markWorldDirty();

    // Starts reporting changes of the world pose to the watcher; a transform has at most one
    // watcher, which may watch it several times (each watch is matched by one unwatch).
    void watch(TransformWatcher& watcher);
    // Ends one watch; the last one detaches the watcher.
    void unwatch();
    // Tells the watcher's report was handled: the next change is reported again.
    void acknowledgeMove() {
        updateWorld();
        moveReported_ = false;
    }

private:
    void touch() {
        ++version_;
        markWorldDirty();
    }
    // Brings the cached world pose up to date, parents first.
    void updateWorld() const {
        if (worldDirty_) recomputeWorld();
    }
    void recomputeWorld() const;
    void updateMatrix() const;

    Object* object_;
    // World pose, computed on demand. A stale transform has only stale descendants, so marking
    // stops at the first one already stale. The render gather reads the flags and the matrix.
    mutable bool worldDirty_ = true;
    mutable bool matrixDirty_ = true;  // worldMatrix_ lags the world pose
    mutable Mat4 worldMatrix_;
    mutable Vec3 worldPosition_{};
    mutable Quat worldRotation_{};
    mutable Vec3 worldScale_ = Vec3::one();
    Vec3 localPosition_{};
    Quat localRotation_{};
    Vec3 localScale_ = Vec3::one();
    std::uint64_t version_ = 0;
    // A watched transform without a pending report has a fresh world pose, and a stale transform
    // has only stale descendants, so marking always reaches the watched transforms below it.
    TransformWatcher* watcher_ = nullptr;
    int watchCount_ = 0;
    bool moveReported_ = false;
};

}  // namespace sw
