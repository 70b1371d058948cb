// Options, sound settings, the credits, the game services' views, cloud and data reset.
#include "garage/GarageManager.h"
#include "garage/GarageObjects.h"
#include "platform/settings.h"
#include "race/Database.h"

using namespace platform;
using garage::SetActive;

void GarageManager::ReadSoundSettings() {
  const auto handler = [this](UIControl& toggle) { ToggleDelegate(toggle); };
  if (toggleBGM) toggleBGM->AddValueChangedDelegate(*this, handler);
  if (toggleSFX) toggleSFX->AddValueChangedDelegate(*this, handler);
  const float volume = PlayerPrefs::GetFloat("SoundVolume", Database::musicVolume);
  if (music) music->volume = volume;
  if (volume == 0 && toggleBGM) toggleBGM->SetToggleState("BGM_Off");
  Database::isSFXon = PlayerPrefs::GetInt("SFXVolume", 1) == 1;
  if (!Database::isSFXon && toggleSFX) toggleSFX->SetToggleState("SFX_Off");
  // A stored "off" is honoured from the first frame: the UI sounds start switched off.
  for (const auto& source : sfxs) {
    if (source) source->SetEnabled(Database::isSFXon);
  }
}

void GarageManager::ShowOption() {
  SetActive(optionScreen, true);
  onDialog = true;
  PlayClickFx();
}

void GarageManager::CloseOption() {
  SetActive(optionScreen, false);
  SetActive(statsScreen, false);
  onDialog = false;
  PlayClickFx();
}

void GarageManager::ShowCredits() {
  SetActive(credits, true);
  onCredits = true;
  PlayClickFx();
}

void GarageManager::CloseCredits() {
  SetActive(credits, false);
  onCredits = false;
  PlayClickFx();
}

// No game services exist on the desktop yet: the views have nothing to show.
void GarageManager::ShowAchievements() { PlayClickFx(); }
void GarageManager::ShowLeaderboards() { PlayClickFx(); }

void GarageManager::ToggleDelegate(UIControl& toggle) {
  auto* state = dynamic_cast<UIStateToggleBtn*>(&toggle);
  if (state && toggle.name() == "ToggleBGM") {
    const float volume = state->StateName() == "BGM_On" ? Database::musicVolume : 0.0f;
    if (music) music->volume = volume;
    PlayerPrefs::SetFloat("SoundVolume", volume);
  } else if (state && toggle.name() == "ToggleSFX") {
    SetSFX(state->StateName() == "SFX_On");
  }
  PlayClickFx();
}

void GarageManager::SetSFX(bool on) {
  Database::isSFXon = on;
  PlayerPrefs::SetInt("SFXVolume", on ? 1 : 0);
  for (const auto& source : sfxs) {
    if (source) source->SetEnabled(on);
  }
  SetEngineSound(on);
}

