/*
 * Assembles the garage scene: content first, then the manager object, the showroom, the screen's
 * controls and finally the panels. The manager is the shared state: the steps store the objects
 * they create in its fields, and later builders read some of them back. Control runs from the
 * registered scene function through BuildGarageScene, which hands a GarageSceneParts from builder
 * to builder. The order matters, since a panel can only attach to parents and fields that an
 * earlier step has filled. A failing step is logged and ends the build with a null result.
 */
#include "scenes/AdsBuilder.h"
#include "scenes/ServicesBuilder.h"
#include "scenes/GarageScene.h"

#include <array>
#include <string>
#include <string_view>

#include "garage/GarageManager.h"
#include "platform/gui.h"
#include "platform/layers.h"
#include "platform/log.h"
#include "platform/physics_colliders.h"
#include "platform/render.h"
#include "platform/scene.h"
#include "scenes/GarageLayout.h"
#include "scenes/GarageShowroom.h"
#include "scenes/GuiCamera.h"
#include "scenes/HudElements.h"
#include "scenes/HudIcons.h"
#include "scenes/VehicleBuilder.h"

namespace fs = std::filesystem;
using namespace platform;

namespace {

constexpr float kOverlayDepth = -20;  // GUI units nearer the camera than the screen

// Creates the controls of the screen and stores them in the manager. It holds references to the
// layout, the sounds and the manager, which must outlive it. Pinning is separate from Build so
// that the caller can add the panels in between.
class GarageScreenBuilder {
 public:
  GarageScreenBuilder(const GarageLayout& layout, const SoundBank& sounds, GarageManager& manager)
      : layout_(layout), sounds_(sounds), elements_(layout.screen, sounds), manager_(manager) {}

  GarageSceneParts Build(Transform* showroom, const fs::path& contentDir);
  void PinToScreen() const { elements_.PinToScreen(); }

 private:
  UIButton* Button(const char* name, std::string_view key, Transform* parent, std::string caption,
                   std::string_view operation = {}) {
    auto* button = elements_.Element<UIButton>(name, key, parent);
    StyleButton(*button, std::move(caption), operation);
    return button;
  }
  // Without an operation the button gets its colour and caption only, and no method of the manager
  // is bound to it here. With one, the manager is set as the target on which the named method is
  // invoked.
  void StyleButton(UIButton& button, std::string caption, std::string_view operation) {
    button.color = layout_.buttonColour;
    elements_.Caption(button, std::move(caption), "button_caption");
    if (operation.empty()) return;
    button.methodToInvoke = std::string(operation);
    button.scriptWithMethodToInvoke = &manager_;
  }
  void BuildBalances(Transform* screen);
  void BuildTopButtons(Transform* screen);
  void BuildNavigation(Transform* screen);
  void BuildPhasePanels(Transform* screen);
  void BuildUiSounds();

