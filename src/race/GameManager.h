// The race controller: one per race scene ("World1".."World5", "Tutorial", and the test
// track). It spawns the player's vehicle, runs the countdown, and every frame measures
// the distance, burns fuel, keeps the HUD numbers current, moves the camera with the
// speed and detects running dry. Pick-ups, crashes and drowning are reported to it by
// other components; it owns the race's counters and the flags that say the run is over.
// It also offers the race's sound and HUD services (named effects, the climbing coin
// sound, HUD toggles and slides, pops, time-scale effects), kept in
// GameManager_sounds.cpp and GameManager_presentation.cpp.
//
// Life: created with the scene; set-up on its first frame; countdown (hasStart false)
// -> running -> run over (isDead) -> race end (isFinish) -> scene left.
#pragma once

#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "garage/GarageManager.h"
#include "platform/audio.h"
#include "platform/gui.h"
#include "platform/particles.h"
#include "platform/physics_body.h"
#include "platform/physics_colliders.h"
#include "platform/scene.h"
#include "platform/singleton.h"
#include "race/RunTally.h"

class ConfettiParticle;
class GuiList;
class LevelCompleteView;
class Life;
class Motorcycle_Controller;
struct VehicleSpecs;

class GameManager : public platform::SceneSingleton<GameManager> {
 public:
  enum class LoseState : int { Crash = 0, Drown = 1, Fuel = 2, Win = 3, Lose = 4 };

  template <class T>
  using Ref = platform::Ref<T>;
  using ObjectRef = Ref<platform::GameObject>;
  using Particles = std::vector<Ref<platform::ParticleSystem>>;

  // Operations reached by name (timed calls, buttons).
  static constexpr std::string_view kCountdownEnd = "CountdownEnd";
  static constexpr std::string_view kPopping = "Popping";
  static constexpr std::string_view kLoadGarage = "LoadGarage";
  static constexpr std::string_view kNormalizeTime = "NormalizeTime";
  static constexpr std::string_view kGotoMain = "GotoMain";
  static constexpr std::string_view kFinishDelay = "FinishDelay";
  static constexpr std::string_view kPopSound = "PopSound";
  static constexpr std::string_view kAnimateKnob = "AnimateKnob";
  static constexpr std::string_view kRotateKnob = "RotateKnob";
  static constexpr float kKnobStartDelay = 0.5f;  // seconds after the set-up
  static constexpr std::string_view kWaitingCount = "WaitingCount";
  static constexpr std::string_view kBeatingCoins = "BeatingCoins";
  static constexpr std::string_view kSlowMo = "SlowMo";
  static constexpr std::string_view kTrophyAway = "TrophyAway";
  static constexpr std::string_view kActivateWatchAds = "ActivateWatchAds";

  static constexpr float kStageMetres = 500;       // one distance stage
  static constexpr float kCountdownSeconds = 1.5f;  // set-up to start
  static constexpr float kFuelPerSecond = 4;       // fuel units burnt per second of game time
  static constexpr float kLowFuelRatio = 0.25f;    // below this the warning blinks
  static constexpr float kDrySpeedSq = 20;         // a dry vehicle slower than this (squared m/s) is out
  static constexpr int kStuckStart = 3;            // the stuck countdown counts 3, 2, 1
  static constexpr int kWaterVehicleSlot = 21;     // the vehicle that drives on water
  static constexpr float kLayAheadMetres = 20;     // past the newest module's origin, the next is laid
  static constexpr std::string_view kModuleEndName = "modulEnd";  // a module's end marker child

  // --- scene configuration ---
  int levelIdx = 0;                       // 0..4; -1 for a scene without a level record
  Ref<GuiList> GUIList;
  std::vector<platform::TemplateRef> modul;  // the level's module sequence, in track order
  platform::TemplateRef modulBuffer;      // kept at the end marker of the newest module
  ObjectRef trackBlocking;
  bool testModul = false;
  int modulSkip = 20;
  std::vector<Ref<platform::Collider>> waterTop;  // the scene's own water surfaces
  ObjectRef weather;                      // optional effect that follows the camera
  platform::AudioClipRef coinClip, brakeClip;
  platform::TemplateRef terrainParticle;  // the level's dust effect, copied by the vehicle
  std::string selectEnemy;                // opponent vehicle name
  // Stuck rule: a vehicle that lies on its side or roof (tilted more than
  // stuckTiltDegrees), or whose driver holds a drive button, and that moves less than
  // stuckMoveMetres for stuckAfterSeconds is stuck; moving that far calls it off again.
  float stuckAfterSeconds = 3;            // seconds without progress before the countdown starts
  float stuckMoveMetres = 0.5f;           // movement that counts as progress
  float stuckTiltDegrees = 60;            // chassis tilt from upright that counts as lying off the wheels
  float waitingSeconds = 0.25f;           // a live race looks for a partner this often (WaitingCount)

