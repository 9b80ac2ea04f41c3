#include "game/onfoot/DriverPanel.h"

#include "engine/scene/Reflection.h"

namespace sw {

void DriverPanel::reflect(TypeBuilder<DriverPanel>&) {}

}  // namespace sw
