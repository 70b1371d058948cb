// A saturation filter on a camera: the camera's picture is drawn through a colour
// filter that keeps its colours (saturation 1), greys them (0) or strengthens them
// (above 1). Where the renderer offers no filter shader the picture stays as it is.
#pragma once

#include <string>
#include <string_view>

#include "platform/component.h"
#include "platform/render.h"

class CameraColorFilter : public platform::Behaviour, public platform::ImageEffect {
 public:
  static constexpr std::string_view kSaturation = "_Saturation";

  float saturation = 1;      // 0 grey, 1 unchanged
  std::string filterShader;  // empty: the renderer's colour filter
  platform::MaterialRef _mat;  // the filter material while enabled; never saved

  const platform::Material* OnRenderImage() override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
};
