// CharacterController: an upright capsule that moves its object by swept queries instead of
// being simulated. Every move is swept against the solid colliders of the scene (triggers and
// wheels excepted), so nothing is passed through whatever the length of the move; it slides along
// walls, climbs steps up to stepOffset and slopes up to slopeLimit, follows the ground down, and
// is pushed out of bodies that move into it. Bodies do not collide with it: it pushes nothing.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/math/Vec.h"

class btCapsuleShape;
class btCollisionObject;

namespace sw {

template <class T>
class TypeBuilder;
class PhysicsWorld;

// What a move touched, as bits of CharacterController::move's result.
enum CollisionFlags : std::uint32_t {
    kCollidedNone = 0,
    kCollidedSides = 1u << 0,
    kCollidedAbove = 1u << 1,
    kCollidedBelow = 1u << 2,
};

class CharacterController : public Component {
    SW_COMPONENT(CharacterController)
public:
    CharacterController();
    ~CharacterController() override;

    // Moves the object by motion (world metres), sweeping, sliding, stepping and following the
    // ground; returns the CollisionFlags touched. Call once per frame with velocity × frame time.
    std::uint32_t move(Vec3 motion);
    // Standing on walkable ground after the last move.
    [[nodiscard]] bool isGrounded() const { return grounded_; }
    // How far the last move actually took the object, world metres.
    [[nodiscard]] Vec3 lastMotion() const { return lastMotion_; }

    static void reflect(TypeBuilder<CharacterController>& t);

    Vec3 center{0.0f, 0.9f, 0.0f};  // capsule centre above the object's origin (world axes, unscaled), m
    float radius = 0.3f;            // m
    float height = 1.8f;            // full height including both round ends, m
    float slopeLimit = 45.0f;       // steepest walkable ground, degrees from level
    float stepOffset = 0.35f;       // tallest step climbed without jumping, m
    float skinWidth = 0.01f;        // gap kept to every surface, m

private:
    struct Hit;
    struct Landing;
    [[nodiscard]] PhysicsWorld& physics() const;
    void ensureShape();
    [[nodiscard]] bool sweep(Vec3 from, Vec3 to, Hit& hit) const;
    [[nodiscard]] bool walkable(const Hit& hit, float highestEdge) const;
    Vec3 slide(Vec3 from, Vec3 motion, bool horizontalPass, std::uint32_t& flags) const;
    Landing settle(Vec3 from, float raised, float vertical, float horizontalLength, float highestEdge) const;
    Vec3 recover(Vec3 centre) const;

    std::unique_ptr<btCapsuleShape> shape_;
    std::unique_ptr<btCollisionObject> probe_;  // the capsule for overlap tests, never in the world
    float shapeRadius_ = 0.0f;
    float shapeHeight_ = 0.0f;
    bool grounded_ = false;
    Vec3 lastMotion_;
};

}  // namespace sw
