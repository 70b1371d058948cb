// A full-screen house ad: a modal overlay in front of the input GUI camera, nearer than
// any scene's GUI and its alerts, in the ad's colours with its title and line, an "Ad"
// tag and a close button. A rewarded ad counts down ("Reward in 5" ... "Reward in 1")
// in real time, since the game is paused, and then says "Reward earned"; the close
// button works all along, and closing before the end forfeits the reward.
//
// While it shows, pointers and keys reach only the overlay (a modal layer) and the game
// is held (time scale 0, sounds paused); it resumes exactly as it was when the overlay
// goes, however it goes. The close button, Return on it or the back key (Escape) close
// it: `earned` (rewarded, when the countdown ended) has come before, and `closed` comes
// once. An overlay destroyed with its scene reports `closed` too; `Dismiss` (the ad was
// dropped by its owner) reports nothing. Main thread only.
#pragma once

#include <functional>
#include <string>

#include "platform/component.h"
#include "platform/gui_text.h"
#include "platform/local/ad_house_ads.h"
#include "platform/local/ad_pause.h"

namespace platform::local {

struct AdOverlayLook {
  float distance = 28;  // GUI units in front of the camera: over the scene's GUI and its alerts
  float cardWidth = 900, cardHeight = 460;
  float titleSize = 96, lineSize = 38, tagSize = 30, countdownSize = 36;
  float actionWidth = 440, actionHeight = 80, countdownWidth = 320, countdownHeight = 64;
  float closeWidth = 200, closeHeight = 76, margin = 28;
  Color card{1, 1, 1, 0.1f};   // over the ad's background
  Color pill{0, 0, 0, 0.3f};   // behind the countdown
  Color closeFace{0.08f, 0.08f, 0.1f, 0.85f};
  Color closeText{1, 1, 1, 1};
};

struct AdOverlaySetup {
  HouseAd ad;
  float rewardSeconds = 0;        // 0: no countdown (interstitial, app-open)
  bool rewardNeverComes = false;  // the countdown stops at its last second
  std::function<void()> earned;
  std::function<void()> closed;
};

class AdOverlay : public Behaviour {
 public:
  // The overlay, or null when there is no GUI camera to show it on (nothing is held).
  static AdOverlay* Show(AdOverlaySetup setup, const AdOverlayLook& look = {});
  static bool Showing() { return open_ > 0; }

  // As the close button does.
  void Close();
  // Takes the overlay down without a word to its owner.
  void Dismiss();
  // "Reward in 3", "Reward earned"; empty without a countdown.
  const std::string& countdownText() const;
  bool rewardEarned() const { return earned_; }

 protected:
  void Update() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  void Build(const AdOverlayLook& look);
  void BuildCard(const AdOverlayLook& look);
  void BuildCountdown(const AdOverlayLook& look);
  void BuildCorners(const AdOverlayLook& look);
  void PlaceCorners();
  void Tick();
  // Puts the game back and leaves; false when that has happened already.
  bool Finish();

  AdOverlaySetup setup_;
  GamePause pause_;
  double shownAt_ = 0;  // unscaled seconds
  int secondsShown_ = -1;
  bool earned_ = false;
  bool finished_ = false;
  AdOverlayLook look_;
  SpriteText* countdown_ = nullptr;
  Transform* tag_ = nullptr;
  Transform* close_ = nullptr;
  static inline int open_ = 0;
};

}  // namespace platform::local
