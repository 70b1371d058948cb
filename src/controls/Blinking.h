// Blinks its object's sprite (or renderer) on and off, optionally with a beep on every
// second toggle: the low-fuel warning, the "touch to continue" prompt and other HUD
// signals. The toggles are a repeating timed call on scaled game time.
#pragma once

#include <string_view>

#include "platform/audio.h"
#include "platform/component.h"

class Blinking : public platform::Behaviour {
 public:
  static constexpr const char* kBlink = "Blink";
  // The low-fuel warning's object: it stops and hides itself once the race is over.
  static constexpr std::string_view kFuelLowName = "FuelLow";

  float delay = 0;              // seconds before the first toggle
  float blinkRate = 1;          // seconds between toggles
  platform::AudioClipRef sound;  // the beep
  bool useSound = false;        // beep on every second toggle
  bool playOnAwake = true;      // start blinking on the first frame
  bool alternate = true;        // false: the next toggle beeps
  bool isBlink = false;         // blinking is running

  Blinking();

  // Starts the toggles unless they already run (the delay is not started again).
  void StartBlink();
  void StopBlink();
  // Stops the toggles and clears `alternate`; `isBlink` stays as it is.
  void Reset();

 protected:
  void Start() override;

 private:
  void Blink();
  bool IsShown() const;
  void SetShown(bool shown);
  bool RaceIsOver() const;
};
