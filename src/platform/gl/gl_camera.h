// What one camera sees, in GL terms: its matrices, where it stands and which layers
// it shows. Made fresh for every camera each frame.
#pragma once

#include <algorithm>
#include <cstdint>

#include "platform/gl/gl_math.h"
#include "platform/render.h"
#include "platform/transform.h"

namespace platform::gl {

struct CameraView {
  const Camera* camera = nullptr;
  Mat4 viewProjection;
  Vec3 position;
  Quat rotation;
  std::uint32_t cullingMask = 0;

  bool Shows(int layer) const { return layer >= 0 && layer < 32 && (cullingMask >> layer) & 1u; }
  Vec3 right() const { return rotation * Vec3::right(); }
  Vec3 up() const { return rotation * Vec3::up(); }
  Vec3 forward() const { return rotation * Vec3::forward(); }
  // Distance in front of the camera, along its view direction.
  float DepthOf(Vec3 world) const { return Dot(world - position, forward()); }
};

// `aspect`: width over height of the picture drawn into; the camera's own unless given.
inline CameraView MakeCameraView(const Camera& camera, float aspect = 0) {
  const Transform& t = camera.transform();
  if (aspect <= 0) aspect = camera.aspect();
  const float near = std::max(camera.nearClipPlane, 1e-3f);
  const float far = std::max(camera.farClipPlane, near + 1e-3f);
  const Mat4 projection = camera.orthographic
                              ? Orthographic(camera.orthographicSize * aspect, camera.orthographicSize, near, far)
                              : Perspective(camera.fieldOfView, aspect, near, far);
  return {&camera, projection * ViewMatrix(t.position(), t.rotation()), t.position(), t.rotation(), camera.cullingMask};
}

}  // namespace platform::gl
