// Collider: the base of the shapes that give an object a physical extent. A collider on an object
// with a Rigidbody, or below one, moves with that body; otherwise it is static. A trigger collider
// pushes nothing and reports overlaps through OnTriggerEnter / Stay / Exit.
#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/math/Vec.h"

class btCollisionShape;

namespace sw {

template <class T>
class TypeBuilder;
class PhysicsWorld;
class Rigidbody;
struct ColliderState;

class Collider : public Component {
    SW_COMPONENT(Collider)
public:
    ~Collider() override;

    [[nodiscard]] bool isTrigger() const { return isTrigger_; }
    void setTrigger(bool trigger);
    // Friction of this collider's surface; a contact's friction is the product of both sides' values
    // (the default gives contacts 0.25). Negative or non-finite values are ignored.
    [[nodiscard]] float friction() const { return friction_; }
    void setFriction(float friction);
    // The library's own surface friction, which colliders have unless set.
    static constexpr float kDefaultFriction = 0.5f;
    // The body this collider moves with (on its object or the nearest above it), or nullptr.
    [[nodiscard]] Rigidbody* attachedRigidbody() const;
    // True if the other collider's object carries the tag.
    [[nodiscard]] bool compareTag(std::string_view tag) const;

    void OnEnable() override;
    void OnDisable() override;

    static void reflect(TypeBuilder<Collider>& t);

    // The physics shape at the given world scale, centred on the collider's own centre; nullptr for
    // colliders without a solid shape (wheels).
    [[nodiscard]] virtual std::unique_ptr<btCollisionShape> makeShape(Vec3 scale) const = 0;
    // The shape's centre in the object's local space.
    [[nodiscard]] virtual Vec3 shapeCenter() const { return {}; }

protected:
    // Tells the physics world to rebuild this collider's shape before the next step.
    void shapeChanged();

private:
    friend class PhysicsWorld;

    bool isTrigger_ = false;
    float friction_ = kDefaultFriction;
    ColliderState* state_ = nullptr;
    PhysicsWorld* world_ = nullptr;
};

}  // namespace sw
