// Conversions between the engine's math types and Bullet's, and the pose helpers the
// backend shares.
#pragma once

#include <LinearMath/btTransform.h>

#include <algorithm>
#include <cmath>

#include "platform/math.h"
#include "platform/transform.h"

namespace platform::bullet {

inline btVector3 ToBt(Vec3 v) { return {v.x, v.y, v.z}; }
inline btQuaternion ToBt(Quat q) { return {q.x, q.y, q.z, q.w}; }
inline Vec3 ToVec3(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline Quat ToQuat(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }

// A Transform's world pose without scale.
inline btTransform WorldPose(const Transform& t) { return btTransform(ToBt(t.rotation()), ToBt(t.position())); }

inline Vec3 Abs(Vec3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }

// Poses read back from Transforms carry float rounding; smaller differences are no
// change. Positions far from the origin round more coarsely.
inline bool SamePose(const btTransform& a, const btTransform& b) {
  const btVector3 d = a.getOrigin() - b.getOrigin();
  const btScalar tolerance = btScalar(1e-4) + btScalar(1e-6) * a.getOrigin().length();
  if (d.length2() > tolerance * tolerance) return false;
  const btQuaternion qa = a.getRotation();
  btQuaternion qb = b.getRotation();
  if (qa.dot(qb) < 0) qb = -qb;
  const btQuaternion dq = qa - qb;
  return std::max({std::fabs(dq.x()), std::fabs(dq.y()), std::fabs(dq.z()), std::fabs(dq.w())}) < btScalar(1e-5);
}

inline bool SameVec(Vec3 a, Vec3 b) { return (a - b).sqrMagnitude() <= 1e-12f; }

}  // namespace platform::bullet
