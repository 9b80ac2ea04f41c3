/*
 * Turns the graphics quality level into a multiplier that the smoke and dust components apply to
 * their emission rates.
 */
#include "game/effects/EffectQuality.h"

#include "engine/core/World.h"
#include "engine/render/GraphicsSettings.h"

namespace sw {

float particleShare(const World& world) {
    const GraphicsSettings* graphics = world.service<GraphicsSettings>();
    return graphics && graphics->qualityLevel() == 0 ? kLowPresetParticleShare : 1.0f;
}

}  // namespace sw
