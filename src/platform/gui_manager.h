// The GUI manager: the engine service that turns pointers into GUI reports.
//
// One per engine (`UIManager::instance()`), created on first use; controls register
// with it while enabled, GUI cameras are added by the scene that builds them. Every
// frame, right after the input source is polled (EngineService::OnInput), it samples
// the primary mouse button, every touch and the pointers a script holds, hit-tests
// each one through the GUI cameras (the highest camera depth first, then the control
// nearest to the camera; a control inside a clipping list only where the list shows
// it) and sends the reports of gui_pointer.h to the control concerned, then to every
// pointer listener.
//
// Script pointers: the headless runner presses, releases and taps named controls and
// screen points through the same path. A script pointer is a finger placed on the
// centre of the named control; what it hits is decided by the hit test of the next
// input phase, exactly as for a real finger. It is reported with `isTouch` set and an
// id below -1.
//
// Modal layers and the keys (gui_modal_layer.h): in the same input phase, after the
// pointers, the keys of the frame move the top layer's focus and press its buttons. A
// button pressed by a key gets the pointer reports of a finger with the id
// `POINTER_INFO::kKeysId`; pointer listeners do not hear of it.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine.h"
#include "platform/event.h"
#include "platform/gui_pointer.h"
#include "platform/handle.h"
#include "platform/input.h"

namespace platform {

class Camera;
class UIControl;
class UIModalLayer;

class UIManager final : public EngineService {
 public:
  explicit UIManager(Engine& engine) : engine_(engine) {}
  // The running engine's manager.
  static UIManager& instance();

  float dragThreshold = 8;  // screen pixels a held pointer may move and still tap

  // GUI cameras: orthographic cameras that show the GUI layers. The first one added
  // is the input camera that screen layout measures.
  void AddCamera(Camera& camera);
  void RemoveCamera(Camera& camera);
  std::vector<Camera*> uiCameras() const;
  Camera* inputCamera() const;

  struct Hit {
    UIControl* control = nullptr;
    Camera* camera = nullptr;  // the camera that saw the control, else the input camera
  };
  // The control a pointer at this screen point (pixels) would hit now.
  Hit HitTest(Vec3 screen) const;
  // The topmost GUI camera that shows the control's layer, or none.
  Camera* CameraShowing(const UIControl& control) const;
  // Whether a pointer held (or let go) this frame is over a control.
  bool DidAnyPointerHitUI() const { return anyPointerOverUI_; }

  using PointerListener = std::function<void(const POINTER_INFO&)>;
  using ListenerId = unsigned;
  ListenerId AddPointerListener(PointerListener listener) { return listeners_.Subscribe(std::move(listener)); }
  ListenerId AddPointerListener(Object& owner, PointerListener listener) {
    return listeners_.Subscribe(&owner, std::move(listener));
  }
  void RemovePointerListener(ListenerId id) { listeners_.Unsubscribe(id); }

  // The first enabled control on an active object of that name, or none.
  UIControl* FindControl(std::string_view objectName) const;
  // Puts a script finger down on the named control from the next input phase on.
  // False (and a log line) when no such control can be reached by a pointer.
  bool PressControl(std::string_view objectName);
  // Lifts the script finger that pressed the named control, in the next input phase.
  bool ReleaseControl(std::string_view objectName);
  // Press in the next input phase, release in the one after.
  bool TapControl(std::string_view objectName);
  void TapScreenPoint(Vec2 screen);

  // Called by controls as they are enabled and disabled.
  void Register(UIControl& control);
  void Unregister(UIControl& control);

  // The modal layer shown last, or none.
  UIModalLayer* topLayer() const;
  // A modal layer keeps pointers and keys from the control: it lies outside the top layer.
  bool Blocks(const UIControl& control) const;
  // The top layer has the arrows, Return and Space: the game should not read them.
  bool KeysNavigate() const { return topLayer() != nullptr; }
  // The button the keys work now (on the top layer), or none.
  UIControl* focused() const;
  // Called by modal layers as they are enabled and disabled.
  void AddLayer(UIModalLayer& layer);
  void RemoveLayer(UIModalLayer& layer);

  void OnInput() override;

 private:
  // One pointer as the devices show it this frame.
  struct Sample {
    int id;
    bool isTouch;
    Vec3 position;
    bool down;
    bool tappedWithinFrame = false;  // went down and up between two polls
    bool cancelled = false;          // the touch was cancelled or vanished
  };
  // One pointer as the manager follows it across frames.
  struct Tracked {
    int id;
    bool isTouch;
    bool seen = false;
    bool down = false;
    bool isTap = true;
    bool overTarget = false;
    Vec3 position;
    Vec3 origPos;
    Ref<UIControl> target;  // the control it went down on
    Ref<UIControl> hover;   // the control under the mouse while no button is held
  };
  struct ScriptPointer {
    int id;
    Vec3 position;
    std::string controlName;  // empty for a screen point
    bool down = true;
    bool liftAfterPress = false;
  };

  std::vector<Sample> GatherSamples();
  void Process(const Sample& sample);
  Tracked& Track(const Sample& sample);
  void Press(Tracked& p, const Hit& hit);
  void Held(Tracked& p, const Hit& hit, Vec3 delta);
  void Hover(Tracked& p, const Hit& hit, Vec3 delta);
  void Release(Tracked& p, const Hit& hit, bool cancelled);
  void Emit(const Tracked& p, POINTER_INFO::INPUT_EVENT evt, UIControl* target, const Hit& hit, Vec3 delta);
  static bool Shows(const Camera& camera, const UIControl& control);
  std::vector<Camera*> camerasTopFirst() const;
  UIControl* NearestControl(const Camera& camera, const GuiRay& ray) const;
  // The screen point where a finger would hit the control, if there is one.
  std::optional<Vec3> ReachablePoint(const UIControl& control) const;
  void AddScriptPointer(Vec3 screen, std::string controlName, bool liftAfterPress);

  // The keys (gui_focus.cpp).
  void NavigateByKeys();
  bool Focusable(const UIControl& control, const UIModalLayer& layer) const;
  void SetFocus(UIModalLayer& layer, UIControl* control);
  void KeepFocusUsable(UIModalLayer& layer);
  void MoveFocus(UIModalLayer& layer, Vec2 direction);
  std::optional<Vec3> ScreenCentre(const UIControl& control) const;
  void SendKeyReport(UIControl& control, POINTER_INFO::INPUT_EVENT evt);
  void PressFocused(KeyCode key);
  void LetGoOfKey();

  Engine& engine_;
  std::vector<Ref<Camera>> cameras_;
  std::vector<Ref<UIControl>> controls_;
  std::vector<Tracked> pointers_;
  std::vector<ScriptPointer> scriptPointers_;
  int nextScriptId_ = POINTER_INFO::kMouseId - 1;
  bool anyPointerOverUI_ = false;
  Event<const POINTER_INFO&> listeners_;
  std::vector<Ref<UIModalLayer>> layers_;  // in the order they were shown
  struct KeyPress {
    KeyCode key = KeyCode::None;
    Ref<UIControl> control;  // the button the key went down on
  };
  KeyPress keyPress_;
};

}  // namespace platform
