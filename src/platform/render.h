// What can be seen: cameras, renderers with their materials, lights.
//
// These components keep their full state without a drawing backend; the GL backend
// only reads them. A camera looks along its own +z with +y up and +x to the right of
// the picture. Orthographic cameras see `orthographicSize` units from the centre to
// the top edge; perspective cameras a vertical `fieldOfView` in degrees.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/component.h"
#include "platform/math.h"

namespace platform {

// Anything whose colour (and alpha) a fade tween can drive.
class ColorTinted {
 public:
  virtual ~ColorTinted() = default;
  virtual Color tint() const = 0;
  virtual void SetTint(Color color) = 0;
};

class Camera : public Behaviour {
 public:
  bool orthographic = false;
  float orthographicSize = 5;  // half the view height in world units
  float fieldOfView = 60;      // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000;
  Color backgroundColor{0.19f, 0.30f, 0.47f, 1};
  bool clearColor = true;  // false: draw over what earlier cameras drew
  float depth = 0;         // cameras draw in ascending depth
  std::uint32_t cullingMask = 0xffffffffu;  // layers this camera shows

  // Width over height; the screen's unless set.
  float aspect() const;
  void SetAspect(float aspect) { aspectOverride_ = aspect; }
  void ResetAspect() { aspectOverride_ = 0; }

  // Screen pixels (origin bottom left, z = distance in front of the camera) to world.
  Vec3 ScreenToWorldPoint(Vec3 screen) const;
  Vec3 WorldToScreenPoint(Vec3 world) const;

  // The enabled camera tagged "MainCamera", else the first enabled camera.
  static Camera* main();
  static std::vector<Camera*> allCameras();

 private:
  float aspectOverride_ = 0;
};

}  // namespace platform
