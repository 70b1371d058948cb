#include "controls/FadeFromBlack.h"

#include "platform/gameobject.h"
#include "platform/render.h"
#include "platform/tween.h"

using namespace platform;

void FadeFromBlack::Start() {
  if (reverse) {
    SetTransparent();
    return;
  }
  FadeTo(0);
}

void FadeFromBlack::FadeOut() {
  SetTransparent();
  FadeTo(1);
}

void FadeFromBlack::FadeIn() { FadeTo(kDimAlpha); }

// The sprite keeps its own colour (black for the race's cover) and only loses its alpha,
// so fading back in never flashes another colour.
void FadeFromBlack::SetTransparent() {
  if (auto* tinted = GetComponent<ColorTinted>()) {
    Color colour = tinted->tint();
    colour.a = 0;
    tinted->SetTint(colour);
  }
}

void FadeFromBlack::FadeTo(float alpha) {
  Tween::FadeTo(&gameObject(), {{"alpha", alpha}, {"time", kFadeSeconds}, {"easetype", kEase}});
}
