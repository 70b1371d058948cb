// Pins a HUD element to one of nine points of the screen, so the HUD follows the
// screen's edges whatever its aspect ratio, and tells where the element goes when it
// hides beyond an edge or a corner (GuiHideController slides it there).
//
// At creation it makes sure the GUI camera is rescaled, measures the visible half
// width and height of the GUI toolkit's input camera, measures the element (half the
// largest sprite on it or below it) and, if `setPositionAtStart`, moves it: the
// element's edge then sits on the anchor, shifted by `screenRelativePosition`.
// Positions are world positions in GUI units. When the screen changes size it measures
// the camera again and moves the element to its anchor on the new screen, keeping its
// depth.
#pragma once

#include "platform/component.h"
#include "platform/handle.h"
#include "platform/math.h"

namespace platform {
class Camera;
}

class GuiScreenReposition : public platform::Behaviour {
 public:
  enum class eRelativePoint : int {
    CENTER = 0,
    TOP_LEFT = 1,
    TOP_MIDDLE = 2,
    TOP_RIGHT = 3,
    MIDDLE_RIGHT = 4,
    BOTTOM_RIGHT = 5,
    BOTTOM_MIDDLE = 6,
    BOTTOM_LEFT = 7,
    MIDDLE_LEFT = 8,
  };
  enum class eHideDirection : int {
    NONE = 0,
    CLOSEST_RECTSIDE = 1,
    CLOSEST_CORNER = 2,
    LEFT = 3,
    TOP_LEFT = 4,
    TOP = 5,
    TOP_RIGHT = 6,
    RIGHT = 7,
    BOTTOM_RIGHT = 8,
    BOTTOM = 9,
    BOTTOM_LEFT = 10,
  };

  platform::Ref<platform::Camera> guiRenderCamera;  // the GUI toolkit's input camera, set at creation
  float halfScrHeight = 0;  // GUI units, set at creation
  float halfScrWidth = 0;   // GUI units, set at creation
  float textureOffsetX = 0;  // half the widest sprite of the element, GUI units
  float textureOffsetY = 0;  // half the tallest sprite of the element, GUI units
  bool isRelativeToScreen = true;
  platform::Vec3 screenRelativePosition;  // offset from the anchor; z is added to the element's depth
  eRelativePoint relativePoint = eRelativePoint::CENTER;
  bool setPositionAtStart = true;  // Reposition() moves the element
  bool ignoreOffset = false;       // do not measure the sprites

  // Measures the element and, if `setPositionAtStart`, moves it to GetPosition().
  void Reposition();
  platform::Vec3 GetPosition() const;
  // Just outside the screen in that direction (the element's half size and one unit beyond).
  platform::Vec3 GetHidePosition(eHideDirection direction) const;
  eHideDirection GetClosestRectSide(platform::Vec3 position) const;
  eHideDirection GetClosestCorner(platform::Vec3 position) const;

 protected:
  void Awake() override;

 private:
  void MeasureScreen();
  void MeasureSprites();
  // Lays the element out again for a screen of another size.
  void FitScreen();
  platform::Vec3 CameraCentre() const;
};
