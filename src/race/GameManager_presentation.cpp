// The race's presentation: the HUD's toggles, bars and pops, and the time-scale effects
// of the race end (slow motion, the win scene's camera zoom, confetti).
#include <string>

#include "controls/CamMarker.h"
#include "controls/ConfettiParticle.h"
#include "platform/settings.h"
#include "platform/time.h"
#include "platform/tween.h"
#include "race/Database.h"
#include "race/GameManager.h"
#include "race/GuiList.h"
#include "vehicle/Motorcycle_Controller.h"

using namespace platform;

namespace {

// The vehicle looks its engine sound up only on its first frame, after the race has
// read the switches: the source itself is switched.
AudioSource* EngineSound(const Motorcycle_Controller* mc) {
  return mc && mc->body ? mc->body->GetComponent<AudioSource>() : nullptr;
}

}  // namespace

// --- HUD toggles ---

void GameManager::ApplySoundSettings() {
  // A stored volume of 0 is how "music off" is remembered; with nothing stored yet,
  // Database::musicVolume applies.
  const float musicVolume = PlayerPrefs::GetFloat("SoundVolume", Database::musicVolume);
  if (AudioSource* music = MusicSource()) music->volume = musicVolume;
  // Only the off state is pushed to the toggles here, so they have to start out in their on state.
  if (musicVolume == 0 && toggleSound) toggleSound->SetToggleState("SoundOff");
  Database::isSFXon = PlayerPrefs::GetInt("SFXVolume", 1) == 1;
  if (!Database::isSFXon && toggleSFX) toggleSFX->SetToggleState("SFXOff");
  if (AudioSource* engine = EngineSound(mc.get())) engine->SetEnabled(Database::isSFXon);
}

// One handler serves three toggles and tells them apart by object name. It takes the state the
// toggle is in now, applies it and stores it, so that ApplySoundSettings can restore the sound
// choices later.
void GameManager::ToggleDelegate(UIControl& toggle) {
  const std::string& which = toggle.name();
  if (which == "ToggleSound" && toggleSound) {
    const float volume = toggleSound->StateName() == "SoundOn" ? Database::musicVolume : 0.0f;
    if (AudioSource* music = MusicSource()) music->volume = volume;
    PlayerPrefs::SetFloat("SoundVolume", volume);
  } else if (which == "ToggleVibrate" && toggleVibrate) {
    Database::isVibrate = toggleVibrate->StateName() == "VibrateOn";
    PlayerPrefs::SetInt("IsVibrate", Database::isVibrate ? 1 : 0);
  } else if (which == "ToggleSFX" && toggleSFX) {
    SetSFX(toggleSFX->StateName() == "SFXOn");
  }
}

// PopSound and PlayFX read the flag each time they are asked to play; the engine's source does not
// pass through them, so it is switched directly.
void GameManager::SetSFX(bool on) {
  Database::isSFXon = on;
  PlayerPrefs::SetInt("SFXVolume", on ? 1 : 0);
  if (AudioSource* engine = EngineSound(mc.get())) engine->SetEnabled(on);
}

// --- HUD bars and pops ---

void GameManager::HideGui() {
  // Ignoring the time scale lets the bars leave even while a race-end effect has slowed or stopped
  // time. An unset bar is skipped.
  const auto slide = [](const ObjectRef& bar, float y) {
    if (!bar) return;
    Tween::MoveTo(bar.get(), {{"y", y}, {"time", 0.2f}, {"islocal", true}, {"easetype", "easeInQuad"},
                              {"ignoretimescale", true}});
  };
  slide(topGUI, 320);
  slide(bottomGUI, -250);
}

void GameManager::ShowGui() {
  for (const ObjectRef& bar : {topGUI, bottomGUI}) {
    if (bar) Tween::MoveTo(bar.get(), {{"y", 0}, {"time", 0.2f}, {"islocal", true}, {"easetype", "easeInQuad"}});
  }
}

// The shrink waits 0.25 s, exactly as long as the growth takes, so the tweens follow each other:
// 1.3 times the size at 0.25 s, back to 1 at 0.37 s. Change both numbers together.
void GameManager::PopButton(GameObject* target) {
  if (!target) return;
  Tween::ScaleTo(target, {{"x", 1.3f}, {"y", 1.3f}, {"time", 0.25f}, {"easetype", "easeInSine"}});
  Tween::ScaleTo(target, {{"x", 1}, {"y", 1}, {"time", 0.12f}, {"delay", 0.25f}, {"easetype", "easeOutSine"}});
  PopSound();
}

void GameManager::PopSound() {
  if (!Database::isSFXon || !GUIList || !GUIList->finishBG) return;
  if (auto* pop = GUIList->finishBG->GetComponent<AudioSource>()) pop->Play();
}

// --- time-scale effects ---

void GameManager::SlowMo() { Time::SetTimeScale(0.1f); }

void GameManager::SlowMoOff() {
  Time::SetTimeScale(1);
  if (ConfettiParticle* confetti = Confetti()) confetti->PlayFireworks();
}

void GameManager::CelebrateFinishLine() {
  ConfettiParticle* confetti = Confetti();
  if (!confetti) return;
  confetti->PlayRain();
  confetti->PlayFireworks();
}

ConfettiParticle* GameManager::Confetti() const {
  return confettiManager ? confettiManager->GetComponent<ConfettiParticle>() : nullptr;
}

// Unlike SlowMo, which lasts until something resets the scale, this one books its own end through
// NormalizeTime.
void GameManager::SlowMotion() {
  Time::SetTimeScale(0.2f);
  Invoke(kNormalizeTime, 0.4f);
}

void GameManager::NormalizeTime() { Time::SetTimeScale(1); }

// Swells to 1.1 in 0.2 s, then the delayed tween shrinks it to nothing by 0.35 s. Both follow the
// time scale, so they stand still while it is 0.
void GameManager::HideTrophy() {
  if (!GUIList || !GUIList->trophy) return;
  GameObject* trophy = GUIList->trophy.get();
  Tween::ScaleTo(trophy, {{"x", 1.1f}, {"y", 1.1f}, {"time", 0.2f}, {"easetype", "easeOutQuad"}});
  Tween::ScaleTo(trophy, {{"x", 0}, {"y", 0}, {"time", 0.15f}, {"delay", 0.2f}, {"easetype", "easeInQuad"}});
}

// The tweens of HideTrophy need running time, so the scale goes back to 1 right after they are set
// up.
void GameManager::TrophyAway() {
  HideTrophy();
  SlowMoOff();
}

// Time stops completely here, so whatever has to move during the scene must ignore the time scale,
// as both tweens of CameraZoom do. The scale stays 0 until SlowMoOff, NormalizeTime or another
// effect sets it.
void GameManager::WinningScene() {
  CameraZoom();
  if (mc) mc->WinState();
  Time::SetTimeScale(0);
}

void GameManager::CameraZoom() {
  if (!cameraMain) return;
  Tween::MoveTo(cameraMain.get(), {{"position", Vec3{8, -5, -1}}, {"time", 1.8f}, {"islocal", true},
                                   {"easetype", "easeOutQuad"}, {"ignoretimescale", true}});
  // The rig stops looking at the vehicle and turns to face it from the side.
  CamMarker* marker = CamMarker::exists() ? CamMarker::instance() : nullptr;
  if (!marker) return;
  if (SmoothFollow* follow = marker->GetCameraFollow()) follow->enableLook = false;
  Tween::RotateTo(&marker->gameObject(), {{"y", 300}, {"time", 1.8f}, {"islocal", true}, {"easetype", "easeOutQuad"},
                                          {"ignoretimescale", true}});
}
