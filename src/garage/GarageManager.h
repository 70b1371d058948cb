// The garage controller: the menu scene between races ("Garage"). On its first frame it
// loads the progress store if needed, builds the vehicle and level lists, wires every
// button and shows the vehicle used last; then it walks the player through four phases
// (vehicle, upgrade, level, race mode), holds the coin and diamond balance, answers the
// back key, orbits the showroom camera on drags and passes taps on scene objects (the
// gift box, the stats backdrop) to their handlers.
//
// One class, four files: phases and navigation (GarageManager.cpp), vehicle selection
// and purchase (GarageManager_vehicles.cpp), the upgrade shop (GarageManager_upgrades.cpp),
// level and mode selection (GarageManager_levels.cpp). The scene builder (GarageScene.h)
// fills the scene configuration below before the first frame.
//
// This header is included by the shared game state (race/Database.h) for the two enums,
// so it includes engine headers only.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio.h"
#include "platform/gui.h"
#include "platform/handle.h"
#include "platform/math.h"
#include "platform/particles.h"
#include "platform/render.h"
#include "platform/scene.h"
#include "platform/singleton.h"

class DialogueBox;
class InAppListController;
class Motorcycle_Controller;
class VehicleStatsGui;
enum class VehicleFormFactor : std::int32_t;

class GarageManager : public platform::SceneSingleton<GarageManager> {
 public:
  // Stored values: never renumber.
  enum class RaceMode : int { Single = 0, Ghost = 1, Battle = 2, Multiplayer = 3 };
  enum class Phase : int { SelectVehicle = 0, SelectLevel = 1, SelectUpgrade = 2, SelectMode = 3 };

  template <class T>
  using Ref = platform::Ref<T>;
  using ObjectRef = Ref<platform::GameObject>;

  static constexpr int kUpgradeCount = 5;  // engine, suspension, tire, chassis, fuel tank
  static constexpr int kLevelCount = 5;

  GarageManager();
  ~GarageManager() override;

  // ===== Phases and navigation (GarageManager.cpp) =====

  // The registered controller; searches the scene when none is (see singleton.h).
  static GarageManager* Instance() { return instance(); }
  static bool Exists();

  // Operation names reached by buttons and timed calls.
  static constexpr std::string_view kCloseDialog = "CloseDialog";
  static constexpr std::string_view kOpenShop = "OpenShop";
  static constexpr std::string_view kGetCoin = "GetCoin";

  // Run-time state.
  int cash = 0, diamond = 0;  // balances as shown; written to the progress store on change
  int selectedCar = 0;        // index into the vehicle registry
  int selectedLevel = 0;      // 0..4
  Phase phase = Phase::SelectVehicle;
  RaceMode raceMode = RaceMode::Single;
  bool onDialog = false;         // a dialog, the options screen or the coin exchange is open
  bool onCredits = false;        // the credits panel is open
  bool isCustomizeRoom = false;  // the custom-lobby layout is shown

  // Camera orbit: points in GUI-camera world units, angles in degrees.
  platform::Vec3 firstPos, dragPos, releasePos;
  platform::Vec3 cameraRotation;  // the pivot's local Euler angles when a drag started or ended
  platform::Vec3 deviation;
  float deltaTime = 0;  // seconds the current drag has lasted
  float vx = 46;        // yaw spin, degrees per second
  bool nonGUI = false;  // the current press began away from any GUI control

