// FixedJoint: holds the object's body rigidly at the pose it has relative to the connected body at
// the moment the joint takes effect.
#pragma once

#include "engine/physics/Joint.h"

namespace sw {

class FixedJoint : public Joint {
    SW_COMPONENT(FixedJoint)
public:
    static void reflect(TypeBuilder<FixedJoint>& t);
};

}  // namespace sw
