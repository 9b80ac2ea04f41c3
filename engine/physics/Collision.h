// Collision: what a collision callback learns about the contact with another collider.
#pragma once

#include <array>

#include "engine/math/Vec.h"

namespace sw {

class Collider;
class Object;
class Rigidbody;

// One point of a contact, in world space; the normal points from the other collider toward this one.
struct ContactPoint {
    Vec3 point;
    Vec3 normal;
    float separation = 0.0f;  // negative while the shapes overlap, metres
};

struct Collision {
    Collider* collider = nullptr;    // the other collider
    Object* gameObject = nullptr;    // the other collider's object
    Rigidbody* rigidbody = nullptr;  // the other collider's body, or nullptr for a static collider
    // Velocity of this side minus the other side at the first contact point, m/s.
    Vec3 relativeVelocity;
    std::array<ContactPoint, 4> contacts{};
    int contactCount = 0;  // 0 on exit
};

}  // namespace sw
