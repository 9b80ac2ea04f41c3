// Conversions between the engine's math types and the physics library's.
#pragma once

#include <btBulletDynamicsCommon.h>

#include "engine/math/Quat.h"
#include "engine/math/Vec.h"

namespace sw {

inline btVector3 toBt(Vec3 v) { return {v.x, v.y, v.z}; }
inline btQuaternion toBt(Quat q) { return {q.x, q.y, q.z, q.w}; }
inline Vec3 toSw(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline Quat toSw(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }
inline btTransform toBt(Vec3 p, Quat q) { return btTransform(toBt(q), toBt(p)); }

}  // namespace sw
