/*
 * Ties a collider's life to the physics world: enabling adds it, disabling or destroying removes
 * it, and a changed property is passed on in between. Changes made while it has no state or world
 * are only stored.
 */
#include "engine/physics/Collider.h"

#include <cmath>

#include <btBulletDynamicsCommon.h>

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Reflection.h"

namespace sw {

Collider::~Collider() {
    if (state_ && world_) world_->removeCollider(*this);
}

void Collider::OnEnable() { scene().extension<PhysicsWorld>().addCollider(*this); }

void Collider::OnDisable() {
    if (world_) world_->removeCollider(*this);
}

void Collider::setTrigger(bool trigger) {
    // An unchanged value returns early, which spares a needless shape rebuild.
    if (isTrigger_ == trigger) return;
    isTrigger_ = trigger;
    shapeChanged();
}

void Collider::setFriction(float friction) {
    if (!std::isfinite(friction) || friction < 0.0f || friction == friction_) return;
    friction_ = friction;
    shapeChanged();
}

void Collider::shapeChanged() {
    if (state_ && world_) world_->colliderChanged(*this);
}

Rigidbody* Collider::attachedRigidbody() const {
    // The search starts at the collider's own object and climbs. Inactive or disabled bodies are
    // skipped, so the next active one above is returned instead.
    for (const Object* o = &gameObject(); o; o = o->parent())
        if (Rigidbody* rb = o->getComponent<Rigidbody>(); rb && rb->isActiveAndEnabled()) return rb;
    return nullptr;
}

bool Collider::compareTag(std::string_view tag) const { return gameObject().compareTag(tag); }

void Collider::reflect(TypeBuilder<Collider>& t) {
    t.property("isTrigger", &Collider::isTrigger, &Collider::setTrigger).property("friction", &Collider::friction, &Collider::setFriction);
}

}  // namespace sw