  // --- race state ---
  GarageManager::RaceMode racemode = GarageManager::RaceMode::Single;
  int idxCar = 0;                         // vehicle slot from "Car"
  ObjectRef player;
  Ref<Motorcycle_Controller> mc;
  ObjectRef playerCar;                    // the vehicle body; every distance is measured on it
  int cash = 0;                           // coins of this race; the coin text shows cash + balance
  int balance = 0;                        // coins owned when the race started
  int diamond = 0;
  int diamondBalance = 0;
  RunTally tally;                         // where cash came from
  float gas = 240;                        // fuel units left
  float maxGas = 240;                     // tank size
  float distancePlayer = 0;               // metres shown; never decreases
  bool isBackward = false;                // behind the best point of this run
  int bestDistance = 0;                   // the level's record when the race started, metres
  int level = 0;                          // stages passed
  bool hasStart = false;
  bool isDead = false;
  bool isFinish = false;
  bool isTutorial = false;                // no fuel is burnt
  LoseState loseState = LoseState::Crash;
  std::vector<ObjectRef> availableFuel;   // fuel cans of the laid modules
  ObjectRef nextFuel;                     // the can the HUD points to
  int stuckCount = kStuckStart;
  bool isCounting = false;
  ObjectRef cameraMain;
  float cameraTweenDeviation = 32;
  // The race camera's place inside its rig with the vehicle at rest.
  static constexpr platform::Vec3 kCameraRestOffset{18.6f, -5.76f, -2};
  double startTime = 0;                   // game time of the first frame

  // Level assembly.
  int modulCounter = 1;                   // index in modul of the next module to lay
  std::vector<ObjectRef> activeModul;     // laid modules, oldest first
  ObjectRef modulBufferObject;            // the instantiated module buffer

  // Opponent.
  bool againstGhost = false;
  int ghostEnemy = 0;
  ObjectRef ghostTransform;               // the opponent rider; its z is the opponent's position
  ObjectRef ghostDriver;
  const VehicleSpecs* ghostSpecs = nullptr;
  float ghostDistance = std::numeric_limits<float>::max();
  bool isEnemyGhost = true;
  bool ghostAvailable = true;
  bool isChallenged = false;
  float challengeTarget = 0;
  bool multiplayerWin = false;
  bool versusBot = false;
  int waitingCount = 0;
  ObjectRef knobPlayer, knobEnemy;

  // Race end.
  bool isLose = false;
  bool saveGhost = false;
  bool saveGhostPointer = false;
  bool ghostFileWritten = false;          // this run is the level's ghost file now
  bool isPaidOut = false;                 // the result panel is shown and the run paid out

  // HUD references copied from GUIList on the first frame.
  Ref<platform::UIProgressBar> HUDGas, HUDGasRed;
  Ref<platform::SpriteText> HUDCoin, HUDDiamond;
  ObjectRef HUDBonus;
  Ref<platform::SpriteText> distanceText, maxDistanceText, bestDistanceText, nextFuelText;
  Ref<platform::ParticleSystem> backFlipParticle, frontFlipParticle;
  Particles coin1, coin5, coin10, jerryCan;
  Particles explosionPS;
  Ref<platform::ParticleSystem> diamondParticle;
  ObjectRef bottomGUI, topGUI;
  Ref<LevelCompleteView> levelCompletedView;
  Ref<platform::UIStateToggleBtn> toggleSound, toggleVibrate, toggleSFX;
  Ref<platform::UIButton> pauseBt;
  ObjectRef pauseParent;
  ObjectRef watchBt, dialogBox, confettiManager;
  Ref<platform::UISlider> distanceBarPlayer, distanceBarEnemy, acceleroBar;
  ObjectRef defaultControl, independentControl;
  Ref<platform::UIButton> replayBt;
  Ref<Life> life;

  // Sound.
  std::vector<Ref<platform::AudioSource>> coinAudioSource;  // pool of 5
  int coinAudioIdx = 0;
  float coinPitch = 1;
  int pentatonicIdx = 0;
  bool noteRising = true;
  float lastCoinTime = 0;                 // game time of the last coin sound; -1: none yet
  Ref<platform::AudioSource> brakeAudio;
  ObjectRef brakeGO;

  GameManager();
  ~GameManager() override;

  static bool Exists();