  const GarageLayout& layout_;
  const SoundBank& sounds_;
  HudElements elements_;
  GarageManager& manager_;
};

void GarageScreenBuilder::BuildBalances(Transform* screen) {
  GameObject* frame = elements_.Frame("TopLeft", "top_left", screen);
  auto* panel = elements_.Element<PackedSprite>("BalancePanel", "balance_panel", &frame->transform());
  panel->color = layout_.panelColour;
  // Named as the race's counters, so the race's coin and gem icons hang beside them.
  manager_.cashText = elements_.Label("CoinText", "coin_text", &frame->transform(), "0");
  manager_.diamondText = elements_.Label("DiamondText", "diamond_text", &frame->transform(), "0");
  manager_.selectedCarNameText = elements_.Label("SelectedCarName", "car_name", screen);
}

void GarageScreenBuilder::BuildTopButtons(Transform* screen) {
  GameObject* frame = elements_.Frame("TopRight", "top_right", screen);
  Transform* t = &frame->transform();
  manager_.optionsBt = Button("OptionsButton", "options_bt", t, "Options", GarageManager::kShowOption);
  manager_.leaderboardBt = Button("LeaderboardButton", "leaderboard_bt", t, "Ranks", GarageManager::kShowLeaderboards);
  manager_.achievementBt = Button("AchievementButton", "achievement_bt", t, "Awards", GarageManager::kShowAchievements);
}

// Next, unlock, play and back are created without an operation name. The manager gets pointers to
// next, play and back, but none to unlock, which has to be reached as a child of next.
void GarageScreenBuilder::BuildNavigation(Transform* screen) {
  Transform* right = &elements_.Frame("NextFrame", "next_frame", screen)->transform();
  // The unlock button is the next button's first child: it takes the next button's
  // place while the selected vehicle is locked.
  auto* next = elements_.Element<UIButton>("NextButton", "next_bt", right);
  manager_.nextBt = next;
  auto* unlock = Button("UnlockButton", "unlock_bt", &next->transform(), "Unlock");
  // Replaces the general button colour that Button has just set, so the unlock button stands out.
  unlock->color = Color{0.95f, 0.75f, 0.2f, 1};
  // Styled only now, after the unlock button exists, so that the caption cannot come before it
  // among the children. That is also why next is made with Element and not with Button, which
  // would add the caption at once.
  StyleButton(*next, "Next", {});
  manager_.playBt = Button("PlayButton", "play_bt", right, "Play");
  Transform* left = &elements_.Frame("BackFrame", "back_frame", screen)->transform();
  manager_.backBt = Button("BackButton", "back_bt", left, "Back");
}

// The lists and frames are left empty here apart from the car name and the info frame. The panel
// builders fill them later through the manager's fields, so these must be set before BuildPanels
// runs. The list backgrounds are clear, which leaves the showroom visible behind the entries.
void GarageScreenBuilder::BuildPhasePanels(Transform* screen) {
  auto* cars = elements_.Element<UIScrollList>("ListCar", "list_car", screen);
  cars->orientation = UIScrollList::ORIENTATION::HORIZONTAL;
  cars->color = Color::clear();
  manager_.ListCar = cars;
  auto* levels = elements_.Element<UIScrollList>("ListLevels", "list_levels", screen);
  levels->orientation = UIScrollList::ORIENTATION::HORIZONTAL;
  levels->color = Color::clear();
  manager_.ListLevels = levels;
  GameObject* upgrade = elements_.Frame("UpgradeUI", "upgrade_ui", screen);
  manager_.UpgradeUI = upgrade;
  manager_.upgradeSelectedCarNameText =
      elements_.Label("UpgradeSelectedCarName", "upgrade_car_name", &upgrade->transform());
  GameObject* mode = elements_.Frame("ModeUI", "mode_ui", screen);
  manager_.ModeUI = mode;
  manager_.infoBt = elements_.Frame("InfoButtons", "info_bt", &mode->transform());
}

void GarageScreenBuilder::BuildUiSounds() {
  GameObject* sounds = GameObject::Create("UISound");
  manager_.uiSound = sounds;
  manager_.clickClip = sounds_.Clip("click");
  manager_.buyClip = sounds_.Clip("buy");
  manager_.upgradeClip = sounds_.Clip("upgrade");
  manager_.negativeClip = sounds_.Clip("negative");
  manager_.duutClip = sounds_.Clip("duut");
  manager_.successClip = sounds_.Clip("success");
  manager_.sparklingClip = sounds_.Clip("sparkling");
  // The music source goes on the manager's own object and starts by itself; the other clips are
  // only handed over as references for the manager to use.
  manager_.music = elements_.Sound(manager_.gameObject(), "music", true);
  manager_.music->playOnAwake = true;
}

// Sets the list colours and navigation heights before creating any control, then builds the screen
// under one root with two branches, Screen and Overlays. The returned parts point into these
// objects and refer to the manager and the sounds, so they are for use during the build.
GarageSceneParts GarageScreenBuilder::Build(Transform* showroom, const fs::path& contentDir) {
  manager_.shaderTerang = layout_.selectedLook;
  manager_.shaderGelap = layout_.plainLook;
  manager_.navigation = layout_.navigation;
  GameObject* root = elements_.Group("GarageGui", nullptr);
  GameObject* screen = elements_.Group("Screen", &root->transform());
  auto* layer = screen->AddComponent<UIModalLayer>();
  layer->SetEnabled(false);  // SetPhase turns it on for the panel phases
  manager_.screenLayer = layer;
  GameObject* overlays = elements_.Group("Overlays", &root->transform(), {0, 0, kOverlayDepth});
  Transform* s = &screen->transform();
  BuildBalances(s);
  BuildTopButtons(s);
  BuildPhasePanels(s);
  BuildNavigation(s);
  BuildUiSounds();
  GameObject* stats = elements_.Frame("VehicleStats", "stats_frame", s);
  manager_.vehicleStatsFrame = stats;
  return GarageSceneParts{manager_, sounds_, s, &overlays->transform(), &stats->transform(), showroom, contentDir};
}

// Runs the panel builders in the listed order and stops at the first that fails. Panels already
// built are not removed here; the caller gives up on the scene instead.
bool BuildPanels(GarageSceneParts& parts) {
  using Builder = bool (*)(GarageSceneParts&);
  // The order is part of the contract. The exchange panel reads the balances set up by the screen,
  // and the watch-ad button, which also serves the multiplier badge's ad, comes after the badge.
  constexpr Builder kPanels[] = {BuildVehicleList, BuildExchangePanel, BuildUpgradePanel, BuildDialogueBoxes,
                                 BuildLevelList,   BuildModePanel,     BuildLoadingScreen, BuildGiftBox,
                                 BuildStatsScreen, BuildDesktopOptions,
                                 BuildCoinMultiplierBadge,
                                 BuildWatchAdButton};
  for (Builder build : kPanels) {
    if (!build(parts)) return false;
  }
  return true;
}

}  // namespace

