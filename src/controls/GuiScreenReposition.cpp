/*
 * Turns an anchor, an offset and the element's half size into world positions on the screen and
 * just beyond it. Awake caches the camera's half extents, then the sprites' half sizes, and the
 * position methods calculate from those fields, so measuring has to come first. A resize repeats
 * only the camera measurement and the move. The element's current transform is an input too, so a
 * result can depend on whether the element has already been moved.
 */
#include "controls/GuiScreenReposition.h"

#include <algorithm>
#include <cmath>

#include "controls/GuiCameraRescale.h"
#include "platform/gameobject.h"
#include "platform/gui_manager.h"
#include "platform/gui_sprite.h"
#include "platform/render.h"
#include "platform/transform.h"

using platform::Vec3;

namespace {

// Zero counts as positive, so a coordinate of exactly 0 still gets a side to leave by.
float SignOf(float value) { return value >= 0 ? 1.0f : -1.0f; }

}  // namespace

void GuiScreenReposition::Awake() {
  if (GuiCameraRescale* rescale = GuiCameraRescale::Instance()) {
    rescale->screenResized.Subscribe(this, [this] { FitScreen(); });
  }
  MeasureScreen();
  Reposition();
}

// The orthographic size is half the visible height: 10 with an aspect of 1.5 gives a half width of
// 15. Without a camera the earlier values stay, 0 at first.
void GuiScreenReposition::MeasureScreen() {
  guiRenderCamera = platform::UIManager::instance().inputCamera();
  if (guiRenderCamera) {
    halfScrHeight = guiRenderCamera->orthographicSize;
    halfScrWidth = halfScrHeight * guiRenderCamera->aspect();
  }
}

void GuiScreenReposition::FitScreen() {
  MeasureScreen();
  if (!setPositionAtStart) return;
  // The depth offset went in when the element was first placed.
  Vec3 at = GetPosition();
  // GetPosition adds the offset to the current depth: 5 with an offset of -2 became 3 at creation
  // and would become 1 here.
  at.z = transform().position().z;
  transform().SetPosition(at);
}

void GuiScreenReposition::Reposition() {
  if (!ignoreOffset) MeasureSprites();
  if (setPositionAtStart) transform().SetPosition(GetPosition());
}

// Takes the full sizes first and halves them once at the end. The maxima start from the fields'
// present values, so a size set beforehand that exceeds the sprites wins and is halved as well.
void GuiScreenReposition::MeasureSprites() {
  for (const auto* sprite : gameObject().GetComponentsInChildren<platform::SpriteRoot>(true)) {
    textureOffsetX = std::max(textureOffsetX, sprite->width);
    textureOffsetY = std::max(textureOffsetY, sprite->height);
  }
  textureOffsetX *= 0.5f;
  textureOffsetY *= 0.5f;
}

Vec3 GuiScreenReposition::CameraCentre() const {
  return guiRenderCamera ? guiRenderCamera->transform().position() : Vec3::zero();
}

Vec3 GuiScreenReposition::GetPosition() const {
  const Vec3 own = transform().position();
  if (!isRelativeToScreen) return own;
  const Vec3 c = CameraCentre();
  const Vec3& r = screenRelativePosition;
  // The half size pulls the element inward so that its edge, not its centre, meets the anchor.
  // With the camera at 0, a half width of 15, a half size of 2 and an offset of 1, left is -12 and
  // the element's left edge is at -14, one unit inside the screen.
  const float left = c.x + r.x + textureOffsetX - halfScrWidth;
  const float right = c.x + r.x - textureOffsetX + halfScrWidth;
  const float top = c.y + r.y - textureOffsetY + halfScrHeight;
  const float bottom = c.y + r.y + textureOffsetY - halfScrHeight;
  const float middleX = c.x + r.x;
  const float middleY = c.y + r.y;
  const float z = own.z + r.z;
  switch (relativePoint) {
    case eRelativePoint::CENTER: return {middleX, middleY, z};
    case eRelativePoint::TOP_LEFT: return {left, top, z};
    case eRelativePoint::TOP_MIDDLE: return {middleX, top, z};
    case eRelativePoint::TOP_RIGHT: return {right, top, z};
    case eRelativePoint::MIDDLE_RIGHT: return {right, middleY, z};
    case eRelativePoint::BOTTOM_RIGHT: return {right, bottom, z};
    case eRelativePoint::BOTTOM_MIDDLE: return {middleX, bottom, z};
    case eRelativePoint::BOTTOM_LEFT: return {left, bottom, z};
    case eRelativePoint::MIDDLE_LEFT: return {left, middleY, z};
  }
  return Vec3::zero();
}

