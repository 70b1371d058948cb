/*
 * Exposes four button actions by name. Leaving goes through the race's GameManager and does
 * nothing without one, while both replay actions reload the active scene, which starts the race
 * afresh.
 */
#include "race/GUIScript.h"

#include <string>

#include "platform/application.h"
#include "platform/scene.h"
#include "race/Database.h"
#include "race/GameManager.h"

using namespace platform;

GUIScript::GUIScript() {
  Expose(std::string(kGotoMain), &GUIScript::GotoMain);
  Expose(std::string(kShowInterstitial), &GUIScript::ShowInterstitial);
  Expose(std::string(kRateUs), &GUIScript::RateUs);
  Expose(std::string(kRaceNewGhost), &GUIScript::RaceNewGhost);
}

void GUIScript::GotoMain() {
  if (GameManager* race = GameManager::instance()) race->GotoMain();
}

void GUIScript::ShowInterstitial() {
  const GameManager* race = GameManager::instance();
  if (race && race->racemode == GarageManager::RaceMode::Multiplayer) return;
  SceneManager::LoadScene(SceneManager::GetActiveSceneName());
}

void GUIScript::RateUs() { Application::OpenURL(rateUrl); }

void GUIScript::RaceNewGhost() {
  // The mode is set before the load, because GameManager copies it from Database when it wakes.
  Database::SetRaceMode(GarageManager::RaceMode::Ghost);
  SceneManager::LoadScene(SceneManager::GetActiveSceneName());
}