// Loads layout, sounds and vehicle registry before creating the manager, so an error in one of
// them leaves no half-built screen. Only the first error is logged, in the order layout, sounds,
// registry.
GarageManager* BuildGarageScene(const fs::path& contentDir) {
  EnsureGameServicesManager(contentDir);
  EnsureAdsManager(contentDir, BannerInScene::Shown);
  const auto layout = GarageLayout::Load(GarageLayout::File(contentDir));
  const auto& sounds = SoundBank::Shared(contentDir);
  const auto registry = VehicleBuilder::CreateRegistry(contentDir);
  for (const std::string* error : {&layout.error, &sounds.error, &registry.error}) {
    if (!error->empty()) {
      Debug::LogError("garage scene: " + *error);
      return nullptr;
    }
  }
  GameObject* object = GameObject::Create("GarageManager");
  auto* manager = object->AddComponent<GarageManager>();
  // The displayed vehicle takes its upgrade levels through the same applier as in a race.
  if (const auto upgrades = VehicleBuilder::AddUpgradeManager(*object, contentDir); !upgrades.ok()) {
    Debug::LogError("garage scene: " + upgrades.error);
    return nullptr;
  }
  manager->GUICamera = BuildGuiCamera();
  Transform* showroom = BuildShowroom(layout.value.showroom, *manager);
  GarageScreenBuilder screen(layout.value, sounds.value, *manager);
  GarageSceneParts parts = screen.Build(showroom, contentDir);
  // The options screen goes first because a later builder adds the desktop settings to it. If it
  // fails, the panels are not attempted.
  if (!BuildOptionScreen(parts) || !BuildPanels(parts)) return nullptr;
  screen.PinToScreen();
  DecorateRaceHud(contentDir);
  return manager;
}

void RegisterGarageScene() {
  // The returned manager is dropped, so a failed build shows only in the log. The content folder
  // is the default one.
  SceneManager::Register("Garage", [] { BuildGarageScene(); });
}
