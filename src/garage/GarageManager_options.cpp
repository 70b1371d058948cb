// Options, sound settings, the credits, the game services' views, cloud and data reset.
#include <string>

#include "build_version.h"
#include "garage/DialogueBox.h"
#include "garage/GarageManager.h"
#include "garage/GarageObjects.h"
#include "platform/alert_dialog.h"
#include "platform/application.h"
#include "platform/log.h"
#include "platform/services.h"
#include "platform/settings.h"
#include "progress/PlayerData.h"
#include "race/Database.h"
#include "services/UniversalGameServicesManager.h"

using namespace platform;
using garage::SetActive;

namespace {

constexpr float kResetSeq1Delay = 1;  // seconds after ResetData
constexpr float kResetSeq2Delay = 2;
constexpr const char* kGarageScene = "Garage";

ServicesKit& Kit() { return Services::Current(); }

}  // namespace

void GarageManager::ReadSoundSettings() {
  const auto handler = [this](UIControl& toggle) { ToggleDelegate(toggle); };
  if (toggleBGM) toggleBGM->AddValueChangedDelegate(*this, handler);
  if (toggleSFX) toggleSFX->AddValueChangedDelegate(*this, handler);
  const float volume = PlayerPrefs::GetFloat("SoundVolume", Database::musicVolume);
  if (music) music->volume = volume;
  if (volume == 0 && toggleBGM) toggleBGM->SetToggleState("BGM_Off");
  Database::isSFXon = PlayerPrefs::GetInt("SFXVolume", 1) == 1;
  if (!Database::isSFXon && toggleSFX) toggleSFX->SetToggleState("SFX_Off");
  ShowToggleCaption(toggleBGM.get());
  ShowToggleCaption(toggleSFX.get());
  // A stored "off" is honoured from the first frame: the UI sounds start switched off.
  for (const auto& source : sfxs) {
    if (source) source->SetEnabled(Database::isSFXon);
  }
}

void GarageManager::ShowToggleCaption(UIStateToggleBtn* toggle) {
  if (!toggle) return;
  for (const auto& [state, caption] : toggleCaptions) {
    if (state != toggle->StateName()) continue;
    for (Transform* child : toggle->transform().children()) {
      if (auto* label = child->gameObject().GetComponent<SpriteText>()) label->text = caption;
    }
  }
}

void GarageManager::ShowOption() {
  SetActive(optionScreen, true);
  onDialog = true;
  PlayClickFx();
}

// A cloud alert over the options answers the back key itself (alert_dialog.h).
void GarageManager::CloseOption() {
  if (AlertDialog::Showing()) return;
  SetActive(optionScreen, false);
  SetActive(statsScreen, false);
  onDialog = false;
  PlayClickFx();
}

void GarageManager::ShowCredits() {
  if (buildVersion) buildVersion->text = "Version " + std::string(kBuildVersion);
  SetActive(credits, true);
  onCredits = true;
  PlayClickFx();
}

void GarageManager::CloseCredits() {
  SetActive(credits, false);
  onCredits = false;
  PlayClickFx();
}

void GarageManager::ShowAchievements() {
  PlayClickFx();
  if (auto* services = UniversalGameServicesManager::Instance()) services->ShowAchievement();
}

void GarageManager::ShowLeaderboards() {
  PlayClickFx();
  if (auto* services = UniversalGameServicesManager::Instance()) services->ShowLeaderboard();
}

void GarageManager::ToggleDelegate(UIControl& toggle) {
  auto* state = dynamic_cast<UIStateToggleBtn*>(&toggle);
  if (state && toggle.name() == "ToggleBGM") {
    const float volume = state->StateName() == "BGM_On" ? Database::musicVolume : 0.0f;
    if (music) music->volume = volume;
    PlayerPrefs::SetFloat("SoundVolume", volume);
  } else if (state && toggle.name() == "ToggleSFX") {
    SetSFX(state->StateName() == "SFX_On");
  }
  ShowToggleCaption(state);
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

// Unmuting restores the music the player chose, not the default volume: a stored "off"
// stays off.
void GarageManager::MuteTemporary(bool mute) {
  if (mute) {
    if (music) music->volume = 0;
    SetEngineSound(false);
    return;
  }
  if (music) music->volume = PlayerPrefs::GetFloat("SoundVolume", Database::musicVolume);
  SetEngineSound(Database::isSFXon);
}

// The reset cannot be undone, so it is asked for on the dialogue box, which takes the
// options screen's place: the back key then closes the question, not the screen under it.
void GarageManager::ConfirmReset() {
  PlayClickFx();
  SetActive(optionScreen, false);
  DialogueBox* box = OpenDialog(dialogBox);
  if (!box) return;
  // The confirmation variant gives the box its "Confirm" title and its OK and No
  // buttons; the question and the OK action are the reset's own.
  box->SwitchToCarConfirmation();
  if (box->body) box->body->text = std::string(kResetQuestion);
  if (box->okButton) box->okButton->methodToInvoke = std::string(kResetData);
}

// One delete of every key (one transaction), so a crash leaves the old progress or the
// reset one, never a mix. The desktop options keep their own store and stay. Until the
// scene reloads the loading screen covers the garage: its balances are the old ones, and
// nothing may write them back.
void GarageManager::ResetData() {
  PlayerPrefs::DeleteAll();
  Debug::Log("ResetData: every progress key deleted");
  for (const auto& bar : upgradeBars) {
    if (bar) bar->SetValue(0);
  }
  currentUpgrade.fill(0);
  SetActive(dialogBox, false);
  if (loadingTitle) loadingTitle->text = resettingTitle;
  SetActive(loadingScreen, true);
  PlayClickFx();
  Invoke(std::string(kResetSeq1), kResetSeq1Delay);
  Invoke(std::string(kResetSeq2), kResetSeq2Delay);
}

void GarageManager::ResetSeq1() {
  PlayerData::LoadLocalData();
  Debug::Log("ResetSeq1: the progress store holds its first-start values");
}

// The cloud copy is replaced too, else the next sign-in would bring the old progress
// back; the garage then starts afresh to show the reset balances.
void GarageManager::ResetSeq2() {
  PlayerData::UploadLocalData();
  if (auto* services = UniversalGameServicesManager::Instance()) services->UploadCloudSave();
  Debug::Log("ResetSeq2: reloading the garage");
  SceneManager::LoadScene(kGarageScene);
}

void GarageManager::ShowSavedGamesUI() {
  PlayClickFx();
  const UniversalGameServicesManager* services = UniversalGameServicesManager::Instance();
  const auto signIn = [] {
    if (UniversalGameServicesManager* live = UniversalGameServicesManager::Instance()) live->SignIn(true);
  };
  if (!Kit().CloudAvailable()) {
    AlertDialog::Show(std::string(kCloudTitle), std::string(kCloudUnavailable), {{"Login", signIn}, {"Later", {}}});
  } else if (services && services->serviceInitialized) {
    AlertDialog::Show(std::string(kCloudTitle), std::string(kCloudActive), {{"OK", {}}});
  } else {
    AlertDialog::Show(std::string(kCloudTitle), std::string(kCloudInitializing),
                      {{"Retry Login", signIn}, {"Try Later", {}}});
  }
}

void GarageManager::ConfirmUploadCloud() {
  PlayClickFx();
  if (DialogueBox* box = OpenDialog(dialogBox)) box->SwitchToCloudConfirmation();
}

void GarageManager::UploadGhost() { CloseDialog(); }

void GarageManager::GoToFacebook() {
  PlayClickFx();
  Application::OpenURL(socialPageUrl);
}
