/*
 * Counts button presses and timed ticks, turns one object every frame and sets another swinging.
 * The constructor exposes two private methods by name, which is how the repeating timer and the
 * scene's button reach them. Both counters and the spinner's yaw are published as named reports.
 */
#include "scenes/DemoController.h"

#include <string>

#include "platform/gameobject.h"
#include "platform/report.h"
#include "platform/time.h"
#include "platform/tween.h"

DemoController::DemoController() {
  Expose(kOnPressed, &DemoController::OnPressed);
  Expose(kTick, &DemoController::Tick);
}

void DemoController::Awake() {
  auto& reports = platform::Engine::Current().Get<platform::Reports>();
  reports.Register("demo.presses", this, [this] { return presses_; });
  reports.Register("demo.ticks", this, [this] { return ticks_; });
  reports.Register("demo.spinnerYaw", this, [this] { return spinner ? spinner->transform().eulerAngles().y : 0.0f; });
}

void DemoController::Start() {
  InvokeRepeating(kTick, tickSeconds, tickSeconds);
  if (ball) {
    platform::Tween::MoveTo(ball.get(), {{"x", 3.0f}, {"time", 1.5f}, {"looptype", "pingpong"},
                                         {"easetype", "easeInOutSine"}});
  }
}

void DemoController::Update() {
  // Scaling by frame time keeps the speed independent of frame rate: at 90 degrees a second, a
  // 0.02 s frame turns it 1.8 degrees.
  if (spinner) spinner->transform().Rotate({0, spinDegreesPerSecond * platform::Time::deltaTime(), 0});
}

void DemoController::OnPressed() {
  ++presses_;
  if (label) label->text = "Pressed " + std::to_string(presses_) + (presses_ == 1 ? " time" : " times");
}

void DemoController::Tick() { ++ticks_; }
