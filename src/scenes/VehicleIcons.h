// The pictures of the garage's vehicle list, made from the vehicles themselves: each
// slot's model is set up far off stage with a camera of its own, framed to fit, and
// drawn once into a texture (RenderToTexture), so the game ships no image files for them.
//
// The models are the opponent copies (no controller, every body kinematic), so nothing
// drives, falls or claims to be the player. When the renderer draws at once the stage
// is gone before the call returns; before the first drawn frame (a screenshot run) the
// stage waits for that frame and then clears itself away.
#pragma once

#include <vector>

#include "platform/math.h"
#include "platform/scene.h"
#include "platform/texture.h"

struct VehicleIconShot {
  int widthPixels = 192;   // texture size; its shape is the camera's aspect
  int heightPixels = 112;
  platform::Vec3 viewEuler{12, 235, 0};  // the camera's Euler degrees: a three-quarter view from the right
  float margin = 1.08f;                   // room around the model, a multiple of its framed size
};

// One texture per model, in order.
std::vector<platform::TextureRef> RenderVehicleIcons(const std::vector<platform::TemplateRef>& models,
                                                     const VehicleIconShot& shot);