Vec3 GuiScreenReposition::GetHidePosition(eHideDirection direction) const {
  // An element placed by Reposition already has the depth offset in its transform, and GetPosition
  // would add it again. Its current place is therefore the starting point, so ask while it stands
  // at its shown position.
  const Vec3 p = setPositionAtStart ? transform().position() : GetPosition();
  if (!isRelativeToScreen) {
    // The direction plays no part here. Both coordinates move outward by half the screen: x = -3
    // with a half width of 15 gives -18.
    return {SignOf(p.x) * (halfScrWidth + std::fabs(p.x)), SignOf(p.y) * (halfScrHeight + std::fabs(p.y)), p.z};
  }
  // The two "closest" values are turned into a concrete side or corner first, because the switch
  // below has no case for them.
  if (direction == eHideDirection::CLOSEST_CORNER) direction = GetClosestCorner(p);
  if (direction == eHideDirection::CLOSEST_RECTSIDE) direction = GetClosestRectSide(p);
  const Vec3 c = CameraCentre();
  const float left = c.x - textureOffsetX - halfScrWidth - 1;
  const float right = c.x + textureOffsetX + halfScrWidth + 1;
  const float top = c.y + textureOffsetY + halfScrHeight + 1;
  const float bottom = c.y - textureOffsetY - halfScrHeight - 1;
  switch (direction) {
    case eHideDirection::LEFT: return {left, p.y, p.z};
    case eHideDirection::TOP_LEFT: return {left, top, p.z};
    case eHideDirection::TOP: return {p.x, top, p.z};
    case eHideDirection::TOP_RIGHT: return {right, top, p.z};
    case eHideDirection::RIGHT: return {right, p.y, p.z};
    case eHideDirection::BOTTOM_RIGHT: return {right, bottom, p.z};
    case eHideDirection::BOTTOM: return {p.x, bottom, p.z};
    case eHideDirection::BOTTOM_LEFT: return {left, bottom, p.z};
    default: return Vec3::zero();
  }
}

// The larger offset from the camera centre decides, whatever the aspect ratio. A tie goes to the
// horizontal side, so an element at the exact centre leaves to the right.
GuiScreenReposition::eHideDirection GuiScreenReposition::GetClosestRectSide(Vec3 position) const {
  const Vec3 c = CameraCentre();
  const float dx = position.x - c.x;
  const float dy = position.y - c.y;
  if (std::fabs(dx) >= std::fabs(dy)) return dx < 0 ? eHideDirection::LEFT : eHideDirection::RIGHT;
  return dy < 0 ? eHideDirection::BOTTOM : eHideDirection::TOP;
}

// An offset of zero counts as left and as bottom, so the exact centre gives BOTTOM_LEFT.
GuiScreenReposition::eHideDirection GuiScreenReposition::GetClosestCorner(Vec3 position) const {
  const Vec3 c = CameraCentre();
  const bool right = position.x - c.x > 0;
  if (position.y - c.y > 0) return right ? eHideDirection::TOP_RIGHT : eHideDirection::TOP_LEFT;
  return right ? eHideDirection::BOTTOM_RIGHT : eHideDirection::BOTTOM_LEFT;
}
