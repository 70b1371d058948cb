// Actions of the result panel's buttons: back to the garage, replay, race the ghost of
// the record just set, rate the game.
#pragma once

#include <string>
#include <string_view>

#include "platform/component.h"

class GUIScript : public platform::Behaviour {
 public:
  // Button actions.
  static constexpr std::string_view kGotoMain = "GotoMain";
  static constexpr std::string_view kShowInterstitial = "ShowInterstitial";
  static constexpr std::string_view kRateUs = "RateUs";
  static constexpr std::string_view kRaceNewGhost = "RaceNewGhost";

  std::string rateUrl;  // the game's page in the app store; set by the scene

  GUIScript();

  void GotoMain();
  // Replays the race scene, except in a live race.
  void ShowInterstitial();
  void RateUs();
  // The same level again at once, in Ghost mode: the run just saved is the opponent.
  void RaceNewGhost();
};
