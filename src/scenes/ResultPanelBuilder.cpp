#include "scenes/ResultPanelBuilder.h"

#include <string>
#include <utility>

#include "ads/WatchAdButton.h"
#include "controls/Blinking.h"
#include "platform/gui.h"
#include "race/GUIScript.h"
#include "race/GameManager.h"

using namespace platform;

namespace {

constexpr const char* kStoreLink = "https://torvique.example/store";

void BuildEndStatus(HudElements& elements, GuiList& gui, Transform* panel) {
  auto* status = elements.Element<PackedSprite>("EndStatus", "end_status", panel);
  for (const char* caption : {"Crashed", "FuelOut", "Win", "Lose"}) status->animations.push_back({caption, 8, 15, false});
  status->color = Color{1, 0.78f, 0.25f, 1};
  elements.Caption(*status, {});  // the result panel writes why the run ended
  gui.endStatus = status;
  // Crash, fuel out, live win, live loss.
  constexpr std::pair<const char*, Color> kPictures[] = {{"X_X", {0.85f, 0.3f, 0.25f, 1}},
                                                         {"E", {0.95f, 0.55f, 0.2f, 1}},
                                                         {"1st", {0.35f, 0.8f, 0.45f, 1}},
                                                         {"2nd", {0.55f, 0.6f, 0.7f, 1}}};
  for (std::size_t i = 0; i < std::size(kPictures); ++i) {
    auto* picture = elements.Element<PackedSprite>(("EndVisual" + std::to_string(i)).c_str(), "end_visual", panel);
    picture->color = kPictures[i].second;
    elements.Caption(*picture, kPictures[i].first, "picture_caption");
    gui.endVisual.emplace_back(&picture->gameObject());
  }
}

// The watch button shows a rewarded ad; the reward is the race's advertisement bonus,
// after which the button goes: the bonus is paid once a race.
void BuildWatchButton(HudElements& elements, GuiList& gui, Transform* panel) {
  auto* button = elements.Element<UIButton>("WatchAds", "watch_ads", panel);
  button->color = Color{0.5f, 0.84f, 0.5f, 1};
  elements.Caption(*button, "Watch ad: +50%", "toggle_caption");
  auto* watch = button->gameObject().AddComponent<WatchAdButton>();
  watch->rewarded = [] {
    GameManager* race = GameManager::instance();
    if (!race) return;
    race->SuccessfulAds();
    race->DeactivateWatchAds();
  };
  button->methodToInvoke = std::string(WatchAdButton::kWatchAd);
  button->scriptWithMethodToInvoke = watch;
  button->gameObject().SetActive(false);  // offered when the result panel pops in
  gui.watchAds = &button->gameObject();
}

void ListFinishObjects(GuiList& gui) {
  for (const auto& line : {gui.distanceFin, gui.coinFin, gui.diamondFin}) gui.finishObjects.emplace_back(&line->gameObject());
  gui.finishObjects.emplace_back(&gui.replayBt->gameObject());
  gui.finishObjects.emplace_back(&gui.retryBt->gameObject());
  gui.finishObjects.emplace_back(gui.touchContinue);
  // Items from here on pop in only when the reward line is shown.
  gui.finishObjects.emplace_back(&gui.rewardFin->gameObject());
}

}  // namespace

void BuildResultPanel(HudElements& elements, GuiList& gui, Transform* hud) {
  // The panel drops in from above the screen when the race end shows it.
  GameObject* panel = elements.Frame("ResultPanel", "result_panel", hud);
  auto* background = elements.Element<PackedSprite>("FinishBG", "finish_bg", &panel->transform());
  background->color = Color{0.12f, 0.16f, 0.25f, 0.95f};
  elements.Sound(background->gameObject(), "pop");
  gui.finishBG = &background->gameObject();
  Transform* f = &background->transform();
  BuildEndStatus(elements, gui, f);
  gui.distanceFin = elements.Label("DistanceFin", "distance_fin", f);
  gui.coinFin = elements.Label("CoinFin", "coin_fin", f);
  gui.diamondFin = elements.Label("DiamondFin", "diamond_fin", f);
  gui.rewardFin = elements.Label("RewardFin", "reward_fin", f);
  auto* script = background->gameObject().AddComponent<GUIScript>();
  script->rateUrl = kStoreLink;
  gui.retryBt = elements.Button("RetryButton", "retry_bt", f, "Continue", GUIScript::kGotoMain, script);
  gui.replayBt = elements.Button("ReplayButton", "replay_bt", f, "Retry", GUIScript::kShowInterstitial, script);
  gui.raceGhostBt = elements.Button("RaceGhostButton", "race_ghost_bt", f, "Race your new ghost", GUIScript::kRaceNewGhost, script);
  gui.raceGhostBt->gameObject().SetActive(false);  // offered only after a run that set a new record
  BuildWatchButton(elements, gui, f);
  // The race behind the panel is over: the panel is all that takes taps and keys.
  background->gameObject().AddComponent<UIModalLayer>()->firstFocus = gui.retryBt.get();
  gui.touchContinue = &elements.Label("TouchContinue", "touch_continue", f, "Continue or Retry?")->gameObject();
  gui.touchContinue->AddComponent<Blinking>()->playOnAwake = false;  // started with the result panel
  ListFinishObjects(gui);
}
