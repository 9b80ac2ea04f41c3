// LampChoice: which lamps light each draw item. A renderer lights a pixel with a handful of lamps
// at most, and a dusk site holds more than that (headlights, indicators, floodlights, reversing
// lamps); choosing per item, among the lamps whose reach touches its bounding sphere, lets every
// lamp light what is near it however many the scene holds.
#pragma once

#include "engine/math/Vec.h"
#include "engine/render/RenderFrame.h"

namespace sw {

// How much a light gives an item's bounding sphere at the sphere's point nearest the light (its
// colour's luminance times the lamp's distance falloff and 1 inside a spot's cone), 0 when it does
// not reach the sphere at all. Directional lights reach everything at full strength.
[[nodiscard]] float lampReach(const LightData& light, Vec3 centre, float radius);

// Fills every item's `lamps` with up to kLampsPerItem of the frame's first kMaxFrameLights lights
// that reach it, strongest first, leaving out the sun (a directional first light, which lights
// everything anyway). Of lamps that give an item the same (a ground that holds them all) the ones
// whose reach is nearer the eye come first, as they light what the camera sees up close.
void chooseLamps(RenderFrame& frame, Vec3 eye);

}  // namespace sw
