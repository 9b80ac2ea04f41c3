// GarageLooks: what a machine's paint, parts and plate picture change on a vehicle or on its
// display model. Both carry the same objects and materials, so one walk over the subtree serves
// the garage's turntable and the vehicles of the mode scenes.
#pragma once

#include <cstdint>
#include <string>

#include "game/garage/GarageCatalog.h"

namespace sw {
class Object;
class ProgressStore;
class ResourceLibrary;
class Sprite;
}  // namespace sw

namespace sw::garage {

// The name of the object parts are mounted on (every machine's body).
inline constexpr std::string_view kPartMountName = "Body";
// Prefix of the objects the parts add (one per part kind, kept and switched between options).
inline constexpr std::string_view kPartObjectPrefix = "GaragePart";

// Repaints the renderers of root's subtree that use the machine's body or second material
// (or a repainted copy of it) with the given colours.
void applyPaint(Object& root, ResourceLibrary& resources, const Machine& machine, std::uint32_t body,
                std::uint32_t second);
// Fits the part options (indexed by PartKind) on root's subtree, a machine of the given mode: rim
// colour, exhaust stacks, guard, roof bar, and the horn clip of a crane carrier's drive controller.
// Kinds the mode does not take are left alone. Call it before applyPaint: the stock rims of the
// machines with painted hubs go back to the material that paint repaints.
void applyParts(Object& root, ResourceLibrary& resources, Mode mode, const std::array<int, 5>& options);
// Shows picture (or the stock plate when null) on the subtree's number plates.
void applyPlatePicture(Object& root, ResourceLibrary& resources, const Sprite* picture);
// Paint and parts of a machine as the store holds them, and platePicture (when not null) on its plates.
void applyStoredLooks(Object& root, ResourceLibrary& resources, const ProgressStore& store, int machine,
                      const Sprite* platePicture);
// Registers the horn clips the horn parts play (does nothing when they are there already).
void addHornClips(ResourceLibrary& resources);

}  // namespace sw::garage
