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
