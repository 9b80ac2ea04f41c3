/*
 * Adds no settings of its own; reflection exposes the base joint's.
 */
#include "engine/physics/FixedJoint.h"

#include "engine/scene/Reflection.h"

namespace sw {

void FixedJoint::reflect(TypeBuilder<FixedJoint>& t) { t.base<Joint>(); }

}  // namespace sw
