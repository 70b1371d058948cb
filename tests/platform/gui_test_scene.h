// A GUI scene for the toolkit's tests: a 1280 x 720 screen seen by one orthographic
// GUI camera 768 units high centred on the origin, controls made on the GUI layer,
// and a mouse or fingers that press GUI points (in GUI units) frame by frame.
#pragma once

#include <string>
#include <vector>

#include "platform/gameobject.h"
#include "platform/gui.h"
#include "platform/layers.h"
#include "platform/render.h"
#include "support/EngineFixture.h"

// Counts the operation the buttons invoke by name.
class GuiClickCounter : public platform::Behaviour {
 public:
  GuiClickCounter() {
    Expose("BuyCar", [this] { ++calls; });
  }
  int calls = 0;
};

// Every pointer report the manager sends, as "EVENT target".
class GuiReportLog {
 public:
  explicit GuiReportLog(platform::UIManager& manager) {
    manager.AddPointerListener([this](const platform::POINTER_INFO& ptr) {
      if (ptr.evt != platform::POINTER_INFO::INPUT_EVENT::NO_CHANGE) entries.push_back(Describe(ptr));
    });
  }
  static std::string Describe(const platform::POINTER_INFO& ptr) {
    static const char* const kNames[] = {"NO_CHANGE", "PRESS", "RELEASE", "TAP",
                                         "MOVE",      "MOVE_OFF", "RELEASE_OFF", "DRAG"};
    const std::string target = ptr.targetObj ? ptr.targetObj->name() : "-";
    return std::string(kNames[static_cast<int>(ptr.evt)]) + " " + target;
  }
  std::vector<std::string> entries;
};

class GuiTest : public EngineTest {
 protected:
  GuiTest() {
    platform::GameObject* object = platform::GameObject::Create("GUICamera");
    object->transform().SetPosition({0, 0, -100});
    camera = object->AddComponent<platform::Camera>();
    camera->orthographic = true;
    camera->orthographicSize = 384;
    camera->cullingMask = 1u << platform::LayerMask::GUI;
    manager().AddCamera(*camera);
  }

  static platform::UIManager& manager() { return platform::UIManager::instance(); }

  // A control of type T on the GUI layer, `w` by `h` GUI units, centred at `at`.
  template <class T>
  T* Make(const std::string& name, platform::Vec3 at, float w, float h, platform::Transform* parent = nullptr) {
    platform::GameObject* object = platform::GameObject::Create(name);
    object->SetLayer(platform::LayerMask::GUI);
    if (parent) object->transform().SetParent(parent, false);
    object->transform().SetLocalPosition(at);
    T* control = object->AddComponent<T>();
    control->SetSize(w, h);
    return control;
  }

  platform::Vec2 Screen(platform::Vec3 gui) const {
    const platform::Vec3 p = camera->WorldToScreenPoint(gui);
    return {p.x, p.y};
  }

  // The mouse's primary button goes down, moves, comes up at GUI points; one frame each.
  void MouseDown(platform::Vec3 gui) { MouseTo(gui, true); }
  void MouseDrag(platform::Vec3 gui) { MouseTo(gui, true); }
  void MouseUp(platform::Vec3 gui) { MouseTo(gui, false); }
  void Click(platform::Vec3 gui) {
    MouseDown(gui);
    MouseUp(gui);
  }
  void MouseTo(platform::Vec3 gui, bool down) {
    input.SetMouse(Screen(gui), 0, down);
    Step();
  }

  platform::Camera* camera = nullptr;
};
