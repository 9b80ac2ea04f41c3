// Parts that several machine models share: tyres, rims, lamps, hydraulic rams, glazing frames.
#pragma once

#include "engine/render/MeshBuilder.h"

namespace sw::models {

// Turns taking a shape's own y axis onto x (wheels on an axle) and onto z (along a machine).
inline const Quat kAxisX = Quat::angleAxis(90.0f, Vec3{0.0f, 0.0f, 1.0f});
inline const Quat kAxisZ = Quat::angleAxis(90.0f, Vec3{1.0f, 0.0f, 0.0f});

// A tyre about the pose's y axis: outer radius, width, bead radius (where the rim meets it), in
// metres; rounded shoulders, tread left to the texture (u goes round three times).
void tyre(MeshBuilder& b, const Pose& pose, float radius, float width, float beadRadius, int segments);
// A dished rim with hub and wheel nuts, both faces alike.
// segments round the barrel (the faces take five sixths of them); a far version passes fewer.
void rim(MeshBuilder& b, const Pose& pose, float radius, float width, int nuts, int segments = 24);
// A bevelled box centred at `at`, turned by Euler angles in degrees (the game's convention).
void boxAt(MeshBuilder& b, Vec3 at, Vec3 size, float bevel, Vec3 eulerDeg = {}, float uvPerMetre = 0.0f);
// A cylinder of the given diameter and length centred at `at`, along the axis the turn gives y.
void cylinderAt(MeshBuilder& b, Vec3 at, float diameter, float length, int segments, Vec3 eulerDeg = {});
// A window pane's frame: four bars of the given thickness around a size.x by size.y opening
// facing along the turn's z, centred at `at`.
void frameAt(MeshBuilder& b, Vec3 at, Vec2 size, float bar, float depth, Vec3 eulerDeg = {});
// A hydraulic ram along the pose's y axis from 0 to length: a barrel over the first share, a rod beyond.
void ram(MeshBuilder& b, const Pose& pose, float length, float barrelRadius, float barrelShare = 0.55f);

}  // namespace sw::models
