/*
 * Looks the dozer success panel up by its interface, so callers need not know the implementing
 * class.
 */
#include "game/ads/DozerPanel.h"

#include "engine/core/World.h"

namespace sw {

DozerPanel* findDozerPanel(const World& world) { return world.findFirst<DozerPanel>(); }

}  // namespace sw
