/*
 * Fills and animates the HUD objects of a GuiList when a run ends, skipping any that are not
 * assigned. FillLines, the live-race calls and OfferNewGhostRace decide whether the reward line
 * and the ghost button are active, and PopInItems reads those flags to choose how many items pop
 * and when. PopInItems therefore has to come after them. Coin doubling is worked out from the
 * race's isPaidOut and the player's coinMultiplier at each call, so the same coins can read
 * differently before and after the pay-out.
 */
#include "race/ResultPanel.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <string_view>

#include "controls/GuiHideController.h"
#include "platform/gcc_string_warnings.h"
#include "platform/transform.h"
#include "platform/tween.h"
#include "progress/DesktopOptions.h"
#include "progress/PlayerData.h"
#include "race/GuiList.h"
#include "race/Money.h"

using namespace platform;

namespace {

// Indexes into gui_.endVisual, so the HUD's picture list has to keep this order.
constexpr std::size_t kCrashPicture = 0, kFuelPicture = 1, kLiveWinPicture = 2, kLiveLossPicture = 3;
constexpr float kFirstPopSeconds = 0.4f;  // the first item starts popping then
constexpr float kPopStepSeconds = 0.2f;   // each further item starts this much later

void SetText(const Ref<SpriteText>& label, std::string text) {
  if (label) label->text = std::move(text);
}

// The words the status label shows with each of the status animations.
struct StatusWords {
  std::string_view animation;
  const char* words;
};
constexpr StatusWords kStatusWords[] = {
    {"Crashed", "CRASHED!"}, {"FuelOut", "OUT OF FUEL"}, {"Win", "YOU WIN!"}, {"Lose", "YOU LOSE"}};

// The caption played as an animation, its label reading the animation's words.
void PlayStatus(const Ref<PackedSprite>& status, std::string_view animation) {
  if (!status) return;
  status->PlayAnim(animation);
  // An animation with no entry in the table still plays, but the label keeps its earlier words.
  const auto* entry = std::find_if(std::begin(kStatusWords), std::end(kStatusWords),
                                   [&](const StatusWords& w) { return w.animation == animation; });
  auto* label = status->GetComponentInChildren<SpriteText>(true);
  if (label && entry != std::end(kStatusWords)) label->text = entry->words;
}

}  // namespace

void ResultPanel::FillLines(const std::string& distanceText, int coins, int diamonds) {
  SetText(gui_.distanceFin, "  " + distanceText);
  SetCoinLine(coins);
  GCC_STRING_FALSE_POSITIVE_BEGIN
  SetText(gui_.diamondFin, "+" + std::to_string(diamonds) + " Diamonds");
  GCC_STRING_FALSE_POSITIVE_END
  if (!gui_.rewardFin) return;
  // FillLines sets the reward line both ways, so a line left visible by an earlier call is hidden
  // again when nothing is doubled.
  const bool doubled = CoinsDoubled();
  gui_.rewardFin->gameObject().SetActive(doubled);
  // The multiplier still counts this race, hence the minus one: 3 reads "2 more doubled races" and
  // 1 gives the last-race words.
  if (doubled) gui_.rewardFin->text = MultiplierNote(PlayerData::coinMultiplier - 1);
}

void ResultPanel::SetCoinLine(int coins) {
  const bool doubled = CoinsDoubled();
  // With 150 coins the line reads "+300 Coins (x2)" while doubled and "+150 Coins" otherwise.
  const int shown = doubled ? Money::Add(coins, coins) : coins;
  GCC_STRING_FALSE_POSITIVE_BEGIN
  SetText(gui_.coinFin, "+" + std::to_string(shown) + (doubled ? " Coins (x2)" : " Coins"));
  GCC_STRING_FALSE_POSITIVE_END
}

std::string ResultPanel::MultiplierNote(int racesLeftAfterThis) {
  if (racesLeftAfterThis <= 0) return "Coins doubled! That was the last doubled race";
  const std::string races = racesLeftAfterThis == 1 ? " more doubled race" : " more doubled races";
  return "Coins doubled! " + std::to_string(racesLeftAfterThis) + races;
}

// Once isPaidOut is set, the result lines show the amount they are given, even if the multiplier
// has races left.
bool ResultPanel::CoinsDoubled() const { return !race_.isPaidOut && PlayerData::coinMultiplier > 0; }

void ResultPanel::Show() {
  if (gui_.blackScreen) gui_.blackScreen->SetActive(false);
  if (!gui_.finishBG) return;
  gui_.finishBG->SetActive(true);
  // The panel waits above the screen and drops in, when the HUD gives it a slide.
  const Transform* holder = gui_.finishBG->transform().parent();
  // The slide is looked for on the background's parent, not on the background itself. Without a
  // parent or a controller there, the panel simply appears in place.
  if (auto* slide = holder ? holder->gameObject().GetComponent<GuiHideController>() : nullptr) slide->SetHide(false);
}

bool ResultPanel::IsShown() const { return gui_.finishBG && gui_.finishBG->activeSelf(); }

void ResultPanel::ShowEndStatus(GameManager::LoseState state) {
  using LoseState = GameManager::LoseState;
  // Each case adds its picture without hiding the others; only HideLiveRaceItems clears them.
  switch (state) {
    case LoseState::Fuel:
      PlayStatus(gui_.endStatus, "FuelOut");
      ShowPicture(kFuelPicture);
      break;
    case LoseState::Crash:
    case LoseState::Drown:
      PlayStatus(gui_.endStatus, "Crashed");
      ShowPicture(kCrashPicture);
      break;
    // Only the finish line (Win) and the race controller's Lose get here outside a live
    // race; the status sprite would otherwise keep its first clip, and its label no words.
    case LoseState::Win:
      PlayStatus(gui_.endStatus, "Win");
      ShowPicture(kLiveWinPicture);
      break;
    case LoseState::Lose:
      PlayStatus(gui_.endStatus, "Lose");
      ShowPicture(kLiveLossPicture);
      break;
  }
}