  // Scene configuration, set by the scene builder.
  Ref<platform::UIScrollList> ListCar, ListLevels;
  ObjectRef UpgradeUI, ModeUI;
  Ref<platform::UIButton> nextBt, backBt, playBt;
  Ref<platform::UIButton> optionsBt, leaderboardBt, achievementBt;
  ObjectRef infoBt;
  Ref<platform::SpriteText> cashText, diamondText, selectedCarNameText, upgradeSelectedCarNameText;
  ObjectRef dialogBox, insufficientFund;  // each carries a DialogueBox
  ObjectRef loadingScreen, buyCashBox;
  ObjectRef vehicleStatsFrame;  // holds the vehicle statistics view; shown with the vehicle list
  ObjectRef cameraPivot;                                 // the showroom camera orbits with it
  Ref<platform::Camera> showroomCamera;                  // on the pivot
  float showroomFieldOfView = 40;                        // vertical degrees at 16:9 and wider
  Ref<platform::Camera> GUICamera;
  Ref<platform::UIModalLayer> screenLayer;  // keys walk the panel phases' buttons through it
  ObjectRef uiSound;                        // carries the UI sound sources
  Ref<platform::AudioSource> music;         // the garage's own music, looping
  platform::AudioClipRef clickClip, buyClip, upgradeClip, negativeClip, duutClip, successClip, sparklingClip;
  Ref<platform::ParticleSystem> upgradePS;
  platform::Color shaderTerang = platform::Color::white();          // look of the selected list entry
  platform::Color shaderGelap{0.55f, 0.55f, 0.6f, 1};               // look of every other entry
  // Heights (GUI units, in the navigation buttons' parent) the buttons move to per phase.
  struct NavigationHeights {
    float backHiddenY = -128;    // backBt shrinking away in SelectVehicle
    float nextY = -100;          // nextBt in SelectVehicle and SelectUpgrade, backBt in SelectUpgrade
    float levelY = -280;         // both in SelectLevel
    float upgradeStartY = -200;  // backBt jumps here before rising in SelectUpgrade
    float modeBackY = -300;      // backBt in SelectMode
    float playHiddenY = -200;    // playBt, kept out of the way
  } navigation;

  // Filled at start-up.
  Ref<platform::UIButton> unlockBt;  // the first child of nextBt
  Ref<platform::AudioSource> clickFx, buyFx, upgradeFx, negativeFx, duutFx, successFx, sparklingFx;
  std::vector<Ref<platform::AudioSource>> sfxs;  // the seven above, switched by the effects setting

  int GetCash() const { return cash; }
  int GetDiamond() const { return diamond; }
  // Adds `value` (negative spends), shows it, stores it and plays successFx if `sound`.
  void AddCash(int value, bool sound = true);
  void AddDiamond(int value, bool sound = true);

  void SetPhase(Phase next);
  // Change handler of backBt, nextBt and unlockBt.
  void ButtonHandler(platform::UIControl& control);
  void PlayClickFx();
  void CloseDialog();
  // Shows a dialogue panel (dialogBox or insufficientFund) and marks a dialog open; the
  // caller picks its variant on the box returned (null when the panel is missing).
  DialogueBox* OpenDialog(const ObjectRef& panel);
  // The back key on an open dialog: the answer its variant gives the back key (No, or
  // the daily bonus's OK, whose coins come with it).
  void AnswerDialogByBackKey();
  void OpenShop();
  void GetCoin();
  // The pop-in of a navigation button.
  static void PopButton(platform::GameObject* button);
  // The device back key (Escape, a controller's B).
  void BackKey();
  // The orbit's pitch after a vertical drag of `deviationY` from `startPitch` (degrees),
  // kept within -90..+8 (270 standing for -90).
  static float OrbitPitch(float startPitch, float deviationY);
  // The yaw spin (degrees per second) a drag of `deviationX` over `dragSeconds` leaves.
  static float OrbitReleaseSpin(float deviationX, float dragSeconds);
  // Gives every renderer and sprite of a list entry the selected (bright) or the plain look.
  void SetEntryLook(platform::GameObject& entry, bool bright) const;

  // ===== Vehicle selection and purchase (GarageManager_vehicles.cpp) =====

  static constexpr std::string_view kBuyCar = "BuyCar";
  static constexpr std::string_view kShowBuyCash = "ShowBuyCash";

  Ref<platform::GameObject> currentCar;  // the displayed vehicle
  Ref<Motorcycle_Controller> vehicle;    // its controller
  Ref<InAppListController> inAppController;
  Ref<VehicleStatsGui> vehicleStatsGui;
  std::vector<Ref<platform::UIButton>> carButton;  // the vehicle list's entries
  std::vector<ObjectRef> carLocks;                 // each entry's lock overlay

