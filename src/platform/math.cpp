/*
 * Builds, combines and reads back rotations as quaternions, and adds scalar helpers for angles and
 * ranges. In a product the right-hand rotation acts first, which Euler relies on for its order and
 * eulerAngles undoes. Turning a vector and reading angles both assume unit length, so results that
 * are not unit by construction are normalized.
 */
#include "platform/math.h"

namespace platform {

Quat Quat::AngleAxis(float degrees, Vec3 axis) {
  const Vec3 n = axis.normalized();
  // A unit quaternion holds the sine and cosine of half the angle: 90 degrees about up gives (0,
  // 0.707, 0, 0.707). The axis must not be zero.
  const float half = degrees * mathf::kDeg2Rad * 0.5f;
  const float s = std::sin(half);
  return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quat Quat::Euler(Vec3 degrees) {
  // z first, then x, then y: q = qy * qx * qz.
  return AngleAxis(degrees.y, Vec3::up()) * AngleAxis(degrees.x, Vec3::right()) *
         AngleAxis(degrees.z, Vec3::forward());
}

Quat Quat::FromToRotation(Vec3 from, Vec3 to) {
  const Vec3 a = from.normalized();
  const Vec3 b = to.normalized();
  const float d = Dot(a, b);
  if (d > 0.999999f) return identity();
  // Opposite directions have a zero cross product, so any axis at right angles to `a` will do. The
  // second try covers `a` lying along right itself.
  if (d < -0.999999f) {
    Vec3 axis = Cross(Vec3::right(), a);
    if (axis.sqrMagnitude() < 1e-6f) axis = Cross(Vec3::up(), a);
    return AngleAxis(180.0f, axis);
  }
  const Vec3 c = Cross(a, b);
  // The cross product has length sin and w is 1 + cos, which stand in the ratio of the half
  // angle's sine and cosine. Normalizing therefore gives the rotation without trigonometry.
  return Quat{c.x, c.y, c.z, 1.0f + d}.normalized();
}

Quat Quat::LookRotation(Vec3 forward, Vec3 up) {
  const Vec3 f = forward.normalized();
  if (f.sqrMagnitude() < 1e-6f) return identity();
  Vec3 r = Cross(up, f).normalized();
  // `up` runs along the view direction and gives no sideways axis, so +z takes its place. Looking
  // straight up then gives -x as right.
  if (r.sqrMagnitude() < 1e-6f) r = Cross(Vec3::forward(), f).normalized();
  const Vec3 u = Cross(f, r);
  // Rotation matrix with columns r, u, f to quaternion.
  const float m00 = r.x, m01 = u.x, m02 = f.x;
  const float m10 = r.y, m11 = u.y, m12 = f.y;
  const float m20 = r.z, m21 = u.z, m22 = f.z;
  const float trace = m00 + m11 + m22;
  Quat q;
  // Each branch divides by four times a component that is large in its case, which keeps the
  // divisor away from zero. For the identity the trace is 3, `s` is 4 and w is 1.
  if (trace > 0) {
    const float s = std::sqrt(trace + 1.0f) * 2;
    q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
  } else if (m00 > m11 && m00 > m22) {
    const float s = std::sqrt(1.0f + m00 - m11 - m22) * 2;
    q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
  } else if (m11 > m22) {
    const float s = std::sqrt(1.0f + m11 - m00 - m22) * 2;
    q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
  } else {
    const float s = std::sqrt(1.0f + m22 - m00 - m11) * 2;
    q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
  }
  return q.normalized();
}

Quat Quat::Slerp(Quat a, Quat b, float t) {
  t = mathf::Clamp01(t);
  float d = Dot(a, b);
  // A quaternion and its negative are the same rotation; flipping one makes the blend take the
  // shorter way.
  if (d < 0) {
    b = {-b.x, -b.y, -b.z, -b.w};
    d = -d;
  }
  // Nearly equal rotations would divide by a sine close to zero, so they are blended linearly.
  if (d > 0.9995f) {
    return Quat{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                a.w + (b.w - a.w) * t}
        .normalized();
  }
  const float theta = std::acos(d);
  const float sa = std::sin((1 - t) * theta) / std::sin(theta);
  const float sb = std::sin(t * theta) / std::sin(theta);
  return {a.x * sa + b.x * sb, a.y * sa + b.y * sb, a.z * sa + b.z * sb, a.w * sa + b.w * sb};
}

Quat Quat::operator*(Quat o) const {
  return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y + y * o.w + z * o.x - x * o.z,
          w * o.z + z * o.w + x * o.y - y * o.x, w * o.w - x * o.x - y * o.y - z * o.z};
}

Vec3 Quat::operator*(Vec3 v) const {
  const Vec3 u{x, y, z};
  // Equals q * v * inverse(q) for a unit quaternion, with fewer multiplications.
  const Vec3 t = Cross(u, v) * 2.0f;
  return v + t * w + Cross(u, t);
}

Quat Quat::normalized() const {
  const float m = std::sqrt(x * x + y * y + z * z + w * w);
  return m > 1e-8f ? Quat{x / m, y / m, z / m, w / m} : identity();
}

Vec3 Quat::eulerAngles() const {
  // Inverse of q = qy * qx * qz (rotation matrix R = Ry Rx Rz).
  const float m12 = 2 * (y * z - w * x);  // -sin(x)
  float ex;
  float ey;
  float ez;
  if (std::fabs(m12) < 0.99999f) {
    // The arcsine keeps x within 90 degrees of level, so other triples can come back for the same
    // rotation: Euler(100, 0, 0) reads as (80, 180, 180).
    ex = std::asin(-m12);
    ey = std::atan2(2 * (x * z + w * y), 1 - 2 * (x * x + y * y));
    ez = std::atan2(2 * (x * y + w * z), 1 - 2 * (x * x + z * z));
  } else {
    // Gimbal lock: put the whole remaining turn into y.
    ex = m12 < 0 ? mathf::kPi / 2 : -mathf::kPi / 2;
    ey = std::atan2(-2 * (x * z - w * y), 1 - 2 * (y * y + z * z));
    ez = 0;
  }
  return {mathf::Repeat360(ex * mathf::kRad2Deg), mathf::Repeat360(ey * mathf::kRad2Deg),
          mathf::Repeat360(ez * mathf::kRad2Deg)};
}

float Dot(Quat a, Quat b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }

float Angle(Quat a, Quat b) {
  // The absolute value treats a quaternion and its negative as equal, and the limit of 1 keeps
  // rounding from pushing acos out of its domain.
  const float d = std::min(std::fabs(Dot(a, b)), 1.0f);
  return d > 0.999999f ? 0.0f : std::acos(d) * 2.0f * mathf::kRad2Deg;
}

namespace mathf {

float InverseLerp(float a, float b, float v) { return a == b ? 0.0f : Clamp01((v - a) / (b - a)); }

float MoveTowards(float current, float target, float maxDelta) {
  // Landing on the target when it is within reach prevents overshoot: from 9 towards 10 by 3 gives
  // 10.
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + (target > current ? maxDelta : -maxDelta);
}

float Repeat360(float degrees) {
  float r = std::fmod(degrees, 360.0f);
  if (r < 0) r += 360.0f;
  // A tiny negative angle plus 360 can round to exactly 360, which lies outside the range.
  return r >= 360.0f ? 0.0f : r;
}

float DeltaAngle(float current, float target) {
  // From 350 to 10 the difference of -340 wraps to 20; from 10 to 350 it is 340, which becomes
  // -20.
  float d = Repeat360(target - current);
  if (d > 180.0f) d -= 360.0f;
  return d;
}

float PingPong(float t, float length) {
  if (length <= 0) return 0;
  // One period is up and back. With length 3, t = 4 gives 3 - |4 - 3| = 2, on the way down.
  const float r = std::fmod(std::fabs(t), length * 2);
  return length - std::fabs(r - length);
}

}  // namespace mathf
}  // namespace platform