void ResultPanel::ShowLiveWin(int stages, int coinsPerStage, int reward) {
  // Has to come first: it switches off every picture, so one shown before it would be lost.
  HideLiveRaceItems();
  PlayStatus(gui_.endStatus, "Win");
  ShowPicture(kLiveWinPicture);
  // The product is not computed here but passed in: 3 stages at 200 with a reward of 600 read
  // "Reward (3 x 200) = 600 coins".
  SetText(gui_.rewardFin, "Reward (" + std::to_string(stages) + " x " + std::to_string(coinsPerStage) +
                              ") = " + std::to_string(reward) + " coins");
}

void ResultPanel::ShowLiveLoss() {
  HideLiveRaceItems();
  PlayStatus(gui_.endStatus, "Lose");
  ShowPicture(kLiveLossPicture);
  // HideLiveRaceItems has just switched the reward line on for the win case, so a loss must switch
  // it off again afterwards.
  if (gui_.rewardFin) gui_.rewardFin->gameObject().SetActive(false);
}

// Clears the replay button and all end pictures, but also activates the reward line, which the
// caller then fills or hides.
void ResultPanel::HideLiveRaceItems() {
  if (gui_.replayBt) gui_.replayBt->gameObject().SetActive(false);
  for (const auto& picture : gui_.endVisual) {
    if (picture) picture->SetActive(false);
  }
  if (gui_.rewardFin) gui_.rewardFin->gameObject().SetActive(true);
}

void ResultPanel::ShowPicture(std::size_t index) {
  // An index past the end of the list shows no picture.
  if (index < gui_.endVisual.size() && gui_.endVisual[index]) gui_.endVisual[index]->SetActive(true);
}

void ResultPanel::PopInItems() {
  const bool rewardShown = gui_.rewardFin && gui_.rewardFin->gameObject().activeSelf();
  // Without the reward line only the first six items take part; the minimum keeps a shorter list
  // within its bounds.
  const std::size_t count = rewardShown ? gui_.finishObjects.size()
                                        : std::min(gui_.finishObjects.size(), kItemsWithoutReward);
  // Item 0 starts at 0.4 s, item 5 at 1.4 s.
  const auto startOf = [](std::size_t k) { return kFirstPopSeconds + kPopStepSeconds * static_cast<float>(k); };
  for (std::size_t k = 0; k < count; ++k) {
    // An empty entry is skipped but keeps its time slot, so the items after it do not move up.
    if (GameObject* item = gui_.finishObjects[k].get()) PopIn(*item, startOf(k));
  }
  // The ghost button takes the slot after the last item: with six items that is 0.4 + 6 x 0.2 =
  // 1.6 s.
  if (gui_.raceGhostBt && gui_.raceGhostBt->gameObject().activeSelf()) PopIn(gui_.raceGhostBt->gameObject(), startOf(count));
  // Half the race's coins again for a rewarded ad, while the player has ads on: offered
  // once the items are in.
  if (race_.cash > 0 && DesktopOptions::ShowAds()) {
    // This slot is one later again, 1.8 s with six items, whether or not the ghost button was
    // shown.
    race_.Invoke(GameManager::kActivateWatchAds, startOf(count + 1));
  }
}

// The button takes the reward line's place; the coin line still says the coins were doubled.
void ResultPanel::OfferNewGhostRace() {
  if (gui_.raceGhostBt) gui_.raceGhostBt->gameObject().SetActive(true);
  if (gui_.rewardFin) gui_.rewardFin->gameObject().SetActive(false);
}

void ResultPanel::PopIn(GameObject& item, float startSeconds) {
  // Zero scale at once keeps the item out of sight during its delay; z stays 1 because the tweens
  // change only x and y.
  item.transform().SetLocalScale({0, 0, 1});
  // Three tweens make one bounce: up to 1.2 in 0.2 s, down to 0.85 in 0.1 s, then to 1 in 0.1 s.
  // The later delays are the summed durations before them, so changing one duration means shifting
  // the delays that follow.
  Tween::ScaleTo(&item, {{"x", 1.2f}, {"y", 1.2f}, {"time", 0.2f}, {"delay", startSeconds}, {"easetype", "easeInQuad"}});
  Tween::ScaleTo(&item, {{"x", 0.85f}, {"y", 0.85f}, {"time", 0.1f}, {"delay", startSeconds + 0.2f},
                         {"easetype", "easeInOutQuad"}});
  // Only this last tween carries the sound callback, so it is sent to the race's object once per
  // item, 0.4 s after the item's start.
  Tween::ScaleTo(&item, {{"x", 1}, {"y", 1}, {"time", 0.1f}, {"delay", startSeconds + 0.3f}, {"easetype", "easeOutQuad"},
                         {"oncomplete", std::string(GameManager::kPopSound)},
                         {"oncompletetarget", &race_.gameObject()}});
}

void ResultPanel::ShowWatchButton() {
  if (!gui_.watchAds) return;
  gui_.watchAds->SetActive(true);
  race_.PopButton(gui_.watchAds.get());
}

void ResultPanel::HideWatchButton() {
  if (!gui_.watchAds) return;
  // The scale is zeroed as well, so activating the button again does not by itself show it at full
  // size.
  gui_.watchAds->transform().SetLocalScale({0, 0, 1});
  gui_.watchAds->SetActive(false);
}
