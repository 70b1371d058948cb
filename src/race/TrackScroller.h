// Runs a tread texture with its wheel: after every frame the texture offset moves by
// the wheel's spin about x times 0.001 (per frame, not scaled by the frame time).
#pragma once

#include <string>

#include "platform/physics.h"

class TrackScroller : public platform::Behaviour {
 public:
  platform::Ref<platform::Rigidbody> wheelReference;
  int materialIndex = 0;                 // which of the renderer's materials scrolls
  std::string textureName = "_MainTex";  // texture property whose offset moves
  platform::Vec2 uvOffset;               // texture widths; (0, 0)

  static constexpr float kOffsetPerRadian = 0.001f;  // texture widths per rad/s, per frame

 protected:
  void LateUpdate() override;
};