  void LoadCar();
  // Start-up step 9: fills carButton and carLocks from ListCar and marks selectedCar.
  void BuildCarList();
  void ListCarHandler(platform::UIControl& control);
  void OnBuyVehicle(int index);
  void ConfirmBuyCar();
  void BuyCar();
  void InsufficientFundCoin();
  void InsufficientFundDiamond();
  void ShowBuyCash();
  void CloseBuyCash();
  // SetPhase(SelectVehicle): every lock overlay from the progress store, and the price
  // display of the locked entries.
  void RefreshCarLocks();
  // Whether the entry's lock overlay is showing (true for an index outside the list).
  bool IsCarLocked(int index) const;
  // Left/Right in SelectVehicle: selects the neighbouring vehicle as a tap on it would.
  void StepCarSelection(int step);
  // SetSFX: the displayed vehicle's engine sound on or off.
  void SetEngineSound(bool on);
  // OnEnable / OnDisable: the coin exchange panel's events.
  void SubscribeExchange();
  void UnsubscribeExchange();

 private:
  void ReadUpgradeLevels(VehicleFormFactor formFactor);
  // The price display of the entry's lock overlay.
  void ShowPrice(int index);
  // Makes the entry the selected one and shows its vehicle, as a tap on it does.
  void SelectCar(int index);
  void ShowNextCar();
  platform::Routine LoadCarNextFrame();

  CoroutineId carLoad_ = 0;  // the displayed vehicle waiting for the old one to go
  bool exchangeSubscribed_ = false;
  platform::Event<>::Id clickSubscription_ = 0, noticeSubscription_ = 0;

 public:

  // ===== Upgrade shop (GarageManager_upgrades.cpp) =====

  static constexpr std::string_view kBuyUpgrade = "BuyUpgrade";

  int tempUpgradeIdx = 0;                            // the upgrade awaiting confirmation
  std::array<int, kUpgradeCount> currentUpgrade{};  // displayed vehicle's levels; -1: not fitted
  std::vector<Ref<platform::UIButton>> upgradeButtons;
  std::vector<Ref<platform::UIProgressBar>> upgradeBars;
  std::vector<Ref<platform::SpriteText>> upgradePrice;
  std::vector<ObjectRef> maxIndicator;
  std::vector<ObjectRef> availabilityMask;

  void UpdateUpgrade();
  void UpgradeHandler(platform::UIControl& control);
  void ConfirmUpgrade();
  void BuyUpgrade();
  // SetPhase(SelectUpgrade): currentUpgrade onto the displayed vehicle.
  void ApplyUpgradesToVehicle();
  // Coins for the next step of upgrade `upgradeIdx` of the displayed vehicle (0 for no such upgrade).
  int UpgradeStepPrice(int upgradeIdx) const;
  // One row of the panel from currentUpgrade: bar, price or "MAX!", badge, mask.
  void ShowUpgradeRow(int upgradeIdx);
  // Upgrade `upgradeIdx` has a next step and the balance covers its price.
  bool CanBuyUpgrade(int upgradeIdx) const;

  // ===== Level and mode selection (GarageManager_levels.cpp) =====

  static constexpr std::string_view kLoadLevel = "LoadLevel";
  static constexpr std::string_view kTutorialScene = "Tutorial";
  static constexpr std::size_t kRoomNameMaxCharacters = 16;

  std::vector<Ref<platform::UIButton>> playButtons;  // the mode buttons, known by name
  std::vector<Ref<platform::UIButton>> levelButton;  // the level list's entries
  std::vector<Ref<platform::UIButton>> infoButtons;  // "InfoSingle" ... "InfoPvp", wired by the scene
  Ref<platform::UIStateToggleBtn> toggleRegion;
  std::string roomName;
  bool goTuts = false;  // the next race start loads the tutorial
  ObjectRef customRoomUI;                         // the custom-lobby layout, shown by CustomizeRoom
  Ref<platform::SpriteRoot> loadingPicture;      // the loading screen shows the level being loaded
  Ref<platform::SpriteText> loadingTitle;
  std::vector<std::string> levelTitles;           // shown on the loading screen, by level
  float levelListDesignWidth = 0;                 // GUI units: the level list's width as laid out

