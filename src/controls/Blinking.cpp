/*
 * Toggles visibility through a repeating call to Blink, which StartBlink schedules by name and
 * StopBlink cancels. IsShown and SetShown hide the difference between sprites and other renderers.
 */
#include "controls/Blinking.h"

#include "platform/gameobject.h"
#include "platform/gui_sprite.h"
#include "platform/render.h"
#include "race/Database.h"
#include "race/GameManager.h"

using namespace platform;

// Binds the name to the method, because the timed calls refer to Blink by string.
Blinking::Blinking() { Expose(kBlink, &Blinking::Blink); }

void Blinking::Start() {
  if (useSound) {
    if (auto* source = GetComponent<AudioSource>()) source->clip = sound;
  }
  if (playOnAwake) StartBlink();
}

void Blinking::StartBlink() {
  // A second repeating call would add extra toggles and upset the rhythm.
  if (isBlink) return;
  InvokeRepeating(kBlink, delay, blinkRate);
  isBlink = true;
}

void Blinking::StopBlink() {
  CancelInvoke(kBlink);
  isBlink = false;
}

void Blinking::Reset() {
  CancelInvoke(kBlink);
  alternate = false;
}

void Blinking::Blink() {
  auto* source = GetComponent<AudioSource>();
  // Set on every toggle, so a changed sound setting applies from the next beep.
  if (source) source->volume = Database::isSFXon ? 1.0f : 0.0f;
  SetShown(!IsShown());
  // `alternate` starts true, so the first toggle is silent, the second beeps, the third is silent.
  if (useSound && !alternate && source && sound) source->PlayOneShot(sound);
  alternate = !alternate;
  // Comes after the toggle so that the warning ends hidden.
  if (name() == kFuelLowName && RaceIsOver()) {
    CancelInvoke(kBlink);
    SetShown(false);
  }
  if (!gameObject().activeInHierarchy()) CancelInvoke(kBlink);
}

// A sprite hides itself; any other renderer is switched off.
bool Blinking::IsShown() const {
  // Looks for a sprite first, as SetShown does, so both act on the same component.
  if (const auto* sprite = GetComponent<SpriteRoot>()) return !sprite->IsHidden();
  if (const auto* renderer = GetComponent<Renderer>()) return renderer->enabled();
  return false;
}

void Blinking::SetShown(bool shown) {
  if (auto* sprite = GetComponent<SpriteRoot>()) {
    sprite->Hide(!shown);
  } else if (auto* renderer = GetComponent<Renderer>()) {
    renderer->SetEnabled(shown);
  }
}

bool Blinking::RaceIsOver() const {
  const GameManager* race = GameManager::instance();
  return race && race->isFinish;
}
