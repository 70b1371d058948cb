// The pictures of the garage's vehicle list, made from the vehicles themselves: every
// slot's model poses far off stage, scaled to fit a cell of one sheet, and a single
// camera draws the whole sheet into one texture (RenderToTexture), so the game ships no
// image files and the pictures cost one draw. Each list entry shows its cell.
//
// The models are the opponent copies (no controller, every body kinematic), so nothing
// drives, falls or claims to be the player. The sheet is drawn in the stage's second
// frame: the garage's first picture does not wait for it, and one frame later nobody
// notices the pictures arrive. The stage is gone by the end of that frame, or, before
// the first drawn frame (a screenshot run), of the frame after the picture was taken.
#pragma once

#include <vector>

#include "platform/gui_sprite.h"
#include "platform/math.h"
#include "platform/scene.h"
#include "platform/texture.h"

struct VehicleIconShot {
  int cellWidthPixels = 192;  // one vehicle's picture; its shape is the cell's
  int cellHeightPixels = 112;
  int columns = 6;                       // cells a row of the sheet
  platform::Vec3 viewEuler{12, 235, 0};  // the camera's Euler degrees: a three-quarter view from the right
  float margin = 1.08f;                  // room around a model, a multiple of its framed size
};

struct VehicleIconSheet {
  platform::TextureRef sheet;
  VehicleIconShot shot;
  int count = 0;

  // Where vehicle i's picture lies, in pixels from the sheet's top left.
  platform::Vec2 CellCorner(int index) const;
  // Shows vehicle i's picture on the sprite.
  void ShowOn(platform::SpriteRoot& sprite, int index) const;
};

// One picture per model, in order; the sheet is filled in two frames later.
VehicleIconSheet RenderVehicleIcons(const std::vector<platform::TemplateRef>& models, const VehicleIconShot& shot);