  // Start-up step 10: fills levelButton from ListLevels.
  void BuildLevelList();
  void ListLevelHandler(platform::UIControl& control);
  void PlayDelegate(platform::UIControl& control);
  void InfoDelegate(platform::UIControl& control);
  void InfoMode(int descriptionIndex);
  void PlayGame();
  void LoadLevel();
  void CustomizeRoom();
  void CancelCustomize();
  // The lobby's layout in place of the mode choice, or back.
  void ShowCustomRoom(bool shown);
  static int RegionToToggle(int region);
  static int ToggleToRegion(int state);
  void ConfirmUnlockLevel();
  // Left/Right in SelectLevel: selects the neighbouring level as a tap on it would.
  void StepLevelSelection(int step);
  // PlayGame: the loading screen with the picture and the title of the level being loaded.
  void ShowLoadingScreen();
  // Start-up and after a resize: the level list as wide as the screen allows and its
  // entries need, never narrower than laid out.
  void FitLevelListToScreen();
  // The custom lobby's start button: no live service exists, so the race is against the
  // rival bot, as a Multiplayer start is; the room name is kept for the next time.
  void StartRoom();

  // --- Tutorial ---
  static constexpr std::string_view kPlayTutorial = "PlayTutorial";
  // Start-up: a new player's first race goes to the tutorial (goTuts).
  void ReadTutorialChoice();
  // The options screen's "Play the tutorial again": the next race is the tutorial.
  void PlayTutorial();

  // ===== Daily bonus, gift box and coin rewards (GarageManager_rewards.cpp) =====

  static constexpr std::string_view kAddCoinsAndClose = "AddCoinsAndClose";
  static constexpr std::string_view kSuccessfulAds = "SuccessfulAds";
  static constexpr std::string_view kEnableCoinMultiplier = "EnableCoinMultiplier";
  static constexpr std::string_view kWatchOffer = "WatchOffer";
  static constexpr std::string_view kPlayDateKey = "PlayDate";  // when the last daily bonus was granted
  static constexpr int kDailyBonusCoins = 100;

  ObjectRef coinMultiplierBadge;  // near the balances: the doubled races left, and the grant

  // Runs the daily-bonus check (at least a full day since "PlayDate"); the garage runs it
  // at every start.
  void DayCheck();
  void DailyBonus();
  // The daily-bonus dialog's OK: the bonus, then the dialog closes.
  void AddCoinsAndClose();
  // A rewarded advertisement watched from the garage has completed: the reward dialog,
  // and the coins at once.
  void SuccessfulAds();
  // Ten more races with doubled coins.
  void EnableCoinMultiplier();
  void WatchOffer();

  // ===== Options, sound settings, cloud and data reset (GarageManager_options.cpp) =====

