// Scrolls the main texture of its renderer's material at a steady speed (running
// water, drifting clouds). The speed is in texture widths per second of game time.
#pragma once

#include "platform/component.h"
#include "platform/math.h"
#include "platform/render.h"

class TextureScroller : public platform::Behaviour {
 public:
  platform::Vec2 scrollSpeed{0.02f, 0};  // texture widths per second
  platform::MaterialRef mat;             // the renderer's own material, taken on the first frame
  platform::Vec2 startOffset, offset;    // texture widths

 protected:
  void Start() override;
  void Update() override;
};
