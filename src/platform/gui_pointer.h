// Pointer reports of the sprite GUI toolkit.
//
// Every pointer (the primary mouse button, each touching finger, each pointer a script
// holds through `UIManager`) is followed from the frame it goes down to the frame it
// comes up. The GUI manager turns what it does into reports: the control it went down
// on gets PRESS, then DRAG for every move while held (MOVE_OFF once when the pointer
// leaves it), and finally TAP (let go over it without having moved past the drag
// threshold), RELEASE (let go over it after moving) or RELEASE_OFF (let go elsewhere,
// or the touch was cancelled). A mouse that moves without a button reports MOVE to the
// control under it and MOVE_OFF to the one it left. Pointer listeners see every
// report, also those over no control and NO_CHANGE for every frame a pointer is held
// still. A report is only valid during the call that receives it.
#pragma once

#include <limits>

#include "platform/math.h"

namespace platform {

class Camera;
class UIControl;

struct POINTER_INFO {
  enum class INPUT_EVENT { NO_CHANGE, PRESS, RELEASE, TAP, MOVE, MOVE_OFF, RELEASE_OFF, DRAG };

  static constexpr int kMouseId = -1;  // the mouse; fingers use their touch ids (0 and up)
  // Return or Space on the focused button (gui_modal_layer.h); script pointers count
  // down from -2 and never get this far.
  static constexpr int kKeysId = std::numeric_limits<int>::min();

  int id = kMouseId;
  bool isTouch = false;
  INPUT_EVENT evt = INPUT_EVENT::NO_CHANGE;
  bool active = false;  // held down
  bool isTap = true;    // has not moved past the drag threshold since it went down
  Vec3 devicePos;       // screen pixels, origin bottom left, z 0
  Vec3 origPos;         // screen pixels where it went down
  Vec3 inputDelta;      // screen pixels moved since the previous frame
  UIControl* targetObj = nullptr;  // the control this report is about, or none
  UIControl* hitObj = nullptr;     // the control under the pointer now, or none
  Camera* camera = nullptr;        // the GUI camera that saw hitObj (else the input camera)

  bool isReleaseEvent() const {
    return evt == INPUT_EVENT::RELEASE || evt == INPUT_EVENT::TAP || evt == INPUT_EVENT::RELEASE_OFF;
  }
};

// A ray into GUI space from a screen point.
struct GuiRay {
  Vec3 origin;
  Vec3 direction;  // unit length

  static GuiRay FromScreen(const Camera& camera, Vec3 screen);
};

}  // namespace platform
