// 4x4 matrices for the GL backend, stored column by column as GL reads them.
//
// The engine's cameras look along their own +z; GL's view space looks along -z. The
// view matrix turns the camera's z around, so the picture keeps +x to the right and
// +y up as the engine's camera sees it.
#pragma once

#include <array>
#include <cmath>

#include "platform/math.h"

namespace platform::gl {

struct Mat4 {
  std::array<float, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

  float& at(int row, int column) { return m[static_cast<std::size_t>(column * 4 + row)]; }
  float at(int row, int column) const { return m[static_cast<std::size_t>(column * 4 + row)]; }
  const float* data() const { return m.data(); }

  Mat4 operator*(const Mat4& o) const {
    Mat4 r;
    for (int row = 0; row < 4; ++row) {
      for (int column = 0; column < 4; ++column) {
        float sum = 0;
        for (int k = 0; k < 4; ++k) sum += at(row, k) * o.at(k, column);
        r.at(row, column) = sum;
      }
    }
    return r;
  }
};

// Rotation columns scaled per axis, then the translation: a transform's world matrix.
inline Mat4 TranslateRotateScale(Vec3 position, Quat rotation, Vec3 scale) {
  const Vec3 axes[3] = {rotation * Vec3::right() * scale.x, rotation * Vec3::up() * scale.y,
                        rotation * Vec3::forward() * scale.z};
  Mat4 r;
  for (int c = 0; c < 3; ++c) {
    r.at(0, c) = axes[c].x;
    r.at(1, c) = axes[c].y;
    r.at(2, c) = axes[c].z;
  }
  r.at(0, 3) = position.x;
  r.at(1, 3) = position.y;
  r.at(2, 3) = position.z;
  return r;
}

// The inverse transpose of the rotation-and-scale part, for normals (3x3, column-major).
inline std::array<float, 9> NormalMatrix(Quat rotation, Vec3 scale) {
  auto inverse = [](float s) { return std::abs(s) > 1e-6f ? 1 / s : 0.0f; };
  const Vec3 axes[3] = {rotation * Vec3::right() * inverse(scale.x), rotation * Vec3::up() * inverse(scale.y),
                        rotation * Vec3::forward() * inverse(scale.z)};
  return {axes[0].x, axes[0].y, axes[0].z, axes[1].x, axes[1].y, axes[1].z, axes[2].x, axes[2].y, axes[2].z};
}

// World to GL view space for a camera at `position` turned by `rotation`.
inline Mat4 ViewMatrix(Vec3 position, Quat rotation) {
  const Quat inverse = rotation.inverse();
  const Vec3 axes[3] = {inverse * Vec3::right(), inverse * Vec3::up(), inverse * Vec3::forward()};
  Mat4 r;
  for (int c = 0; c < 3; ++c) {
    r.at(0, c) = axes[c].x;
    r.at(1, c) = axes[c].y;
    r.at(2, c) = -axes[c].z;  // the camera's forward becomes GL's -z
  }
  const Vec3 t = inverse * -position;
  r.at(0, 3) = t.x;
  r.at(1, 3) = t.y;
  r.at(2, 3) = -t.z;
  return r;
}

inline Mat4 Perspective(float fovYDegrees, float aspect, float near, float far) {
  const float f = 1 / std::tan(fovYDegrees * 0.5f * mathf::kDeg2Rad);
  Mat4 r;
  r.at(0, 0) = f / aspect;
  r.at(1, 1) = f;
  r.at(2, 2) = (far + near) / (near - far);
  r.at(2, 3) = 2 * far * near / (near - far);
  r.at(3, 2) = -1;
  r.at(3, 3) = 0;
  return r;
}

inline Mat4 Orthographic(float halfWidth, float halfHeight, float near, float far) {
  Mat4 r;
  r.at(0, 0) = 1 / halfWidth;
  r.at(1, 1) = 1 / halfHeight;
  r.at(2, 2) = -2 / (far - near);
  r.at(2, 3) = -(far + near) / (far - near);
  return r;
}

}  // namespace platform::gl
