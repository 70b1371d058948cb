// The demo scene's director: a spinning box, a ball swinging on a tween, a repeating
// timed call and a button that counts presses on its label. It shows the engine at
// work (and is what `scripts/play` runs) until the race scenes exist.
#pragma once

#include "platform/component.h"
#include "platform/gui_text.h"
#include "platform/handle.h"

class DemoController : public platform::Behaviour {
 public:
  static constexpr const char* kOnPressed = "OnPressed";
  static constexpr const char* kTick = "Tick";

  DemoController();

  platform::Ref<platform::GameObject> spinner;
  platform::Ref<platform::GameObject> ball;
  platform::Ref<platform::SpriteText> label;
  float spinDegreesPerSecond = 90;
  float tickSeconds = 1;

  int presses() const { return presses_; }
  int ticks() const { return ticks_; }

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  void OnPressed();
  void Tick();

  int presses_ = 0;
  int ticks_ = 0;
};
