// Modal layers of the sprite GUI toolkit: a panel or a dialog that, while it is shown,
// is the only GUI there is, and the keyboard and game-controller way through it.
//
// A `UIModalLayer` sits on the root object of a panel. While it is active and enabled
// it is on the GUI manager's stack of layers, the one shown last on top. The top layer
// blocks every control outside its own object tree: pointers meet them as if they were
// not there (a tap beside a dialog reaches nothing) and scripts cannot press them.
//
// The top layer also takes the keys. Its keyboard focus rests on one of its buttons:
// `firstFocus` as soon as it can be clicked (buttons may pop in one after another), the
// first usable one in build order until then, or once the keys have moved the focus;
// the arrow keys, which a game controller's d-pad and stick press, move the focus to
// the nearest button that way on screen; Return or Space (a controller's A) press the
// focused button: it shows pressed while the key is held and clicks when the key comes
// up, as a finger would. The renderer draws the focused button highlighted. The back
// key stays the game's: whoever owns a panel decides what going back means. A layer
// under another keeps its focus for when it is on top again.
#pragma once

#include "platform/component.h"
#include "platform/handle.h"

namespace platform {

class UIControl;

class UIModalLayer : public Behaviour {
 public:
  Ref<UIControl> firstFocus;  // focused when the layer comes up; none: the first usable button

  // The button the keys work while this layer is on top; none until one is usable.
  UIControl* focus() const { return focus_.get(); }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class UIManager;
  Ref<UIControl> focus_;
  bool keysMovedFocus_ = false;  // from then on `firstFocus` no longer claims the focus
};

}  // namespace platform
