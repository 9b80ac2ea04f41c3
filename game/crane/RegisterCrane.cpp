#include "engine/scene/Reflection.h"

namespace sw {

// Registers the component types of this subsystem.
void registerCraneTypes(TypeRegistry& /*types*/) {}

}  // namespace sw