  static constexpr std::string_view kShowOption = "ShowOption";
  static constexpr std::string_view kCloseOption = "CloseOption";
  static constexpr std::string_view kShowCredits = "ShowCredits";
  static constexpr std::string_view kCloseCredits = "CloseCredits";
  static constexpr std::string_view kShowAchievements = "ShowAchievements";
  static constexpr std::string_view kShowLeaderboards = "ShowLeaderboards";
  static constexpr std::string_view kConfirmReset = "ConfirmReset";
  static constexpr std::string_view kResetData = "ResetData";
  static constexpr std::string_view kResetSeq1 = "ResetSeq1";
  static constexpr std::string_view kResetSeq2 = "ResetSeq2";
  static constexpr std::string_view kShowSavedGamesUI = "ShowSavedGamesUI";
  static constexpr std::string_view kConfirmUploadCloud = "ConfirmUploadCloud";
  static constexpr std::string_view kUploadGhost = "UploadGhost";
  static constexpr std::string_view kGoToFacebook = "GoToFacebook";
  // The cloud status alert, as this desktop build words it.
  static constexpr std::string_view kCloudTitle = "Cloud Save";
  static constexpr std::string_view kCloudUnavailable =
      "Cloud synchronization is not available. Please check your internet connection and restart.\n"
      "Login with your account to keep and sync your data to cloud save.";
  static constexpr std::string_view kCloudActive = "Cloud synchronization : ACTIVE\nYour data is saved in your cloud save.";
  static constexpr std::string_view kCloudInitializing = "Cloud Service is still initializing...";
  static constexpr std::string_view kResetQuestion =
      "Reset all progress? Coins, diamonds, vehicles, upgrades and records go back to the start.";

  ObjectRef optionScreen, credits;
  Ref<platform::UIStateToggleBtn> toggleBGM, toggleSFX;  // on the options screen
  Ref<platform::SpriteText> buildVersion;                // on the credits
  std::string socialPageUrl;                             // the game's social page
  std::string resettingTitle;                            // the loading screen's text while a reset runs
  // The caption each toggle state shows, by state name ("BGM_Off" ...).
  std::vector<std::pair<std::string, std::string>> toggleCaptions;

  void ShowOption();
  void CloseOption();
  void ShowCredits();
  void CloseCredits();
  void ShowAchievements();
  void ShowLeaderboards();
  void ToggleDelegate(platform::UIControl& toggle);
  void SetSFX(bool on);
  // For a caller that needs silence for a while (nothing in the garage does).
  void MuteTemporary(bool mute);
  // The reset button: asks first, on the dialogue box.
  void ConfirmReset();
  void ResetData();
  void ResetSeq1();
  void ResetSeq2();
  void ShowSavedGamesUI();
  void ConfirmUploadCloud();
  void UploadGhost();
  void GoToFacebook();
  // The toggle's caption for its current state.
  void ShowToggleCaption(platform::UIStateToggleBtn* toggle);

  // ===== Stats screen (GarageManager_stats.cpp) =====

  static constexpr std::string_view kShowStats = "ShowStats";

  ObjectRef statsScreen;
  Ref<platform::SpriteText> statsText;  // on the stats screen
  int totalAsset = 0;  // the asset total last computed

  void ShowStats();
  // The summary text; sets totalAsset.
  std::string CalculateData();
  // Start-up: the asset total, computed afresh and sent to the "Assets" leaderboard.
  void SubmitAssets();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  // Start-up (GarageManager.cpp).
  void CreateUiSounds();
  void FitToScreen();
  void ReadStoredChoices();
  void ReadSoundSettings();
  void HideOverlays();
  void WireButtons();
  void ShowBalances();
  // SetPhase, one per phase.
  void ShowSelectVehicle();
  void ShowSelectLevel();
  void ShowSelectUpgrade();
  void ShowSelectMode();
  void ShowTopButtons(bool show);
  void SetNextTappable(bool tappable);
  // Every frame.
  void ReadKeys();
  void TapSceneObjects();
  void SpinCamera();
  void OnPointer(const platform::POINTER_INFO& ptr);
  bool OrbitBlocked() const;
  platform::Vec3 PointerWorld(const platform::POINTER_INFO& ptr) const;
  void NoteSettlingVehicle();

  std::vector<platform::Vec3> scenePresses_;  // presses on no GUI control since the last frame, screen pixels
  unsigned pointerListener_ = 0;
  bool pointerListening_ = false;
  float unseenTurn_ = 0;         // degrees the view turned since the picture last changed
  ObjectRef settlingCar_;        // the displayed vehicle the settle time is counted for
  std::array<int, kUpgradeCount> settlingUpgrades_{};  // ... and its upgrade levels
  double settledAt_ = 0;         // game time when it has come to rest
  static inline int alive_ = 0;
};
