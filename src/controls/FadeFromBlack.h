// A full-screen sprite that fades: at the start of a race the screen clears from
// black; later it can fade back to opaque (FadeOut) or dim the picture (FadeIn). The
// fades are tweens of the sprite's alpha on scaled game time.
#pragma once

#include "platform/component.h"

class FadeFromBlack : public platform::Behaviour {
 public:
  static constexpr float kFadeSeconds = 1.2f;
  static constexpr const char* kEase = "easeInQuad";
  static constexpr float kDimAlpha = 0.7f;  // what FadeIn leaves of the picture's cover

  bool reverse = false;  // true: start transparent and stay so

  // From transparent to opaque.
  void FadeOut();
  // To the dimming alpha.
  void FadeIn();

 protected:
  void Start() override;

 private:
  void SetTransparent();
  void FadeTo(float alpha);
};