  // Fuel.
  void Refuel();
  void RemoveFuel(platform::GameObject& can);
  // Ends the run for the given reason; offered to other components.
  void Lose(LoseState state);
  bool GetIsGround() const;
  Motorcycle_Controller* GetMotorcyleController() const { return mc.get(); }

  // Stuck countdown: one step, and its cancellation.
  void Popping();
  void CancelStuckCount();

  // Leaving.
  void GotoMain();
  void ShowLoading();
  // Race end: the first half freezes the result, the second (FinishDelay, 4.5 s later)
  // shows the result panel and pays out. Each runs once per race.
  void FinishGUI();
  void CheckLose();
  // The opponent bar: takes the knobs and starts their rocking; rocks them; shows the
  // opponent's crashed knob.
  void AnimateKnob();
  void RotateKnob();
  void KnobDead();
  // The live two-player race (LiveRace.cpp): a look for a partner (repeated; the
  // twentieth races a bot), the bot's recording ran out, the challenge to pass the
  // bot's end, the win, and the coin count-up of the win (repeated).
  void WaitingCount();
  void OnBotKilled();
  void BeatChallenge(float distanceMetres, bool lowerPauseButton = false);
  void Beating();
  void BeatingCoins();
  void FinishDelay();
  // Watched-advertisement bonus on the result panel.
  void ActivateWatchAds();
  void DeactivateWatchAds();
  void SuccessfulAds();
  void ShareReward(int coins);
  // The run earns coins or a diamond; the HUD counter (run plus balance) shows the new
  // total at once.
  void AddCash(int coins);
  void AddDiamond();

  // Sounds.
  void PlayFX(std::string_view name);
  void PlayCoin();
  void PlayBrakeFX();
  Ref<platform::AudioSource> GetBrakeFX() const { return brakeAudio; }
  void Explode();

  // HUD toggles.
  void ToggleDelegate(platform::UIControl& toggle);
  void SetSFX(bool on);

  // HUD bars and pops.
  void HideGui();
  void ShowGui();
  void PopButton(platform::GameObject* target);
  void PopSound();

  // Time-scale effects.
  void SlowMo();
  void SlowMoOff();
  void SlowMotion();
  // Confetti rain and fireworks for crossing the finish line.
  void CelebrateFinishLine();
  void NormalizeTime();
  void HideTrophy();
  // The end of the win's slow motion: the trophy pops away and time runs again.
  void TrophyAway();
  void WinningScene();
  void CameraZoom();

  // Lays the next track module.
  void SpawnLevel();
  // The countdown is over: the race runs.
  void CountdownEnd();

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;

 private:
  // Made and not yet freed. Vehicles ask for the race every frame, also in scenes
  // without one, where searching the scene each time would cost more than the drive.
  static inline int alive_ = 0;

  friend class RaceEnd;
  friend class LiveRace;
  // First frame.
  void CopyHudReferences();
  void PrepareHud();
  void CreateSoundSources();
  void PrepareControls();
  void ReadVehicleSlot();
  void MakeWaterSolid();
  void FollowCameraWithWeather();
  // Race set-up.
  void SetUpRace();
  void PlaceFirstModule();
  bool SpawnPlayer();
  // The camera rig trails the chassis from now on.
  void FollowWithCamera(platform::GameObject* chassis);
  void ApplySoundSettings();
  void SetUpOpponent();
  // Every frame.
  void MoveOpponentBar();
  void PinKnobs();
  void MoveCamera();
  float MeasureDistance();
  void CheckStage(float distance);
  void PointToNextFuel();
  void BurnFuel();
  void ShowFuel();
  void CheckRunningDry();
  void WatchForStuck();
  void StartStuckCount();
  void EndRun(LoseState state);
  // Leaving.
  void LoadGarage();
  // Helpers.
  void SetCoinText();
  void SetDiamondText();
  void SetStageText();
  void SetFuelWarning(bool show);
  ConfettiParticle* Confetti() const;
  platform::AudioSource* MakePooledSource(const std::string& name, const platform::AudioClipRef& clip);
  platform::AudioSource* MusicSource() const;
  platform::Rigidbody* Body() const;
  // Level assembly (SpawnLevel.cpp).
  static platform::Vec3 ModuleEnd(const platform::GameObject& module);
  void PrepareModule(platform::GameObject& module);
  void ChooseNextFuel();
  void RecycleOldestModule();

  float stuckSince_ = 0;  // game time the stuck rule last saw progress
  platform::Vec3 stuckAnchor_;  // where the body was then
  bool fuelWarningShown_ = false;
  bool recordTested_ = false;  // the race end's record test ran; later calls keep its result
  int countUpCalls_ = 0;       // steps of the win's coin count-up so far
};
