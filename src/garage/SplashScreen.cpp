/*
 * Runs either splash stage from one class, chosen by isQuorrel. Start does the stage's own set-up
 * and schedules LoadLevel for the end of its time, while Update calls the same LoadLevel early on
 * a skip; leaving_ lets the first call through and drops later ones.
 */
#include "garage/SplashScreen.h"

#include <string>

#include "platform/audio.h"
#include "platform/gameobject.h"
#include "platform/input.h"
#include "platform/scene.h"
#include "platform/settings.h"
#include "platform/tween.h"
#include "progress/PlayerData.h"
#include "race/Database.h"

using namespace platform;

namespace {

constexpr const char* kFadeEase = "easeOutSine";

}  // namespace

// Invoke is given these methods by name, so they are exposed under the same strings.
SplashScreen::SplashScreen() {
  Expose(std::string(kLoadLevel), &SplashScreen::LoadLevel);
  Expose(std::string(kPlayJingle), &SplashScreen::PlayJingle);
}

void SplashScreen::Awake() {
  if (isQuorrel && !Database::dataLoaded) PlayerData::LoadLocalData();
}

void SplashScreen::Start() {
  isQuorrel ? StartFirstStage() : StartTitleStage();
  Invoke(kLoadLevel, inTime + onTime + outTime);
}

// The frame rate is the launcher's frame cap (60 unless the player chose otherwise), so
// the stage sets none of its own.
void SplashScreen::StartFirstStage() {
  // A key never written counts as 1, so sound is on by default.
  Database::isSFXon = PlayerPrefs::GetInt("SFXVolume", 1) == 1;
  if (Database::isSFXon) Invoke(kPlayJingle, jingleDelaySeconds);
}

void SplashScreen::StartTitleStage() {
  Database::rateCount = PlayerPrefs::GetInt("RateCount", 0);
  Database::roomTemp = PlayerPrefs::GetString("RoomTemp", "");
  // Without a cover just the fades are dropped; Start still schedules the next scene.
  if (!blackScreen) return;
  Tween::FadeTo(blackScreen.get(), {{"alpha", 0.0f}, {"time", inTime}, {"easetype", kFadeEase}});
  // With one second for each part this fade waits 2 seconds and ends at 3, the moment LoadLevel is
  // due.
  Tween::FadeTo(blackScreen.get(),
                {{"alpha", 1.0f}, {"time", outTime}, {"delay", inTime + onTime}, {"easetype", kFadeEase}});
}

void SplashScreen::PlayJingle() {
  if (auto* jingle = GetComponent<AudioSource>()) jingle->Play();
}

void SplashScreen::Update() {
  if (SkipPressed()) LoadLevel();
}

bool SplashScreen::SkipPressed() {
  if (Input::GetMouseButtonDown(0) || Input::KeyPressed() != KeyCode::None) return true;
  for (int i = 0; i < Input::touchCount(); ++i) {
    // A finger still resting on the screen from the stage before is past Began, so it does not
    // skip this one too.
    if (Input::GetTouch(i).phase == TouchPhase::Began) return true;
  }
  return false;
}

void SplashScreen::LoadLevel() {
  if (leaving_) return;
  leaving_ = true;
  SceneManager::LoadScene(isQuorrel ? kTitleScene : kGarageScene);
}
