/*
 * Places a sprite's rectangle around its transform and picks which part of a texture fills it. The
 * rectangle is worked out from the size and anchor on each call, so changing those fields needs no
 * update step.
 */
#include "platform/gui_sprite.h"

#include "platform/screen_changes.h"
#include "platform/transform.h"

namespace platform {
namespace {

// Fraction of the size that lies left of (below) the anchor point, per axis.
struct AnchorFractions {
  float left;
  float below;
};

AnchorFractions Fractions(SpriteRoot::ANCHOR_METHOD anchor) {
  using A = SpriteRoot::ANCHOR_METHOD;
  // Relies on the enum listing its points row by row from the upper left: BOTTOM_RIGHT is 8, so
  // column 2 and row 2, which gives left 1 and below 0.
  const int index = static_cast<int>(anchor);
  const int column = index % 3;  // left, centre, right
  const int row = index / 3;     // upper, middle, bottom
  static_assert(static_cast<int>(A::BOTTOM_RIGHT) == 8);
  return {column * 0.5f, 1.0f - row * 0.5f};
}

}  // namespace

GuiRect SpriteRoot::localRect() const {
  const AnchorFractions f = Fractions(anchor);
  const float xMin = -f.left * width;
  const float yMin = -f.below * height;
  return {xMin, yMin, xMin + width, yMin + height};
}

void SpriteRoot::SetTexture(TextureRef picture) {
  texture = std::move(picture);
  uvRect = {0, 0, 1, 1};
}

void SpriteRoot::SetTexturePixels(TextureRef picture, Vec2 fromTopLeft, Vec2 size) {
  texture = std::move(picture);
  if (!texture || texture->empty()) return;
  const auto w = static_cast<float>(texture->width()), h = static_cast<float>(texture->height());
  // Pixels count down from the top while v runs up, hence the flip: in a 100 by 100 texture, a 20
  // by 30 part from (10, 10) becomes (0.1, 0.6, 0.3, 0.9).
  uvRect = {fromTopLeft.x / w, 1 - (fromTopLeft.y + size.y) / h, (fromTopLeft.x + size.x) / w, 1 - fromTopLeft.y / h};
}

void SpriteRoot::Hide(bool hide) {
  if (hidden_ == hide) return;
  hidden_ = hide;
  ScreenChanges::Note();
}

Vec3 SpriteRoot::worldCentre() const {
  const Vec2 c = localRect().centre();
  return transform().TransformPoint({c.x, c.y, 0});
}

}  // namespace platform
